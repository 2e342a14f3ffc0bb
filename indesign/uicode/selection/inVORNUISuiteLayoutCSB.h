#pragma once
// The selection suite of selected page items: a selected text frame stands for every frame of its
// story; applying page-item data also tints the items as the record's "SR" says.

#include "inVORNUISuiteCSB.h"

#include <optional>

class inVORNUISuiteLayoutCSB : public inVORNUISuiteCSB {
public:
    using inVORNUISuiteCSB::inVORNUISuiteCSB;

    bool canApplyinVORNTemplateTextFrameData() override;
    bool canApplyinVORNTemplateGraphicFrameData() override;
    bool canApplyinVORNTemplateGroupFrameData() override;
    bool canApplyinVORNTemplateActiveItemData() override;
    ErrorCode applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) override;
    bool canChangePlacedContent() override { return canApplyinVORNTemplateGraphicFrameData(); }
    void getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) override;
    bool canEditSelection() override;

    // Whether the item and what it holds may be edited: its own lock, else the locks of the
    // nearest items below it that have one (at least one, all unlocked).
    static bool getCanEdit(const UIDRef& item);
    // The tint in percent that a record's "SR" asks for; none for any other value.
    static std::optional<double> tintForSR(int32_t sr);

protected:
    UIDList getTemplateTarget() override;

private:
    // Every target item passes the test (and there is one).
    template <class Test>
    bool everyTargetItem(Test test);
};
