// The host side of a generic page item: classification, bounds, data, moves and copies.
#include "inVORNPageItemHelper.h"

#include "CmdUtils.h"
#include "IAnchoredObjectData.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILockPosition.h"
#include "IMultiColumnTextFrame.h"
#include "IPageItemUtils.h"
#include "IPageList.h"
#include "ISpreadList.h"
#include "IStringData.h"
#include "ISwatchList.h"
#include "IVORNForeignPageItem.h"
#include "IXMLElement.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "TextIDs.h"
#include "TransformUtils.h"
#include "HostSession.h"
#include "DocumentModel.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpStatus.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionedRef.h"
#include "dtpXMLElement.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemTableIterator.h"

#include <array>

namespace {

// The place record's element tag.
constexpr const char16_t* kPlaceElementTag = u"VORNPLACE";

// Without the host utility the answer is kOther, which makes the text, group, multi-state and
// button tests fall through to their non-matching paths.
IPageItemUtils::PageType pageType(const UIDRef& item) {
    Utils<IPageItemUtils> pageTypeUtils;
    if (!DTP_ASSERT(pageTypeUtils)) return IPageItemUtils::kOther;
    return pageTypeUtils->GetPageType(item);
}

// The place records last read, each with the database, the element and the attributes it was
// read from: an item's record is asked for many times while it is placed (once per reference for
// its planned page) and is read again only when its element's attributes differ.
class PlaceRecordReads {
public:
    // Returns a copy, so a caller may change its record without touching the stored one.
    dtpVORNPlaceDataHolder read(const UIDRef& element) {
        InterfacePtr<IXMLElement> host(element, IID_IXMLELEMENT);
        // An element without the host interface has no attributes to compare later, so its record
        // is built afresh and not kept.
        if (!host) return dtpVORNPlaceDataHolder(inVORNLogicUtils::copyHostXMLElement(element));
        const uint32_t db = element.GetDataBase()->GetSerial();
        // The element's UID picks the slot: elements 5 and 69 both land in slot 5 and push each
        // other out, which costs a new read but never gives a wrong record.
        Read& slot = reads_[element.GetUID() % kSlots];
        // Comparing the attributes themselves means nobody has to clear a slot after a write; a
        // changed element simply fails the test and is read again.
        if (slot.db != db || slot.element != element.GetUID() || slot.attributes != host->GetAttributes())
            slot = {db, element.GetUID(), host->GetAttributes(),
                    dtpVORNPlaceDataHolder(inVORNLogicUtils::copyHostXMLElement(element))};
        return slot.record;
    }

private:
    // Enough for the items of a few pages; another element of the same slot takes its place.
    static constexpr size_t kSlots = 64;
    struct Read {
        uint32_t db = 0;  // serial numbers are never 0 nor given twice
        UID element = kInvalidUID;
        IXMLElement::Attributes attributes;
        dtpVORNPlaceDataHolder record;
    };
    std::array<Read, kSlots> reads_;
};

}  // namespace

// False for null and for a helper of another kind. Two helpers match when database and UID are
// both equal.
bool inVORNPageItemHelper::isSameItem(const dtpPageItemHelper* other) const {
    const auto* host = dynamic_cast<const inVORNPageItemHelper*>(other);
    return host && host->fItem == fItem;
}

// The box's edges count as inside. For a text frame the point must also miss the boxes of the
// frame's tables and inline items, so a click on a table is not taken for one on the frame.
bool inVORNPageItemHelper::isInItemBox(double x, double y) {
    auto holds = [x, y](const dtpRect& box) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; };
    if (!holds(getLocation())) return false;
    if (!isTextItem()) return true;
    // A point on one of the frame's tables or inline items is theirs.
    dtpPageItemIteratorOptions options;
    // Switches on each option from 0 up to kTableOnce, so the walk below is as wide as these
    // options allow. An option numbered after kTableOnce would stay off.
    for (size_t flag = 0; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag) options.flags[flag] = true;
    inVORNPageItemTableIterator anchored(options);
    anchored.setStory(fItem);
    while (anchored.hasNext())
        if (holds(inVORNPageItemHelper(anchored.getCurrentRef()).getLocation())) return false;
    return true;
}

void inVORNPageItemHelper::setPageItemIDData(const dtpPageItemIDData& id) { fItem = toUIDRef(id); }

dtpPageItemIDData inVORNPageItemHelper::getPageItemIDData() const { return makePageItemIDData(fItem); }

// Climbs from the item until something names a layer, and hands the caller a reference it must
// release, which the callers here do by wrapping the result in an InterfacePtr. The visited set
// ends the climb if parents or anchors ever form a loop. Null means that no layer was found.
IDocumentLayer* inVORNPageItemHelper::queryItemLayer(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    std::set<UID> visited;
    for (UID uid = item.GetUID(); db && uid != kInvalidUID && visited.insert(uid).second;) {
        InterfacePtr<IItemLayer> itemLayer(db, uid, IID_IITEMLAYER);
        if (itemLayer && itemLayer->GetLayerUID() != kInvalidUID)
            return InterfacePtr<IDocumentLayer>(db, itemLayer->GetLayerUID(), IID_IDOCUMENTLAYER).forget();
        // An item inside text lies on the layer of the frame that shows its anchor, else on that of
        // its story's last frame.
        InterfacePtr<IAnchoredObjectData> ownedItem(db, uid, IID_IANCHOREDOBJECTDATA);
        // An anchored item continues at a frame and skips its own hierarchy parent. If no frame
        // shows the anchor and the story has no frames, the UID becomes invalid and the loop ends.
        if (ownedItem) {
            UID frame = ownedItem->GetAnchorFrameUID();
            InterfacePtr<IFrameList> frameList(db, ownedItem->GetStoryUID(), IID_IFRAMELIST);
            if (frame == kInvalidUID && frameList && frameList->GetFrameCount() > 0)
                frame = frameList->GetNthFrameUID(frameList->GetFrameCount() - 1);
            uid = frame;
            continue;
        }
        InterfacePtr<IHierarchy> hier(db, uid, IID_IHIERARCHY);
        uid = hier ? hier->GetParentUID() : kInvalidUID;
    }
    return nullptr;
}

std::u16string inVORNPageItemHelper::getLayerName() {
    InterfacePtr<IDocumentLayer> spreadLayer(queryItemLayer(fItem));
    return spreadLayer ? spreadLayer->GetName().GetText() : std::u16string();
}

bool inVORNPageItemHelper::getBounds(double& left, double& top, double& right, double& bottom) {
    dtpRect box = getLocation();
    left = box.left;
    top = box.top;
    right = box.right;
    bottom = box.bottom;
    return true;
}

// The box is in pasteboard coordinates, so boxes of items with different parents can be compared
// directly, as isInItemBox and duplicate do. An item without geometry gives an empty box.
dtpRect inVORNPageItemHelper::getLocation() {
    InterfacePtr<IGeometry> itemGeom(fItem, IID_IGEOMETRY);
    if (!itemGeom) return {};
    PMRect box = PasteboardBounds(itemGeom.get());
    return {box.left, box.top, box.right, box.bottom};
}

// The caller doesn't own the returned record. If the item has no data interface, a shared empty
// record is returned, so the methods here can use the result without a test on that path.
const dtpVORNPageItemDataHolder* inVORNPageItemHelper::getVORNPageItemData() {
    static const dtpVORNPageItemDataHolder empty;
    InterfacePtr<IinVORNPageItemData> itemData(fItem, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemData)) return &empty;
    return itemData->get();
}

void inVORNPageItemHelper::setVORNPageItemData(const dtpVORNPageItemDataHolder& record) {
    // An equal record runs no command, so writing the same data again doesn't alter the document.
    if (*getVORNPageItemData() == record) return;
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNSetPageItemDataCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return;
    InterfacePtr<IinVORNPageItemData> setData(setDataCmd, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(setData)) return;
    setData->set(record);
    setDataCmd->SetItemList(UIDList(fItem));
    inVORNLogicUtils::processCommand(setDataCmd.get());
}

// Only the element part of the reference is assigned, through the base class; the other parts of
// the caller's object stay as they were.
void inVORNPageItemHelper::createVersionedRef(dtpVersionedRef& out) {
    // A reference is no value: its element part takes the record's version attributes.
    static_cast<dtpXMLElement&>(out) = dtpVersionedRef(*getVORNPageItemData());
}

// The deltas are offsets from where the item is now, not a target position, so calling twice moves
// it twice. The result tells whether the command succeeded.
bool inVORNPageItemHelper::move(double dx, double dy) {
    InterfacePtr<ICommand> moveRelCmd(CmdUtils::CreateCommand(kMoveRelativeCmdBoss));
    if (!DTP_ASSERT(moveRelCmd)) return false;
    InterfacePtr<IMoveRelativeCmdData> moveRelCmdData(moveRelCmd, IID_IMOVERELATIVECMDDATA);
    if (!DTP_ASSERT(moveRelCmdData)) return false;
    moveRelCmdData->SetDelta({dx, dy});
    moveRelCmd->SetItemList(UIDList(fItem));
    return inVORNLogicUtils::processCommand(moveRelCmd.get());
}

bool inVORNPageItemHelper::moveBy(double dx, double dy) { return move(dx, dy); }

bool inVORNPageItemHelper::setLocation(const dtpRect& bounds) {
    InterfacePtr<ICommand> setBBCmd(CmdUtils::CreateCommand(kSetBoundingBoxCmdBoss));
    if (!DTP_ASSERT(setBBCmd)) return false;
    InterfacePtr<IBoundsCmdData> setBBCmdData(setBBCmd, IID_IBOUNDSCMDDATA);
    if (!DTP_ASSERT(setBBCmdData)) return false;
    // The data takes a list of boxes; the single box here goes with the single item in the item
    // list.
    setBBCmdData->SetBounds({PMRect{bounds.left, bounds.top, bounds.right, bounds.bottom}});
    setBBCmd->SetItemList(UIDList(fItem));
    return inVORNLogicUtils::processCommand(setBBCmd.get());
}

// A foreign item is told first, while it still exists in the database. Once the command has been
// run, the helper is unbound whatever the outcome, so isValid is false from then on; if the
// command could not be made, the binding stays.
void inVORNPageItemHelper::destroy() {
    if (InterfacePtr<IVORNForeignPageItem> foreign(fItem, IID_IVORNFOREIGNPAGEITEM); foreign) foreign->beforeDelete();
    InterfacePtr<ICommand> deleteCmd(CmdUtils::CreateCommand(kDeleteCmdBoss));
    if (!DTP_ASSERT(deleteCmd)) return;
    // The host deletes a story with its last frame.
    deleteCmd->SetItemList(UIDList(fItem));
    inVORNLogicUtils::processCommand(deleteCmd.get());
    fItem = UIDRef();
}

// The database test comes first, since an unbound helper has none to ask.
bool inVORNPageItemHelper::isValid() {
    IDataBase* db = fItem.GetDataBase();
    return db && db->IsValidUID(fItem.GetUID());
}

// Moves the bottom edge and returns the old one, so the caller can work out the change or restore
// it: a box ending at 300 set to 250 returns 300. An unchanged value runs no command.
double inVORNPageItemHelper::setBottom(double bottom) {
    InterfacePtr<IGeometry> itemGeom(fItem, IID_IGEOMETRY);
    if (!DTP_ASSERT(itemGeom)) return 0.0;
    const dtpRect box = getLocation();
    if (box.bottom != bottom) setLocation(withBottom(box, bottom));
    return box.bottom;
}

// Moves the top edge alone, so the height changes: a box from 100 to 300 with its top set to 120
// becomes 180 high and the call returns 100.
double inVORNPageItemHelper::setTop(double top) {
    dtpRect box = getLocation();
    double old = box.top;
    if (old != top) {
        box.top = top;
        setLocation(box);
    }
    return old;
}

// Copies the binding, not the item: both helpers then refer to the same host item. duplicate is
// the method that makes a new one.
std::unique_ptr<dtpPageItemHelper> inVORNPageItemHelper::clone() const {
    return std::make_unique<inVORNPageItemHelper>(fItem);
}

// The host's type alone is not enough; a child with a multi-column frame must be there too. If
// child 0 is not one, a warning is logged and the search goes on: a child 1 with two columns makes
// this a text item, one with a single column does not.
bool inVORNPageItemHelper::isTextItem() const {
    if (pageType(fItem) != IPageItemUtils::kTextFrame) return false;
    InterfacePtr<IHierarchy> itemHier(fItem, IID_IHIERARCHY);
    if (!DTP_ASSERT(itemHier)) return false;
    for (int32_t i = 0; i < itemHier->GetChildCount(); ++i) {
        InterfacePtr<IMultiColumnTextFrame> multiHier(fItem.GetDataBase(), itemHier->GetChildUID(i),
                                                      IID_IMULTICOLUMNTEXTFRAME);
        // A later child counts only when it shows at least two columns.
        if (multiHier && (i == 0 || multiHier->GetColumnCount() >= 2)) return true;
        if (i == 0) DTP_LOG(dtpLog::kWarning, "IsTextFrame, but doesn't have the correct child type");
    }
    return false;
}

// Either interface is enough, so both a table model and a table frame count. The pointers serve as
// a presence test and are released at once.
bool inVORNPageItemHelper::isTableItem() const {
    return InterfacePtr<IPMUnknown>(fItem, IID_ITABLEMODEL) || InterfacePtr<IPMUnknown>(fItem, IID_ITABLEFRAME);
}

bool inVORNPageItemHelper::isGraphicItem() const {
    return static_cast<bool>(InterfacePtr<IPMUnknown>(fItem, IID_IGRAPHICFRAMEDATA));
}

// With noChildTest only the host's own group type counts. Otherwise an item of another type also
// counts when it has children and each of them passes this same test, so a box that holds nothing
// but groups is treated as a group. Tables are ruled out before their children are looked at.
bool inVORNPageItemHelper::isGroupItem(bool noChildTest) {
    if (fItem == UIDRef()) return false;
    if (pageType(fItem) == IPageItemUtils::kGroup) return true;
    if (noChildTest || isTableItem()) return false;
    InterfacePtr<IHierarchy> hier(fItem, IID_IHIERARCHY);
    // Without this test an item with no children would pass the loop below unchecked and count as
    // a group.
    if (!hier || hier->GetChildCount() == 0) return false;
    for (int32_t i = 0; i < hier->GetChildCount(); ++i)
        if (!inVORNPageItemHelper(UIDRef(fItem.GetDataBase(), hier->GetChildUID(i))).isGroupItem(false)) return false;
    return true;
}

bool inVORNPageItemHelper::isMultiStateObject() {
    return fItem != UIDRef() && pageType(fItem) == IPageItemUtils::kMultiState;
}

bool inVORNPageItemHelper::isButton() { return fItem != UIDRef() && pageType(fItem) == IPageItemUtils::kButton; }

// Passes the split and fit-to-height settings from the item's record to a foreign item. Other
// items, and those that are locked or lie in a locked parent, are left alone.
void inVORNPageItemHelper::syncItemDataState() {
    InterfacePtr<IVORNForeignPageItem> foreign(fItem, IID_IVORNFOREIGNPAGEITEM);
    if (!foreign || !canMove()) return;
    const dtpVORNPageItemDataHolder* record = getVORNPageItemData();
    foreign->syncItemDataState(record->getCanSplit() != 0, record->fitHeightToContent);
}

// Looks at the layer's lock alone; the lock of the item and its parents is canMove's concern. An
// item for which no layer is found can't be modified.
bool inVORNPageItemHelper::canModify() {
    InterfacePtr<IDocumentLayer> spreadLayer(queryItemLayer(fItem));
    return spreadLayer && !spreadLayer->IsLocked();
}

// Needs the item and its whole chain of parents to be unlocked.
bool inVORNPageItemHelper::canMove() {
    InterfacePtr<ILockPosition> lockPosition(fItem, IID_ILOCKPOSITION);
    if (!DTP_ASSERT(lockPosition)) return false;
    if (lockPosition->IsLocked()) return false;
    InterfacePtr<IHierarchy> hier(fItem, IID_IHIERARCHY);
    // The hierarchy is tested here because hasLockedAncestor answers false when there is none,
    // which would make such an item look movable.
    return DTP_ASSERT(hier) && !hasLockedAncestor(fItem);
}

// Starts at the parent, so the item's own lock is not counted. A parent without a lock interface
// is treated as unlocked and the climb goes on past it.
bool inVORNPageItemHelper::hasLockedAncestor(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IHierarchy> hier(item, IID_IHIERARCHY);
    // The spread at the top carries no lock.
    for (UID parent = hier ? hier->GetParentUID() : kInvalidUID; parent != kInvalidUID;) {
        InterfacePtr<ILockPosition> parentLock(db, parent, IID_ILOCKPOSITION);
        if (parentLock && parentLock->IsLocked()) return true;
        InterfacePtr<IHierarchy> parentHier(db, parent, IID_IHIERARCHY);
        parent = parentHier ? parentHier->GetParentUID() : kInvalidUID;
    }
    return false;
}

// The index comes from the document's page list; -1 stands for an unbound helper, a missing host
// interface or an item that no page owns.
int32_t inVORNPageItemHelper::getPageIndex() {
    Utils<IPageItemUtils> layoutUtils;
    InterfacePtr<IPageList> pageList(inVORNLogicUtils::getDocumentUIDRef(fItem), IID_IPAGELIST);
    if (!layoutUtils || !pageList || fItem == UIDRef()) return -1;
    UID page = layoutUtils->GetOwnerPageUID(fItem);
    return page == kInvalidUID ? -1 : pageList->GetPageIndex(page);
}

// Counts from 0 in the order of the spread list, which is read from the database's root. An item
// whose spread isn't in that list gives -1.
int32_t inVORNPageItemHelper::getSpreadNumber() {
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<ISpreadList> spreadList(db, db ? db->GetRootUID() : kInvalidUID, IID_ISPREADLIST);
    if (!spreadList) return -1;
    UID spread = DocumentModel::GetSpread(db, fItem.GetUID());
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i)
        if (spreadList->GetNthSpreadUID(i) == spread) return i;
    return -1;
}

// Copies the item under the same parent and returns the copy at the original's position. Null
// means that the copy failed or that the command didn't create exactly one item.
std::unique_ptr<dtpPageItem> inVORNPageItemHelper::duplicate() {
    InterfacePtr<IHierarchy> hier(fItem, IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return nullptr;
    InterfacePtr<ICommand> copyCmd(CmdUtils::CreateCommand(kCopyCmdBoss));
    if (!DTP_ASSERT(copyCmd)) return nullptr;
    InterfacePtr<ICopyCmdData> copyCmdData(copyCmd, IID_ICOPYCMDDATA);
    if (!DTP_ASSERT(copyCmdData)) return nullptr;
    copyCmdData->Set(UIDList(fItem), UIDRef(fItem.GetDataBase(), hier->GetParentUID()));
    if (!inVORNLogicUtils::processCommand(copyCmd.get())) return nullptr;
    const UIDList& created = copyCmdData->GetCreatedItems();
    if (created.Length() != 1) {
        DTP_LOG(dtpLog::kError, "Wrong number of items created for a duplicate %d", created.Length());
        return nullptr;
    }
    std::unique_ptr<dtpPageItem> copy = inVORNLogicUtils::createPageItem(created.GetRef(0));
    if (!copy) return nullptr;
    dtpRect from = getLocation();
    dtpRect to = inVORNPageItemHelper(created.GetRef(0)).getLocation();
    // The copy may land away from the original, so the difference is measured and undone: an
    // original at left 100 and a copy at 110 give dx -10. Offsets within the tolerance are left,
    // which saves a command for mere rounding.
    double dx = from.left - to.left, dy = from.top - to.top;
    if (dx > dtpPageItem::kMoveTolerance || -dx > dtpPageItem::kMoveTolerance || dy > dtpPageItem::kMoveTolerance ||
        -dy > dtpPageItem::kMoveTolerance)
        copy->move(dx, dy);
    return copy;
}

bool inVORNPageItemHelper::isRectangularBox() {
    // The stand-in's frames are rectangles; groups have no path of their own.
    return fItem.GetDataBase() && fItem.GetDataBase()->GetClass(fItem.GetUID()) == kSplineItemBoss &&
           InterfacePtr<IGeometry>(fItem, IID_IGEOMETRY);
}

// Searches the item first, then its children depth first, and returns the first element found. The
// visited set is shared by the whole recursion, so an item reached twice is searched once.
UID inVORNPageItemHelper::queryXMLReferenceData(const UIDRef& item, std::set<UID>& visited) {
    IDataBase* db = item.GetDataBase();
    if (!db || !visited.insert(item.GetUID()).second) return kInvalidUID;
    UID element = XMLStructure::ElementOf(db, item.GetUID());
    if (element != kInvalidUID) return element;
    InterfacePtr<IHierarchy> hier(item, IID_IHIERARCHY);
    for (int32_t i = 0; hier && i < hier->GetChildCount(); ++i) {
        UID found = queryXMLReferenceData(UIDRef(db, hier->GetChildUID(i)), visited);
        if (found != kInvalidUID) return found;
    }
    return kInvalidUID;
}

// Finds the place element for an item in two steps: down the page items to the first one with an
// element, then up the XML tree. The outermost place element wins: with place A around place B, an
// item tagged with B yields A. Without a place element on the way up the result is invalid.
UID inVORNPageItemHelper::findXMLElement(const UIDRef& item) {
    std::set<UID> visited;
    UID element = queryXMLReferenceData(item, visited);
    if (element == kInvalidUID) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemHelper", "Can't find valid XML Reference on frame");
        return kInvalidUID;
    }
    IDataBase* db = item.GetDataBase();
    UID highest = kInvalidUID;
    // The climb stops before the root, so the root is never taken for a place element.
    for (UID uid = element; uid != kInvalidUID && uid != XMLStructure::GetRoot(db);) {
        InterfacePtr<IXMLElement> elem(db, uid, IID_IXMLELEMENT);
        // A break in the chain gives up the search, even if a place element was already passed,
        // since a higher one could no longer be ruled out.
        if (!DTP_ASSERT(elem)) return kInvalidUID;
        if (XMLStructure::TagName(db, uid) == kPlaceElementTag) highest = uid;
        uid = elem->GetParentUID();
    }
    return highest;
}

// An item without a place element gives a default record. The kept reads belong to the thread, so
// they need no lock, and they are shared by the helpers used on it, which is why each slot also
// stores its database.
dtpVORNPlaceDataHolder inVORNPageItemHelper::getPlaceDataHolder() {
    UID element = findXMLElement(fItem);
    if (element == kInvalidUID) return {};
    thread_local PlaceRecordReads reads;
    return reads.read(UIDRef(fItem.GetDataBase(), element));
}

// Writes to the same element that getPlaceDataHolder reads. The next read notices the changed
// attributes by itself. False means that no place element was found; true doesn't report how the
// write went.
bool inVORNPageItemHelper::setPlaceDataHolder(const dtpVORNPlaceDataHolder& record) {
    UID element = findXMLElement(fItem);
    if (element == kInvalidUID)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "item %d has no place element",
                        static_cast<int>(fItem.GetUID()));
    inVORNLogicUtils::setElementAttributes(UIDRef(fItem.GetDataBase(), element), record.toXML());
    return true;
}

// Swatch and tint are applied separately: if the document has no swatch of that name, the fill
// stays as it is but the tint is still set.
void inVORNPageItemHelper::applyFillSwatch(const std::u16string& swatchName, double tint) {
    IDataBase* db = fItem.GetDataBase();
    InterfacePtr<IDocument> doc(inVORNLogicUtils::queryDocument(fItem));
    // Swatches are looked up in the workspace of the item's document, not in the session.
    InterfacePtr<ISwatchList> swatches(db, doc ? doc->GetDocWorkSpace() : kInvalidUID, IID_ISWATCHLIST);
    if (swatches && swatches->HasSwatch(swatchName)) {
        InterfacePtr<ICommand> fillCmd(CmdUtils::CreateCommand(kFillCmdBoss));
        InterfacePtr<IStringData> fillData(fillCmd, IID_ISTRINGDATA);
        if (DTP_ASSERT(fillCmd && fillData)) {
            fillData->Set(PMString(swatchName, false));
            fillCmd->SetItemList(UIDList(fItem));
            inVORNLogicUtils::processCommand(fillCmd.get());
        }
    }
    // A full tint runs no command, so a tint the item already has is not reset here.
    if (tint == IGraphicAttributes::kFullTint) return;
    InterfacePtr<ICommand> tintCmd(CmdUtils::CreateCommand(kFillTintCmdBoss));
    InterfacePtr<IRealNumberData> tintData(tintCmd, IID_IREALNUMBERDATA);
    if (!DTP_ASSERT(tintCmd && tintData)) return;
    tintData->Set(tint);
    tintCmd->SetItemList(UIDList(fItem));
    inVORNLogicUtils::processCommand(tintCmd.get());
}
