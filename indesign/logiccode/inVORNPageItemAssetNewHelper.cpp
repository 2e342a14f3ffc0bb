// New graphic frames on a layer of a host document.
#include "inVORNPageItemAssetNewHelper.h"

#include "Graphics.h"
#include "IDocumentLayer.h"
#include "InterfacePtr.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemHelper.h"

// Collects a rectangle, a layer name and a document, then makes one graphic frame from them.
// initFrom takes all three from an existing item; otherwise setLocation, setLayer and setDocument
// supply them, in any order, before create(). fReady records that a rectangle is known, fCreated
// that the frame exists. The helpers for the new frame are available only after create() has
// succeeded.
bool inVORNPageItemAssetNewHelper::initFrom(dtpPageItem& item) {
    double left = 0, top = 0, right = 0, bottom = 0;
    item.getLocation(left, top, right, bottom, true, false);
    fLeft = left, fTop = top, fRight = right, fBottom = bottom;
    fLayerName = item.getLayerName();
    // With another kind of helper fDocument keeps its value; create() makes nothing until
    // setDocument supplies one with a database.
    if (const auto* base = dynamic_cast<const inVORNPageItemHelper*>(item.getPageItemHelper()))
        fDocument = inVORNLogicUtils::getDocumentUIDRef(base->getFrameUIDRef());
    fReady = true;
    return fReady;
}

// An empty or reversed rectangle is logged and widened, not refused. With left 10 and right 10,
// right becomes 10 + kMinimumSize and the call still answers true.
bool inVORNPageItemAssetNewHelper::setLocation(double left, double top, double right, double bottom) {
    fLeft = left, fTop = top, fRight = right, fBottom = bottom;
    if (fRight <= fLeft || fBottom <= fTop) {
        DTP_ERROR_MESSAGE("inVORNPageItemAssetNewHelper::setLocation size is 0");
        if (fRight <= fLeft) fRight = fLeft + kMinimumSize;
        if (fBottom <= fTop) fBottom = fTop + kMinimumSize;
    }
    fReady = true;
    return true;
}

// On failure a document set earlier stays in place.
bool inVORNPageItemAssetNewHelper::setDocument(dtpDocument& document) {
    const auto* docHelper = dynamic_cast<const inVORNDocumentHelper*>(document.getDocumentHelper());
    if (!DTP_ASSERT(docHelper)) return false;
    fDocument = docHelper->getDocument();
    return true;
}

// Only stores the wish; the name is looked up in create(), so a layer that can't be had shows up
// there and not here.
bool inVORNPageItemAssetNewHelper::setLayer(const std::u16string& name, bool create) {
    fLayerName = name;
    fLayerFlag = create;
    return true;
}

// Makes at most one frame. A further call after success answers true without a second frame, while
// a call with something missing answers false and can be repeated once it is supplied.
bool inVORNPageItemAssetNewHelper::create() {
    if (!fReady || fCreated || !fDocument.GetDataBase() || fLayerName.empty()) return fCreated;
    const UID layer = inVORNLogicUtils::getLayerUID(fDocument, fLayerName, fLayerFlag);
    if (layer == kInvalidUID) return false;
    InterfacePtr<IDocumentLayer> docLayer(fDocument.GetDataBase(), layer, IID_IDOCUMENTLAYER);
    // A locked layer is refused before anything is placed on it.
    if (!DTP_ASSERT(docLayer) || docLayer->IsLocked()) return false;
    UIDRef parent;
    PMRect rect{fLeft, fTop, fRight, fBottom};
    // Supplies the parent that the frame is created under, so it has to succeed before
    // CreateGraphicFrame.
    if (!inVORNLogicUtils::getPageItemCreateData(parent, rect, layer, fDocument)) return false;
    const UID frame = Graphics::CreateGraphicFrame(parent.GetDataBase(), parent.GetUID(), rect, layer);
    fNewFrame = UIDRef(parent.GetDataBase(), frame);
    // fCreated follows the returned UID, so after a failed creation fNewFrame is not handed out
    // and create() may be tried again.
    fCreated = frame != kInvalidUID;
    return fCreated;
}

// Inline frames need the host's inline-graphic anchoring of a graphic frame, which the stand-in
// does not offer yet: refused, logged, nothing created.
bool inVORNPageItemAssetNewHelper::createInline(dtpPageItem&, int32_t, double, double) {
    if (fReady || fCreated) return fCreated;
    DTP_LOG(dtpLog::kError, "inVORNPageItemAssetNewHelper::createInline - inline graphic frames are not available\n");
    return false;
}

bool inVORNPageItemAssetNewHelper::makeInline(dtpPageItem&, int32_t, const dtpPageItemIDData&) {
    if (fReady || fCreated) return fCreated;
    DTP_LOG(dtpLog::kError, "inVORNPageItemAssetNewHelper::makeInline - inline graphic frames are not available\n");
    return false;
}

// Each call gives a new helper on the same frame, owned by the caller, or null while there is no
// frame.
std::unique_ptr<dtpPageItemHelper> inVORNPageItemAssetNewHelper::createPageItemHelper() {
    return fCreated ? std::make_unique<inVORNPageItemHelper>(fNewFrame) : nullptr;
}

std::unique_ptr<dtpPageItemAssetHelper> inVORNPageItemAssetNewHelper::createAssetHelper() {
    return fCreated ? std::make_unique<inVORNPageItemAssetHelper>(fNewFrame) : nullptr;
}
