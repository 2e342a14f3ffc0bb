// The document helper on copying items into another document (the destination layers of items)
// and on moving items to another spread and by an offset.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IPageList.h"
#include "ISpread.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpStatus.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

// Resolves in two steps: the item's layer UID gives a layer name in the item's own database, then
// the target names are looked up in the destination's layer list. UIDs mean nothing across
// databases, so the name is the only link between the two documents. On false, out may already
// hold the targets handled before the failing one.
bool inVORNDocumentHelper::getDestLayer(const UIDRef& item, const UIDRef& destLayerList, UID destSpread,
                                        const LayerMapping& mapping, std::vector<UID>& out) {
    InterfacePtr<IItemLayer> itemHier(item, IID_IITEMLAYER);
    if (!DTP_ASSERT(itemHier)) return false;
    if (itemHier->GetLayerUID() == kInvalidUID)
        return DTP_FAIL_ALERT_FALSE(dtpStatus::kInvalidInput, "Item isn't on a layer......\n");
    InterfacePtr<IDocumentLayer> srcSpreadLayer(item.GetDataBase(), itemHier->GetLayerUID(), IID_IDOCUMENTLAYER);
    if (!DTP_ASSERT(srcSpreadLayer)) return false;
    const std::u16string name = srcSpreadLayer->GetName().GetText();
    std::set<std::u16string> targets;
    // Three cases. With the mapping "Text" to {"A", "B"}, an item on "Text" gets two layers. An
    // item on "Images" gets no targets, so the loop is skipped and the result is true with nothing
    // appended. With an empty mapping, "Images" maps to itself.
    if (auto found = mapping.find(name); found != mapping.end())
        targets = found->second;
    else if (mapping.empty())
        targets = {name};
    InterfacePtr<ILayerList> layers(destLayerList, IID_ILAYERLIST);
    if (!DTP_ASSERT(layers)) return false;
    if (!DTP_ASSERT(destSpread != kInvalidUID)) return false;
    for (const std::u16string& target : targets) {
        UID layer = layers->FindByName(PMString(target, false));
        // The layer is created at once, while the items are still being grouped, so it is there
        // before a copy command names it.
        if (layer == kInvalidUID) layer = createLayer(destLayerList, target);
        if (layer == kInvalidUID)
            return DTP_FAIL_ALERT_FALSE(dtpStatus::kNotFound, "Item layer \"%ls\" doesn't exist in the destination.\n",
                                  name.c_str());
        InterfacePtr<IDocumentLayer> destDocLayer(destLayerList.GetDataBase(), layer, IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(destDocLayer)) return false;
        if (destDocLayer->IsLocked())
            return DTP_FAIL_ALERT_FALSE(dtpStatus::kInvalidInput, "Destination layer \"%ls\" is locked.\n", target.c_str());
        out.push_back(layer);
    }
    return true;
}

// Inverts the item-to-layers relation so that one copy command can serve a whole layer. An item
// with two target layers is listed under both, and one with no target under neither. Only bare
// UIDs are kept, so the items must all come from one database for the caller to use the result.
inVORNDocumentHelper::DestinationGrouping inVORNDocumentHelper::groupItemsByDestLayer(
    const std::vector<UIDRef>& items, const UIDRef& destLayerList, UID destSpread, const LayerMapping& mapping) {
    DestinationGrouping grouping;
    for (const UIDRef& item : items) {
        std::vector<UID> layers;
        // A failure leaves out this item only. The layer vector is new for each item, so targets
        // collected before the failure are dropped with it.
        if (!getDestLayer(item, destLayerList, destSpread, mapping, layers)) continue;
        for (UID layer : layers) grouping[layer].push_back(item.GetUID());
    }
    return grouping;
}

namespace {

// The host item a generic item stands for; the null reference when it has no host helper.
UIDRef hostItem(const dtpPageItem* item) {
    auto* helper = item ? dynamic_cast<const inVORNPageItemHelper*>(item->getPageItemHelper()) : nullptr;
    return helper ? helper->getFrameUIDRef() : UIDRef();
}

// The UIDs of the list in decimal, separated by "; ", for the debug log.
std::u16string uidText(const UIDList& items) {
    std::u16string text;
    for (int32_t i = 0; i < items.Length(); ++i) {
        if (i > 0) text += u"; ";
        text += dtpVORNStringUtils::toString(static_cast<int32_t>(items.At(i)), false);
    }
    return text;
}

// The spread of the page at the index of the document.
dtpStatus spreadOfPage(const UIDRef& document, int32_t pageIndex, UID& spreadUID) {
    InterfacePtr<IPageList> pageList(document, IID_IPAGELIST);
    if (!pageList) return DTP_FAIL_ASSERT(pageList);
    // Valid indexes run from 0 to the page count less one; a document of 4 pages accepts 0 to 3.
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "no page at index %d of %d", pageIndex,
                        pageList->GetPageCount());
    InterfacePtr<IHierarchy> pageHier(document.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IHIERARCHY);
    if (!pageHier) return DTP_FAIL_ASSERT(pageHier);
    // A page's parent in the hierarchy is its spread. Asking for the spread interface confirms
    // this before the output is written, so on failure the caller's value is unchanged.
    InterfacePtr<ISpread> spread(document.GetDataBase(), pageHier->GetParentUID(), IID_ISPREAD);
    if (!spread) return DTP_FAIL_ASSERT(spread);
    spreadUID = pageHier->GetParentUID();
    return dtpStatus::ok();
}

}  // namespace

// Runs one copy command per destination layer, since a command takes a single target layer. New
// copies are therefore appended layer by layer, in the order of the layer UIDs, and not in the
// order of the items given. An empty item list succeeds before the destination is even looked at.
bool inVORNDocumentHelper::copyToDestination(int32_t pageIndex, double dy, double dx,
                                             const std::vector<dtpPageItem*>& items, dtpDocumentHelper& destination,
                                             const NameMap& layerMapping, PageItems& copies) {
    if (items.empty()) return true;
    auto* theDoc = dynamic_cast<inVORNDocumentHelper*>(&destination);
    if (!DTP_ASSERT(theDoc)) return false;
    if (!DTP_ASSERT(theDoc->isValid())) return false;
    const UIDRef target = theDoc->getDocument();
    UID spread = kInvalidUID;
    if (spreadOfPage(target, pageIndex, spread).failed()) return false;
    InterfacePtr<ILayerList> layerList(target, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    LayerMapping mapping;
    // Wraps each single name in a set of one, the form the grouping needs. An empty map stays
    // empty and so keeps the meaning "same layer names".
    for (const auto& [source, name] : layerMapping) mapping[source] = {name};
    std::vector<UIDRef> sources;
    for (const dtpPageItem* item : items)
        if (UIDRef ref = hostItem(item); ref.GetDataBase()) sources.push_back(ref);
    if (sources.empty()) return true;
    // The first item's database stands for all of them, because a UID list belongs to one
    // database.
    IDataBase* db = sources.front().GetDataBase();
    for (const auto& [layer, uids] : groupItemsByDestLayer(sources, target, spread, mapping)) {
        InterfacePtr<ICommand> copyCmd(CmdUtils::CreateCommand(kCopyCmdBoss));
        if (!DTP_ASSERT(copyCmd)) return false;
        InterfacePtr<ICopyCmdData> copyCmdData(copyCmd, IID_ICOPYCMDDATA);
        if (!DTP_ASSERT(copyCmdData)) return false;
        UIDList list(db);
        for (UID uid : uids) list.Append(uid);
        copyCmdData->Set(list, UIDRef(target.GetDataBase(), spread), layer);
        // The parameters come as dy then dx, but the point takes x first: dy 10 and dx 5 give the
        // point (5, 10).
        copyCmdData->SetOffset(PMPoint{dx, dy});
        // Stops at the first failing layer; copies from the layers before it are already in the
        // output list.
        if (!inVORNLogicUtils::processCommand(copyCmd.get())) return false;
        const UIDList& created = copyCmdData->GetCreatedItems();
        for (int32_t i = 0; i < created.Length(); ++i)
            if (auto copy = inVORNLogicUtils::createPageItem(UIDRef(target.GetDataBase(), created.At(i))))
                copies.push_back(std::move(copy));
    }
    return true;
}

// Works in up to two commands: a change of spread if needed, then a shift by the offsets. The
// first item alone decides whether the spread changes, so the items should share one spread.
bool inVORNDocumentHelper::moveItems(int32_t pageIndex, double dy, double dx, const std::vector<dtpPageItem*>& items) {
    if (items.empty()) return true;
    if (!DTP_ASSERT(isValid())) return false;
    UID spread = kInvalidUID;
    if (spreadOfPage(fDocument, pageIndex, spread).failed()) return false;
    const UIDRef first = hostItem(items.front());
    if (!first.GetDataBase())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the first item has no host item");
    InterfacePtr<IHierarchy> pageItemHier(first, IID_IHIERARCHY);
    if (!DTP_ASSERT(pageItemHier)) return false;
    IDataBase* db = fDocument.GetDataBase();
    std::vector<UID> spreads;
    // Climbs from the item to the root, so an item nested in a group still finds its spread. The
    // climb ends at an invalid parent or at an ancestor without a hierarchy.
    for (UID up = pageItemHier->GetParentUID(); up != kInvalidUID;) {
        if (InterfacePtr<ISpread>(db, up, IID_ISPREAD)) spreads.push_back(up);
        InterfacePtr<IHierarchy> parent(db, up, IID_IHIERARCHY);
        up = parent ? parent->GetParentUID() : kInvalidUID;
    }
    // No spread means the item isn't placed on one, and several would leave its current spread
    // undecided; both are refused before anything moves.
    if (spreads.size() != 1)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the first item lies in %d spreads",
                        static_cast<int>(spreads.size()));
    UIDList list(db);
    for (const dtpPageItem* item : items)
        if (UIDRef ref = hostItem(item); ref.GetDataBase()) list.Append(ref.GetUID());
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "before moveitems %ls\n", uidText(list).c_str());
    if (spreads.front() != spread) {
        InterfacePtr<ICommand> moveToSpreadCmd(CmdUtils::CreateCommand(kMoveToSpreadCmdBoss));
        if (!DTP_ASSERT(moveToSpreadCmd)) return false;
        InterfacePtr<IUIDData> uidData(moveToSpreadCmd, IID_IUIDDATA);
        if (!DTP_ASSERT(uidData)) return false;
        uidData->Set(UIDRef(db, spread));
        moveToSpreadCmd->SetItemList(list);
        if (!inVORNLogicUtils::processCommand(moveToSpreadCmd.get())) return false;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "after move to spread %ls\n",
                         uidText(moveToSpreadCmd->GetItemList()).c_str());
    }
    // Tested only after the spread change, so zero offsets still allow a plain move to another
    // spread.
    if (dx == 0.0 && dy == 0.0) return true;
    InterfacePtr<ICommand> moveRelCmd(CmdUtils::CreateCommand(kMoveRelativeCmdBoss));
    if (!DTP_ASSERT(moveRelCmd)) return false;
    InterfacePtr<IMoveRelativeCmdData> moveRelCmdData(moveRelCmd, IID_IMOVERELATIVECMDDATA);
    if (!DTP_ASSERT(moveRelCmdData)) return false;
    moveRelCmdData->SetDelta(PMPoint{dx, dy});
    // The list built before the spread change is used again, which relies on the items keeping
    // their UIDs through that command.
    moveRelCmd->SetItemList(list);
    const bool moved = inVORNLogicUtils::processCommand(moveRelCmd.get());
    if (moved)
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "afterTranslate %ls\n",
                         uidText(moveRelCmd->GetItemList()).c_str());
    return moved;
}
