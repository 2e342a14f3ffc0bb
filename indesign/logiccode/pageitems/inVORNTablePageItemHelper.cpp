// The page-item helper of a table or a table cell, answering through the frame that holds it.
#include "inVORNTablePageItemHelper.h"

#include "IDataBase.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMultiColumnTextFrame.h"
#include "ITableLayout.h"
#include "ITableTextContainer.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIdentity.h"

namespace {

constexpr const char* kTableHelperCategory = "inVORNTablePageItemHelper";

dtpRect toRect(const PMRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// The database is tested before it is asked for the class, so a null reference gives kOther.
inVORNTablePageItemHelper::Kind inVORNTablePageItemHelper::kindOf(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    if (!db || item.GetUID() == kInvalidUID) return kOther;
    const ClassID cls = db->GetClass(item.GetUID());
    if (cls == kTableModelBoss) return kTableModel;
    if (cls == kTableFrameBoss) return kTableFrame;
    return kOther;
}

inVORNTablePageItemHelper::inVORNTablePageItemHelper(const UIDRef& item)
    : inVORNPageItemHelper(item), fKind(kindOf(item)) {}

inVORNTablePageItemHelper::inVORNTablePageItemHelper(const UIDRef& item, const GridAddress& cell)
    : inVORNPageItemHelper(item), fKind(kindOf(item)), fCell(cell) {}

// The base class has to take over the new item first, because the kind is cached in fKind and is
// worked out from fItem. Without the second step the helper would answer for the new item with the
// old item's kind.
void inVORNTablePageItemHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    inVORNPageItemHelper::setPageItemIDData(id);
    fKind = kindOf(fItem);
}

std::unique_ptr<dtpPageItemHelper> inVORNTablePageItemHelper::clone() const {
    return std::make_unique<inVORNTablePageItemHelper>(fItem);
}

// The table lookups below all start from this reference, so a helper whose kind is not kTableModel
// has no story, layout or frame to answer from.
UIDRef inVORNTablePageItemHelper::getModelUIDRef() const {
    // The stand-in's table parts are entries of the table's layout, not objects: only a table model
    // is ever named.
    return fKind == kTableModel ? fItem : UIDRef();
}

// Turns the anchor's position in the story into a frame index by taking off the text span of each
// frame passed. With spans 100, 50 and 80, an anchor at 120 is not below 100, becomes 20, is below
// 50 and gives index 1. An anchor at 300 passes all three and gives the last index, 2.
int32_t inVORNTablePageItemHelper::getFrameIndex() const {
    const UIDRef model = getModelUIDRef();
    IDataBase* db = model.GetDataBase();
    InterfacePtr<ITableTextContainer> tableTextContainer(model, IID_ITABLETEXTCONTAINER);
    if (!DTP_ASSERT(tableTextContainer)) return 0;
    InterfacePtr<IFrameList> frameList(db, tableTextContainer->GetStoryUID(), IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList)) return 0;
    int32_t anchor = tableTextContainer->GetAnchorPosition();
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTableHelperCategory, "Anchor is %d", anchor);
    const int32_t count = frameList->GetFrameCount();
    // Without this test an empty list would give count - 1, that is -1.
    if (count == 0) return 0;
    for (int32_t i = 0; i < count; ++i) {
        InterfacePtr<IMultiColumnTextFrame> frame(db, frameList->GetNthFrameUID(i), IID_IMULTICOLUMNTEXTFRAME);
        if (!DTP_ASSERT(frame)) return i;
        // Strictly less: an anchor equal to the span is the first character of the next frame.
        // With a first span of 100, position 99 gives index 0 and position 100 gives index 1.
        if (anchor < frame->TextSpan()) return i;
        anchor -= frame->TextSpan();
    }
    return count - 1;
}

UIDRef inVORNTablePageItemHelper::frameAt(int32_t index) const {
    const UIDRef model = getModelUIDRef();
    InterfacePtr<ITableTextContainer> tableTextContainer(model, IID_ITABLETEXTCONTAINER);
    if (!tableTextContainer) return UIDRef();
    InterfacePtr<IFrameList> frameList(model.GetDataBase(), tableTextContainer->GetStoryUID(), IID_IFRAMELIST);
    // getFrameIndex also answers 0 for a story without frames, so this range test is what turns
    // that case into the null reference.
    if (!frameList || index < 0 || index >= frameList->GetFrameCount()) return UIDRef();
    return UIDRef(model.GetDataBase(), frameList->GetNthFrameUID(index));
}

// Goes one step beyond the holding frame, to the frame item around it. The page, the spread, the
// page-item data and the place record are asked of this outer item, the layer name and canModify
// of the holding frame itself.
UIDRef inVORNTablePageItemHelper::getFrameUIDRef() const { return inVORNLogicUtils::getEnclosingFrame(holdingFrame()); }

std::u16string inVORNTablePageItemHelper::getLayerName() {
    const UIDRef frame = holdingFrame();
    return frame == UIDRef() ? std::u16string() : inVORNPageItemHelper(frame).getLayerName();
}

const dtpVORNPageItemDataHolder* inVORNTablePageItemHelper::getVORNPageItemData() {
    // Created once, never written.
    static const dtpVORNPageItemDataHolder empty;
    const UIDRef frame = getFrameUIDRef();
    // Without a frame the caller gets the shared empty record, not a null pointer.
    if (!DTP_ASSERT(frame != UIDRef())) return &empty;
    return inVORNPageItemHelper(frame).getVORNPageItemData();
}

dtpVORNPlaceDataHolder inVORNTablePageItemHelper::getPlaceDataHolder() {
    const UIDRef frame = getFrameUIDRef();
    return frame == UIDRef() ? dtpVORNPlaceDataHolder() : inVORNPageItemHelper(frame).getPlaceDataHolder();
}

bool inVORNTablePageItemHelper::canModify() {
    const UIDRef frame = holdingFrame();
    // A table that no frame holds cannot be modified; the test also keeps the helper from being
    // built on a null reference.
    return DTP_ASSERT(frame != UIDRef()) && inVORNPageItemHelper(frame).canModify();
}

// A part of a paginated table stands on the page of the frame that holds it.
int32_t inVORNTablePageItemHelper::getPageIndex() {
    const UIDRef frame = getFrameUIDRef();
    // The result -1 stands for a table without an enclosing frame.
    return frame == UIDRef() ? -1 : inVORNPageItemHelper(frame).getPageIndex();
}

int32_t inVORNTablePageItemHelper::getSpreadNumber() {
    const UIDRef frame = getFrameUIDRef();
    return frame == UIDRef() ? -1 : inVORNPageItemHelper(frame).getSpreadNumber();
}

// Gives the bounds of the first part only, even when the table runs over several frames;
// isInItemBox is the method that looks at the others.
dtpRect inVORNTablePageItemHelper::getLocation() {
    InterfacePtr<ITableLayout> tableLayout(getModelUIDRef(), IID_ITABLELAYOUT);
    // The kind is tested first, so asking for the location of something that is no table model
    // gives an empty rectangle without raising the assertion.
    if (fKind != kTableModel || !DTP_ASSERT(tableLayout)) return {};
    const TableComposition composed = tableLayout->GetComposition();
    if (composed.parts.empty()) return {};
    // A part is composed in its frame's coordinates; a location is on the pasteboard, as any item's.
    PMRect bounds = composed.parts.front().bounds;
    InterfacePtr<IGeometry> frame(getModelUIDRef().GetDataBase(), composed.parts.front().frame, IID_IGEOMETRY);
    if (!DTP_ASSERT(frame)) return {};
    // Changes the bounds in place, so it must run before they are converted to a dtpRect.
    TransformInnerRectToPasteboard(frame.get(), &bounds);
    return toRect(bounds);
}

// Tries the parts in turn and stops at the first that contains the point, so a hit in a
// continuation of the table counts as well. A table with no composed part is never hit.
bool inVORNTablePageItemHelper::isInItemBox(double x, double y) {
    InterfacePtr<ITableLayout> tableLayout(getModelUIDRef(), IID_ITABLELAYOUT);
    if (!DTP_ASSERT(tableLayout)) return false;
    for (const TablePart& part : tableLayout->GetComposition().parts) {
        // The point is on the pasteboard, the part in its frame's coordinates.
        InterfacePtr<IGeometry> frame(getModelUIDRef().GetDataBase(), part.frame, IID_IGEOMETRY);
        if (!DTP_ASSERT(frame)) return false;
        // Set afresh for each part because the transformation overwrites the point; a point
        // carried over would already be in the previous frame's coordinates.
        PMPoint at{x, y};
        TransformPasteboardPointToInner(frame.get(), &at);
        if (part.bounds.PointIn(at)) return true;
    }
    return false;
}

// One locked ancestor above any part's frame is enough to refuse, since the parts belong to one
// table. With no composed part there is nothing to refuse and the answer is true.
bool inVORNTablePageItemHelper::canMove() {
    const UIDRef model = getModelUIDRef();
    InterfacePtr<ITableLayout> tableLayout(model, IID_ITABLELAYOUT);
    if (!DTP_ASSERT(tableLayout)) return false;
    for (const TablePart& part : tableLayout->GetComposition().parts) {
        const UIDRef frame(model.GetDataBase(), part.frame);
        if (!DTP_ASSERT(InterfacePtr<IHierarchy>(frame, IID_IHIERARCHY))) return false;
        if (hasLockedAncestor(frame)) return false;
    }
    return true;
}
