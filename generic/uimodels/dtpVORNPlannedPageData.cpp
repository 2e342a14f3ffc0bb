// The planned-page view's model: items from the base and compare plans, their kinds,
// descriptions, differences and cell actions.
#include "dtpVORNPlannedPageData.h"

#include "dtpVORNObjectNameCache.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// An empty list holds nothing, so a mount without variant IDs belongs to no selected variant.
bool holds(const std::vector<std::u16string>& list, const std::u16string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A cell's mounts by object, then by the document they are placed in.
std::vector<const dtpPagePlan::CellMount*> sortedMounts(const dtpPagePlan::Cell& cell) {
    // The pointers lead into the cell's own mounts, so the result must not outlive the cell or a
    // change to its mount list.
    std::vector<const dtpPagePlan::CellMount*> mounts;
    for (const dtpPagePlan::CellMount& mount : cell.mounts) mounts.push_back(&mount);
    // Both plans are put into the same order, so that mountsMatch can compare position by position
    // although the plans may list the same mounts differently.
    std::stable_sort(mounts.begin(), mounts.end(), [](const auto* a, const auto* b) {
        if (a->object != b->object) return a->object < b->object;
        return a->placeObject < b->placeObject;
    });
    return mounts;
}

}  // namespace

void dtpVORNPlannedPageData::setDocData(const dtpVORNDocDataHolder& holder) { docData_ = holder; }

// Compare plans set earlier are kept and looked up again under the new page's ID. The flag has to
// be set before setVariants, because rebuild does nothing without it.
void dtpVORNPlannedPageData::setPlannedPageDetail(const dtpObjectDetail& detail) {
    detail_ = detail;
    detailSet_ = true;
    setVariants(u"", u"");
}

// Plans given before a detail are dropped, not remembered, so the detail has to come first.
void dtpVORNPlannedPageData::setComparePlans(const std::map<std::u16string, dtpPagePlan>& plans) {
    if (!detailSet_) return;
    comparePlans_ = plans;
    rebuild();
}

// Call this after setPlannedPageDetail, which empties both IDs. With selected "A" and an empty
// compare ID both become "A", and rebuild reads equal IDs as "no two variants are being compared".
void dtpVORNPlannedPageData::setVariants(const std::u16string& selected, const std::u16string& compare) {
    selectedVariant_ = selected;
    compareVariant_ = compare.empty() ? selected : compare;
    rebuild();
}

// Null when no plan was given for this page. The pointer leads into comparePlans_ and holds until
// the next setComparePlans.
const dtpPagePlan* dtpVORNPlannedPageData::comparePlan() const {
    const auto found = comparePlans_.find(detail_.objectRef.objectID);
    return found == comparePlans_.end() ? nullptr : &found->second;
}

// Builds the items in three steps: base plan cells, compare plan cells, then object names. The old
// items go first, and the selection with them. Item indices follow the order of the cell IDs, not
// of the plan, so an index may mean another cell after a rebuild.
void dtpVORNPlannedPageData::rebuild() {
    if (!detailSet_) return;
    items_.clear();
    std::vector<std::u16string> planVariants;
    for (const dtpVariantInfo& variant : basePlan().planVariants) planVariants.push_back(variant.versionObjectID);
    std::set<dtpVORNObjectRef> allMounts;
    // Mounts whose names describe a cell, by cell ID. The base plan fills it first, and the
    // compare plan adds mounts just for cells that have none here.
    std::map<std::u16string, std::set<dtpVORNObjectRef>> describedMounts;

    for (int32_t index = 0; index < basePlan().getCellCount(); ++index) {
        const dtpPagePlan::Cell& cell = basePlan().cells[static_cast<size_t>(index)];
        bool shown = selectedVariant_.empty();
        bool notInCompare = false;
        std::u16string text;
        std::vector<std::u16string> variants;
        switch (cell.kind) {
        case kMountMode:
        case kGalleyMode:
            for (const dtpPagePlan::CellMount& mount : cell.mounts) {
                // Mounts are tried until one belongs to the selected variant, and that mount also
                // decides notInCompare. With selected A and compare B, a mount listed for {A}
                // shows the cell and marks it as not in the compare variant. With no selected
                // variant the cell is shown from the start and the mark stays false.
                if (!shown) {
                    shown = holds(mount.filterVersionObjectIDList, selectedVariant_);
                    if (compareVariant_ != selectedVariant_)
                        notInCompare = !holds(mount.filterVersionObjectIDList, compareVariant_);
                }
                // Runs for every mount, also after the cell is known to be shown. IDs that the
                // plan does not list among its variants are left out.
                for (const std::u16string& id : mount.filterVersionObjectIDList)
                    if (holds(planVariants, id)) variants.push_back(id);
            }
            break;
        case kTextMode:
            shown = true;
            text = cell.text;
            break;
        case kNoteMode:
            // Notes are hidden while two different variants are compared.
            shown = compareVariant_ == selectedVariant_;
            text = cell.text;
            break;
        default: break;
        }
        // Has to come before the lookup below, which would create an item for a hidden cell.
        if (!shown) continue;
        Item& item = items_[cell.cellID];
        // Cells with the same ID share one item, which collects their indices in plan order.
        item.baseCells.push_back(index);
        item.notInCompareVariant = notInCompare;
        if (!text.empty()) item.descriptions.insert(text);
        item.baseVariants.insert(variants.begin(), variants.end());
        for (const dtpPagePlan::CellMount& mount : cell.mounts) {
            allMounts.insert(mount.object);
            describedMounts[cell.cellID].insert(mount.object);
        }
    }

    if (const dtpPagePlan* compare = comparePlan()) {
        for (int32_t index = 0; index < compare->getCellCount(); ++index) {
            const dtpPagePlan::Cell& cell = compare->cells[static_cast<size_t>(index)];
            bool eligible = false;
            switch (cell.kind) {
            case kMountMode:
            case kGalleyMode:
                // An empty cell of the compare plan makes no item, and the first mount alone
                // decides whether the cell belongs to the selected variant.
                eligible = !cell.mounts.empty() &&
                           (selectedVariant_.empty() ||
                            holds(cell.mounts.front().filterVersionObjectIDList, selectedVariant_));
                break;
            case kTextMode: eligible = true; break;
            case kNoteMode: eligible = compareVariant_ == selectedVariant_; break;
            default: break;
            }
            if (!eligible) continue;
            // Creates the item when the base plan has no such cell. Its baseCells then stay empty,
            // which is how isInBasePlan tells it apart.
            Item& item = items_[cell.cellID];
            item.compareCells.push_back(index);
            // Settled before the loop, since the first insert below adds the cell ID and would
            // shut out the cell's second mount.
            const bool describe = describedMounts.find(cell.cellID) == describedMounts.end();
            for (const dtpPagePlan::CellMount& mount : cell.mounts) {
                allMounts.insert(mount.object);
                if (describe) describedMounts[cell.cellID].insert(mount.object);
                item.compareVariants.insert(mount.filterVersionObjectIDList.begin(),
                                            mount.filterVersionObjectIDList.end());
            }
        }
    }

    // Without mounts there are no names to add, and the name cache is not asked.
    if (allMounts.empty()) return;
    dtpVORNObjectNameCache& names = dtpVORNObjectNameCache::getInstance();
    // All mounts go to the cache together, before any name is read. Otherwise getObjectName would
    // answer plain identifiers for new objects.
    names.cacheObjectNames(allMounts);
    for (const auto& [cellID, mounts] : describedMounts) {
        // Each cell ID in describedMounts got its item in the passes above, so this lookup adds
        // none.
        Item& item = items_[cellID];
        // Descriptions are a set, so two mounts with the same name give one description.
        for (const dtpVORNObjectRef& mount : mounts) item.descriptions.insert(names.getObjectName(mount));
    }
}

// Walks the map from its start, so the cost grows with the index. The pointer holds until the next
// rebuild.
const dtpVORNPlannedPageData::Item* dtpVORNPlannedPageData::item(int32_t index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return &std::next(items_.begin(), index)->second;
}

dtpVORNPlannedPageData::Item* dtpVORNPlannedPageData::item(int32_t index) {
    // The cast is allowed because this overload runs on a model that is not const.
    return const_cast<Item*>(std::as_const(*this).item(index));
}

dtpVORNPlannedPageData::ItemCell dtpVORNPlannedPageData::getItemCell(int32_t index) const {
    const Item* found = item(index);
    const dtpPagePlan::Cell* cell = nullptr;
    // The stored indices fit the plans because each change of a plan rebuilds the items at once.
    // The base cell wins, and the compare cell serves items that the base plan lacks.
    if (found && !found->baseCells.empty())
        cell = &basePlan().cells[static_cast<size_t>(found->baseCells.front())];
    else if (found && !found->compareCells.empty() && comparePlan())
        cell = &comparePlan()->cells[static_cast<size_t>(found->compareCells.front())];
    if (!cell) return {};
    return {cell->left, cell->top, cell->right, cell->bottom, cell->cellID};
}

std::set<int32_t> dtpVORNPlannedPageData::getSelectedItems() const {
    std::set<int32_t> selected;
    int32_t index = 0;
    for (const auto& entry : items_) {
        if (entry.second.selected) selected.insert(index);
        ++index;
    }
    return selected;
}

void dtpVORNPlannedPageData::selectOnly(int32_t index) {
    // An index out of range leaves the selection as it is instead of clearing it.
    if (!item(index)) return;
    int32_t at = 0;
    // Each item gets the result of the comparison: for index 1 of three items that is false, true,
    // false.
    for (auto& entry : items_) entry.second.selected = at++ == index;
}

void dtpVORNPlannedPageData::toggleSelection(int32_t index) {
    if (Item* found = item(index)) found->selected = !found->selected;
}

// Gives up to two actions, both from the item's first compare cell: one taking all its mounts
// together, and one for its offer.
std::vector<dtpVORNPlannedPageData::CellAction> dtpVORNPlannedPageData::getCellActions(int32_t index) const {
    std::vector<CellAction> actions;
    const Item* found = item(index);
    const dtpPagePlan* compare = comparePlan();
    if (!found || !compare || found->compareCells.empty()) return actions;
    const dtpPagePlan::Cell& cell = compare->cells[static_cast<size_t>(found->compareCells.front())];
    const std::u16string& plannedPageID = detail_.objectRef.objectID;
    std::u16string documentID;
    // Stays so for a cell without mounts, whose offer then goes out with an empty document ID.
    // With mounts, the offer shares the document and kind of the first mount.
    int32_t kind = kDocumentAction;
    if (!cell.mounts.empty()) {
        documentID = cell.mounts.front().placeObject.objectID;
        kind = cell.mounts.front().isTemplate ? kTemplateAction : kDocumentAction;
        CellAction mounted{{}, plannedPageID, cell.cellID, documentID, kind};
        for (const dtpPagePlan::CellMount& mount : cell.mounts) mounted.objects.push_back(mount.object);
        actions.push_back(std::move(mounted));
    }
    if (!cell.offer.empty())
        actions.push_back({{dtpVORNObjectRef::Factory::createCellOfferRef(cell.offer)}, plannedPageID, cell.cellID,
                           documentID, kind});
    return actions;
}

// Zero is also the answer for an item without base cells, so ask isInBasePlan to tell it from cell
// 0.
int32_t dtpVORNPlannedPageData::getFirstBaseCellIndex(int32_t index) const {
    const Item* found = item(index);
    return found && !found->baseCells.empty() ? found->baseCells.front() : 0;
}

bool dtpVORNPlannedPageData::isInComparePlan(int32_t index) const {
    const Item* found = item(index);
    return found && !found->compareCells.empty();
}

bool dtpVORNPlannedPageData::isInBasePlan(int32_t index) const {
    const Item* found = item(index);
    return found && !found->baseCells.empty();
}

int32_t dtpVORNPlannedPageData::cellKind(const dtpPagePlan::Cell& cell) {
    switch (cell.kind) {
    case kMountMode:
    case kGalleyMode:
        // Must precede the next line, which reads the first mount. That mount alone decides the
        // kind of a cell with several.
        if (cell.mounts.empty()) return kEmptyCell;
        return cell.mounts.front().object.objectTypeID == u"Asset" ? kAssetCell : kObjectCell;
    case kTextMode: return kTextCell;
    case kNoteMode: return kNoteCell;
    default: return kEmptyCell;
    }
}

int32_t dtpVORNPlannedPageData::getItemKind(int32_t index) const {
    const Item* found = item(index);
    if (!found) return kEmptyCell;
    int32_t kind = kEmptyCell;
    if (!found->baseCells.empty()) kind = cellKind(basePlan().cells[static_cast<size_t>(found->baseCells.front())]);
    // A base cell without content gives way to the compare plan: an empty mount cell in the base
    // and a text cell in the compare plan make kTextCell.
    if (kind == kEmptyCell && !found->compareCells.empty() && comparePlan())
        kind = cellKind(comparePlan()->cells[static_cast<size_t>(found->compareCells.front())]);
    return kind;
}

int32_t dtpVORNPlannedPageData::getDescriptionCount(int32_t index) const {
    const Item* found = item(index);
    return found ? static_cast<int32_t>(found->descriptions.size()) : 0;
}

std::u16string dtpVORNPlannedPageData::getDescription(int32_t index, int32_t n) const {
    const Item* found = item(index);
    if (!found || n < 0 || n >= static_cast<int32_t>(found->descriptions.size())) return {};
    // Descriptions are numbered in the sorted order of the set, with cell texts and object names
    // mixed.
    return *std::next(found->descriptions.begin(), n);
}

bool dtpVORNPlannedPageData::mountsMatch(const dtpPagePlan::Cell& base, const dtpPagePlan::Cell& compare) const {
    const auto ours = sortedMounts(base), theirs = sortedMounts(compare);
    // Keeps the index into theirs in range below.
    if (ours.size() != theirs.size()) return false;
    for (size_t k = 0; k < ours.size(); ++k) {
        if (ours[k]->object != theirs[k]->object) return false;
        // Placed in this very document counts as placed where the compare plan says.
        if (ours[k]->placeObject != theirs[k]->placeObject && ours[k]->placeObject != docData_.object) return false;
    }
    return true;
}

bool dtpVORNPlannedPageData::differs(int32_t index) const {
    const Item* found = item(index);
    const dtpPagePlan* compare = comparePlan();
    if (!found || !compare) return false;
    // Equal counts are also what lets the loop below use one index for both lists.
    if (found->baseCells.size() != found->compareCells.size()) return true;
    // Without markets the cells are compared pairwise in plan order by their mounts; with markets
    // the variant sets decide.
    if (!basePlan().useMarkets) {
        for (size_t k = 0; k < found->baseCells.size(); ++k)
            if (!mountsMatch(basePlan().cells[static_cast<size_t>(found->baseCells[k])],
                             compare->cells[static_cast<size_t>(found->compareCells[k])]))
                return true;
        return false;
    }
    if (found->baseVariants == found->compareVariants) return false;
    // Unequal sets matter for a selected variant just when one side lacks it. With base {A, B} and
    // compare {A}, the item does not differ for A but does for B; with no variant selected it
    // differs.
    return selectedVariant_.empty() || !found->baseVariants.count(selectedVariant_) ||
           !found->compareVariants.count(selectedVariant_);
}

bool dtpVORNPlannedPageData::isSelected(int32_t index) const {
    const Item* found = item(index);
    return found && found->selected;
}

bool dtpVORNPlannedPageData::isNotInCompareVariant(int32_t index) const {
    const Item* found = item(index);
    return found && found->notInCompareVariant;
}
