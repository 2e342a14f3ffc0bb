#pragma once
// The planned-page view's model: the cells of one planned page's plan (the base plan) as items,
// one per cell ID, each knowing where its cells lie in the base plan and in a second plan of the
// same planned page (the compare plan), which plan variants its content belongs to, its
// descriptions (cell texts, names of mounted objects), its selection, whether it differs between
// the two plans, and the cell actions that take the compare plan's content.
//
// @code
//   dtpVORNPlannedPageData page;
//   page.setDocData(document);
//   page.setPlannedPageDetail(plannedPage);            // items of the base plan
//   page.setComparePlans({{plannedPage.objectRef.objectID, otherPlan}});
//   for (int32_t i = 0; i < page.getItemCount(); ++i) if (page.differs(i)) ...
// @endcode

#include "dtpObjectDetail.h"
#include "dtpPagePlan.h"
#include "dtpVORNDocDataHolder.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class dtpVORNPlannedPageData {
public:
    // Item kinds, from the item's cell.
    enum ItemKind : int32_t { kEmptyCell = 0, kTextCell = 1, kAssetCell = 2, kObjectCell = 3, kNoteCell = 4 };
    // Cell modes of the plan record.
    enum CellMode : int32_t { kMountMode = 0, kTextMode = 1, kNoteMode = 2, kGalleyMode = 3 };
    // Kinds of a cell action.
    enum ActionKind : int32_t { kTemplateAction = 2, kDocumentAction = 3 };

    struct ItemCell {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        std::u16string cellID;
    };
    // What taking one compare cell's content into the document needs.
    struct CellAction {
        std::vector<dtpVORNObjectRef> objects;
        std::u16string plannedPageID;
        std::u16string cellID;
        std::u16string documentID;
        int32_t kind = kDocumentAction;
    };

    void setDocData(const dtpVORNDocDataHolder& holder);
    // Clears both variant IDs and rebuilds.
    void setPlannedPageDetail(const dtpObjectDetail& detail);
    // The plans by planned page ID; only with a detail.
    void setComparePlans(const std::map<std::u16string, dtpPagePlan>& plans);
    // An empty compare variant is the selected one.
    void setVariants(const std::u16string& selected, const std::u16string& compare);
    // Later rebuilds do nothing until a detail is set again; the items stay.
    void clearPlannedPageDetail() { detailSet_ = false; }
    bool hasPlannedPageDetail() const { return detailSet_; }

    // Every per-item operation answers its empty value for an index out of range.
    int32_t getItemCount() const { return static_cast<int32_t>(items_.size()); }
    ItemCell getItemCell(int32_t index) const;
    std::set<int32_t> getSelectedItems() const;
    void selectOnly(int32_t index);
    void toggleSelection(int32_t index);
    std::vector<CellAction> getCellActions(int32_t index) const;
    int32_t getFirstBaseCellIndex(int32_t index) const;
    bool isInComparePlan(int32_t index) const;
    bool isInBasePlan(int32_t index) const;
    int32_t getItemKind(int32_t index) const;
    int32_t getDescriptionCount(int32_t index) const;
    std::u16string getDescription(int32_t index, int32_t n) const;
    bool differs(int32_t index) const;
    bool isSelected(int32_t index) const;
    bool isNotInCompareVariant(int32_t index) const;

private:
    struct Item {
        bool selected = false;
        bool notInCompareVariant = false;
        std::vector<int32_t> baseCells;
        std::vector<int32_t> compareCells;
        std::set<std::u16string> baseVariants;
        std::set<std::u16string> compareVariants;
        std::set<std::u16string> descriptions;
    };

    void rebuild();
    const Item* item(int32_t index) const;
    Item* item(int32_t index);
    const dtpPagePlan& basePlan() const { return detail_.pagePlan; }
    const dtpPagePlan* comparePlan() const;
    static int32_t cellKind(const dtpPagePlan::Cell& cell);
    bool mountsMatch(const dtpPagePlan::Cell& base, const dtpPagePlan::Cell& compare) const;

    dtpVORNDocDataHolder docData_;
    std::map<std::u16string, Item> items_;
    bool detailSet_ = false;
    dtpObjectDetail detail_;
    std::map<std::u16string, dtpPagePlan> comparePlans_;
    std::u16string selectedVariant_;
    std::u16string compareVariant_;
};
