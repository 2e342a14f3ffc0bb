// The page preview's data: the picture of the actual page's asset.
#include "inVORNPagePreviewData.h"

#include "PlugInRegistration.h"
#include "dtpObjectDetail.h"
#include "dtpPublicationViewGeometry.h"
#include "inVORNUIUtils.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIPublicationViewID.h"

#include <utility>

// Holds the picture of the actual page and maps it into a view. A detail without exactly one asset
// is ignored, so the former picture and both flags stay as they were. The stored width and height
// are the space that mapToView maps from, and until both are above zero it answers an empty
// rectangle.
void inVORNPagePreviewData::setActualPage(const dtpObjectDetail& detail) {
    if (detail.assets.size() != 1) return;
    const dtpAssetDetail& asset = detail.assets.front();
    file_ = inVORNUIUtils::assetFile(asset);
    width_ = asset.width;
    height_ = asset.height;
    changed_ = hasPreview_ = true;
}

PMRect inVORNPagePreviewData::mapToView(const PMRect& rect, const PMPoint& viewSize) const {
    if (!(width_ > 0 && height_ > 0)) return {};
    return inVORNViewDrawing::toPMRect(dtpPublicationViewGeometry::mapToView(
        inVORNViewDrawing::toRect(rect), {viewSize.x, viewSize.y}, {width_, height_}));
}

PMRect inVORNPagePreviewData::getPageRect(const PMPoint& viewSize) const {
    return mapToView({0, 0, width_, height_}, viewSize);
}

// Reading the flag also resets it, so a second call before the next setActualPage answers false.
bool inVORNPagePreviewData::takeChanged() { return std::exchange(changed_, false); }

CREATE_PMINTERFACE(inVORNPagePreviewData, kinVORNPagePreviewDataImpl);
