// Creates one new text frame in a document for generic code.
#include "inVORNPageItemTextNewHelper.h"

#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "InterfacePtr.h"
#include "DocumentModel.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpStatus.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTextHelper.h"

// Reads the bounds and layer name from an existing item. The document comes over only when the
// item's text helper is of the host's own type; otherwise fDocument keeps its earlier value, and
// create() refuses while that is still the null reference. fLayerCreate is not touched here.
bool inVORNPageItemTextNewHelper::initFrom(dtpPageItem& item) {
    item.getLocation(fLeft, fTop, fRight, fBottom, true, false);
    fLayerName = item.getLayerName();
    if (auto* textHelper = dynamic_cast<inVORNPageItemTextHelper*>(item.getTextHelper()))
        fDocument = inVORNLogicUtils::getDocumentUIDRef(textHelper->getItemUIDRef());
    fLocationSet = true;
    return fLocationSet;
}

// Keeps left and top as given and moves right or bottom when the extent is zero or negative: left
// 100 with right 100 is logged and becomes right 118, so a degenerate box still yields a frame.
bool inVORNPageItemTextNewHelper::setLocation(double left, double top, double right, double bottom) {
    fLeft = left;
    fTop = top;
    fRight = right;
    fBottom = bottom;
    if (fRight <= fLeft || fBottom <= fTop) DTP_ERROR_MESSAGE("inVORNPageItemTextNewHelper::setLocation size is 0");
    if (fRight <= fLeft) fRight = fLeft + kMinimumExtent;
    if (fBottom <= fTop) fBottom = fTop + kMinimumExtent;
    fLocationSet = true;
    return true;
}

bool inVORNPageItemTextNewHelper::setLayer(const std::u16string& layerName, bool create) {
    fLayerName = layerName;
    fLayerCreate = create;
    return true;
}

bool inVORNPageItemTextNewHelper::setDocument(dtpDocumentHelper* docHelper) {
    auto* host = dynamic_cast<inVORNDocumentHelper*>(docHelper);
    // A null helper fails here too, since dynamic_cast of null gives null; fDocument then stays as
    // it was.
    if (!DTP_ASSERT(host)) return false;
    fDocument = host->getDocument();
    return true;
}

// The shared last step of create() and createFrom(). fNewFrame and fCreated are set together and
// only on success, so after a failure the caller can try again.
bool inVORNPageItemTextNewHelper::makeFrame(const UIDRef& parent, const PMRect& bounds, UID layer) {
    IDataBase* db = parent.GetDataBase();
    UID frame = TextFrames::CreateTextFrame(db, parent.GetUID(), bounds, {}, kInvalidUID, layer);
    if (frame == kInvalidUID)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "the host made no text frame");
    fNewFrame = UIDRef(db, frame);
    fCreated = true;
    return true;
}

bool inVORNPageItemTextNewHelper::create() {
    // One helper makes one frame: a repeated call reports success and leaves the document alone.
    if (fCreated) return true;
    if (!fLocationSet || fDocument == UIDRef() || fLayerName.empty())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the new frame lacks its location, document or layer");
    PMRect rect{fLeft, fTop, fRight, fBottom};
    UIDRef parent;
    UID layer = kInvalidUID;
    // parent and layer hold nothing usable until getNewItemPlace has supplied them, so a failure
    // there must end the call before makeFrame.
    if (inVORNLogicUtils::getNewItemPlace(fDocument, fLayerName, fLayerCreate, parent, rect, layer).failed())
        return false;
    return makeFrame(parent, rect, layer) && fCreated;
}

// Needs none of the setters: bounds, spread and layer are taken from the item itself. After a
// frame has been made it returns true without making another, and an item without the host's
// page-item helper gives false.
bool inVORNPageItemTextNewHelper::createFrom(dtpPageItem& item) {
    auto* itemHelper = dynamic_cast<inVORNPageItemHelper*>(item.getPageItemHelper());
    if (fCreated || !itemHelper) return fCreated;
    const UIDRef ref = itemHelper->getFrameUIDRef();
    InterfacePtr<IHierarchy> hier(ref, IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return false;
    InterfacePtr<IItemLayer> itemLayer(ref, IID_IITEMLAYER);
    InterfacePtr<IDocumentLayer> spreadLayer(inVORNPageItemHelper::queryItemLayer(ref));
    if (!DTP_ASSERT(spreadLayer)) return false;
    // Checked before anything is created, so a locked layer leaves the document unchanged.
    if (spreadLayer->IsLocked())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the item's layer is locked");
    dtpRect box = itemHelper->getLocation();
    PMRect rect{box.left, box.top, box.right, box.bottom};
    // The new frame hangs in the item's spread, in the spread's coordinates.
    IDataBase* db = ref.GetDataBase();
    UID spread = DocumentModel::GetSpread(db, ref.GetUID());
    InterfacePtr<IGeometry> spreadGeom(db, spread, IID_IGEOMETRY);
    if (!DTP_ASSERT(spreadGeom)) return false;
    // Converts rect in place and must come before makeFrame, whose parent is the spread here.
    TransformPasteboardRectToInner(spreadGeom.get(), &rect);
    return makeFrame(UIDRef(db, spread), rect, GetUID(spreadLayer.get()));
}

// Null until a frame has been made; after that each call returns a new helper on the same frame,
// owned by the caller.
std::unique_ptr<dtpPageItemHelper> inVORNPageItemTextNewHelper::createPageItemHelper() {
    return fCreated ? std::make_unique<inVORNPageItemHelper>(fNewFrame) : nullptr;
}

std::unique_ptr<dtpPageItemTextHelper> inVORNPageItemTextNewHelper::createTextHelper() {
    return fCreated ? std::make_unique<inVORNPageItemTextHelper>(fNewFrame) : nullptr;
}
