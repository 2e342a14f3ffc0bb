#pragma once
// The host side of one image frame, implemented by the host adapters: it lists, mounts, relinks,
// fits and clears the graphics placed in the frame. The document model owns it with its page item;
// deleting it leaves the host frame untouched.

#include "dtpAssetDetail.h"
#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"
#include "dtpRect.h"
#include "dtpVORNPageItemDataHolder.h"

#include <set>
#include <string>
#include <vector>

class dtpPageItemHelper;

// The order of placed-graphic sets: attribute identifier, object reference, name, server path.
struct dtpAssetDetailOrder {
    bool operator()(const dtpAssetDetail& a, const dtpAssetDetail& b) const;
};
using dtpAssetDetailSet = std::set<dtpAssetDetail, dtpAssetDetailOrder>;

class dtpPageItemAssetHelper : public dtpBaseClass {
public:
    // Re-binds the helper to the host item the identity names.
    virtual void setPageItemIDData(const dtpPageItemIDData& id) = 0;
    // Deletes every placed graphic; true when all deletions succeeded, also when there was none.
    virtual bool clear() = 0;
    // Afterwards the frame shows exactly the assets, one placed graphic each, fitted and arranged
    // by the page data's size options, each graphic's page data naming its asset and version;
    // true when every host command succeeded.
    virtual bool mountAssets(const std::vector<dtpAssetDetail>& assets, const dtpVORNPageItemDataHolder& pageData,
                             dtpPageItemHelper* pageItemHelper, bool reimport, bool fitAll) = 0;
    // The placed graphic's bounds when the frame holds exactly one, else one empty rectangle.
    virtual std::vector<dtpRect> getFrameRects() = 0;
    // The frame's lock data reports no lock.
    virtual bool canModify() = 0;
    // One record per placed graphic: its asset object and version; with withFileState also whether
    // its linked file exists (flag) and the file's path (text).
    virtual dtpAssetDetailSet getBasicAssetDetails(bool withFileState) = 0;
    // Stores the record on the frame, only when it differs from the stored one.
    virtual void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) = 0;
    virtual std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() = 0;
    // Relinks each placed graphic whose asset object is in the list to that asset's current file,
    // recording progress in the relink state.
    virtual void resetAssetPath(const std::vector<dtpAssetDetail>& assets) = 0;
    // The file names of the placed graphics' links.
    virtual std::set<std::u16string> getAssetFilenames() = 0;
    // The frame's bounds become the union of its placed graphics' bounds, when it may move; true
    // also when nothing had to change.
    virtual bool sizeFrameToContent() = 0;
};
