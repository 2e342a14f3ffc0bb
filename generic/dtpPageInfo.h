#pragma once
// How a page's space is used: its bounds, margins and columns and, for every frame on it, the
// frame's place record, bounds, the server content filling which areas and the content that
// did not fit. Written as the page usage report that a page sends with a document saved to the
// server.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpRect.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPlaceDataHolder.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpPageInfo {
public:
    // Content kinds of usages and oversets: text without and under a reference, an asset frame
    // without and with an asset attribute of its own, a server table.
    enum Kind : int32_t { kPlainText = 0, kRefText = 1, kAsset = 2, kAssetAttribute = 3, kTable = 4 };

    class UsageInfo {
    public:
        // Assets ordered by reference type, then asset object.
        struct AssetOrder {
            bool operator()(const dtpAssetDetail& a, const dtpAssetDetail& b) const;
        };

        int32_t kind = 0;
        dtpVORNObjectRef object;
        dtpAttribID attribute;
        std::vector<dtpRect> areas;
        std::u16string text;
        std::set<dtpAssetDetail, AssetOrder> assets;

        std::u16string toUsageXML(const std::u16string& indentation) const;
    };

    class OversetInfo {
    public:
        int32_t kind = 0;
        dtpVORNObjectRef object;
        dtpAttribID attribute;
        std::u16string text;

        std::u16string toUsageXML(const std::u16string& indentation) const;
    };

    class FrameInfo {
    public:
        int32_t frameType = 0;
        dtpRect bounds;
        std::vector<UsageInfo> usages;
        std::vector<OversetInfo> oversets;
        dtpVORNPlaceDataHolder place;
        std::u16string layer;

        std::u16string toUsageXML(const std::u16string& indentation) const;
    };

    int32_t pageNumber = -1;
    dtpRect bounds;
    dtpRect margins;
    std::vector<dtpRect> columns;
    std::vector<FrameInfo> frames;

    std::u16string toUsageXML() const;
};
