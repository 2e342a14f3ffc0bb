#pragma once
// The selection suite of a selected text range: its template target is the text frames of the
// selected story; it answers what the range is, whether it can be tagged and whether its placed
// content can change.

#include "inVORNUISuiteCSB.h"

class inVORNUISuiteTextCSB : public inVORNUISuiteCSB {
public:
    using inVORNUISuiteCSB::inVORNUISuiteCSB;

    bool canApplyinVORNTemplateTextFrameData() override { return hasTemplateTarget(); }
    bool isTextSelectionInFrame() override;
    void getTextSelection(bool table, UIDRef& item, int32_t& start, int32_t& end) override;
    bool canTagSelectedText() override;
    void getSelectedTextRange(UIDRef& item, int32_t& start, int32_t& end) override;
    bool isTextSelection() override;
    void setSelectedText(int32_t start, int32_t end) override;
    bool canChangePlacedContent() override;
    void getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) override;
    bool canEditSelection() override { return hostCanEdit(); }
    bool isZorvaTable() override;

protected:
    UIDList getTemplateTarget() override;
};
