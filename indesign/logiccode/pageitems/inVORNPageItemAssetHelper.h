#pragma once
// The host side of an image frame: a graphic frame whose linked images show server assets. It
// imports asset files, places them into the frame, keeps, relinks, reuses or deletes the images
// already there so that the frame shows the assets the document model decides, fits or scales
// them by the frame's size option, arranges several in rows or columns, aligns them and sizes the
// frame to them. Every change is a host command inside the caller's command sequence. It holds
// the frame's reference only.

#include "UIDRef.h"
#include "dtpPageItemAssetHelper.h"
#include "dtpStatus.h"

class inVORNPageItemAssetHelper : public dtpPageItemAssetHelper {
public:
    // Coordinates equal within this many points.
    static constexpr double kCoordinateTolerance = 1e-8;
    // A proportional factor this close to 1 scales nothing.
    static constexpr double kScaleTolerance = 1e-4;

    explicit inVORNPageItemAssetHelper(const UIDRef& frame = UIDRef()) : fFrame(frame) {}

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    bool clear() override;
    bool mountAssets(const std::vector<dtpAssetDetail>& assets, const dtpVORNPageItemDataHolder& pageData,
                     dtpPageItemHelper* pageItemHelper, bool reimport, bool fitAll) override;
    std::vector<dtpRect> getFrameRects() override;
    bool canModify() override;
    dtpAssetDetailSet getBasicAssetDetails(bool withFileState) override;
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override;
    std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() override { return {}; }
    void setLocked(bool) override {}
    bool isLocked() override { return false; }
    void resetAssetPath(const std::vector<dtpAssetDetail>& assets) override;
    std::set<std::u16string> getAssetFilenames() override;
    bool sizeFrameToContent() override;

    const UIDRef& getFrameUIDRef() const { return fFrame; }
    // The bounds of the placed graphic when the frame holds exactly one, else the empty rectangle.
    dtpRect getLocation();
    // Moves the graphics right by the free space ("IA" 1: half of it).
    bool alignContent();
    bool fitAssetToFrameWidth(const dtpVORNPageItemDataHolder& pageData, int32_t count, double gap);
    bool fitAssetToFrameHeight(const dtpVORNPageItemDataHolder& pageData, int32_t count, double gap);
    bool scaleAssetToFrame(const dtpVORNPageItemDataHolder& pageData, int32_t count);
    // Scales the item about its top-left corner; a percent of 0 or less is refused.
    static bool scaleItemCmd(const UIDRef& item, double percent);

private:
    // The frame's children that show a linked file, in z-order from the back.
    std::vector<UIDRef> getDataLinkRefList() const;
    // The graphic stays null when nothing was imported (no file, an empty file, no graphic).
    dtpStatus importAssetCmd(const std::u16string& path, UIDRef& graphic);
    dtpStatus placeItemCmd(const UIDRef& graphic, double dx, double dy);
    dtpStatus reimportAsset(UIDRef& graphic, const dtpAssetDetail& asset, const dtpVORNPageItemDataHolder& pageData);
    dtpStatus mountAsset(const dtpAssetDetail& asset, double scale, double& x, double& y, double& extent,
                         const dtpVORNPageItemDataHolder& pageData, int32_t count);
    // Fits or scales the first graphic by the size option.
    dtpStatus fitBySizeOption(const dtpVORNPageItemDataHolder& pageData, int32_t count, double scale, bool relative);
    dtpStatus fitToFrameSide(const dtpVORNPageItemDataHolder& pageData, int32_t count, double gap, bool width);
    dtpStatus arrangeAsset(const UIDRef& graphic, double& x, double& y, double& extent, bool across, double gap);
    void measureKeptAsset(const UIDRef& graphic, double& x, double& y, double& extent, bool across);
    dtpStatus deleteItems(const std::vector<UIDRef>& items);
    dtpRect frameBounds() const;

    UIDRef fFrame;
};
