#pragma once
// The selection suite on the abstract selection: asks the concrete suites of the kinds selected
// (layout, table, text; the last listed first) and merges their answers. A test that any suite may
// pass is false without suites; one that all must pass is true without suites. Page-item data is
// applied by every suite inside one abortable command sequence: when one fails, the whole apply
// is undone.

#include "CPMUnknown.h"
#include "IinVORNUISuite.h"

#include <vector>

class inVORNUISuiteASB : public CPMUnknown<IinVORNUISuite> {
public:
    explicit inVORNUISuiteASB(Boss* boss) : CPMUnknown<IinVORNUISuite>(boss) {}

    bool canApplyinVORNTemplateTextFrameData() override;
    bool canApplyinVORNTemplateGraphicFrameData() override;
    bool canApplyinVORNTemplateGroupFrameData() override;
    bool canApplyinVORNTemplateActiveItemData() override;
    void getinVORNPageItemData(dtpVORNPageItemDataHolder& data) override;
    ErrorCode applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) override;
    bool isTextSelectionInFrame() override;
    void getTextSelection(bool table, UIDRef& item, int32_t& start, int32_t& end) override;
    bool canTagSelectedText() override;
    void getSelectedTextRange(UIDRef& item, int32_t& start, int32_t& end) override;
    bool isTextSelection() override;
    void setSelectedText(int32_t start, int32_t end) override;
    bool canChangePlacedContent() override;
    void getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) override;
    bool canEditSelection() override;
    bool isZorvaTable() override;
    bool canSetFrameIDTo(const std::u16string& frameID) override;
    bool isMarkedPlaceOf(const dtpVORNObjectRef& object) override;
    bool hasTemplateTarget() override;
    void markAsPlaceOf(const dtpVORNObjectRef& object) override;
    bool isDeleteNoContentEnabled() override;
    bool isRectangularBox() override;
    bool isInsideGroup() override;
    ErrorCode editinVORNPageItemData(const PageItemDataEdit& edit) override;

private:
    // The concrete suites of the selection, in the order they are asked (the last listed first).
    std::vector<IinVORNUISuite*> suites() const;
    template <class Ask>
    bool any(Ask ask) const;
    template <class Ask>
    bool all(Ask ask) const;
    template <class Ask>
    void each(Ask ask) const;
    // Lets every suite make its step of one change, which commits or rolls back whole.
    template <class Step>
    ErrorCode inOneChange(Step step) const;
};
