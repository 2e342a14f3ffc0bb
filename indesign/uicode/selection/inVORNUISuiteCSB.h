#pragma once
// The base of the concrete selection suites (layout, table, text): fixed empty answers, and what
// all three do alike over their template target (page-item data, place marks, frame IDs, group
// tests). Each concrete suite says what its template target is.

#include "CPMUnknown.h"
#include "IinVORNUISuite.h"

class IinVORNLogicDocCmd;

class inVORNUISuiteCSB : public CPMUnknown<IinVORNUISuite> {
public:
    explicit inVORNUISuiteCSB(Boss* boss) : CPMUnknown<IinVORNUISuite>(boss) {}

    // The selection-extension hooks (SelectionExt): nothing to do on any of them.
    void Startup() {}
    void Shutdown() {}
    void SelectionChanged() {}
    void SelectionAttributeChanged() {}

    bool canApplyinVORNTemplateTextFrameData() override { return false; }
    bool canApplyinVORNTemplateGraphicFrameData() override { return false; }
    bool canApplyinVORNTemplateGroupFrameData() override { return false; }
    bool canApplyinVORNTemplateActiveItemData() override { return false; }
    void getinVORNPageItemData(dtpVORNPageItemDataHolder& data) override;
    // The logic plug-in's set-data command over the template target.
    ErrorCode applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) override;
    bool isTextSelectionInFrame() override { return false; }
    void getTextSelection(bool, UIDRef&, int32_t&, int32_t&) override {}
    bool canTagSelectedText() override { return false; }
    void getSelectedTextRange(UIDRef&, int32_t&, int32_t&) override {}
    bool isTextSelection() override { return false; }
    void setSelectedText(int32_t, int32_t) override {}
    bool canChangePlacedContent() override { return false; }
    void getSelectionTarget(bool, UIDRef&, int32_t&, int32_t&) override {}
    bool canEditSelection() override { return false; }
    bool isZorvaTable() override { return false; }
    bool canSetFrameIDTo(const std::u16string& frameID) override;
    bool isMarkedPlaceOf(const dtpVORNObjectRef& object) override;
    bool hasTemplateTarget() override { return !getTemplateTarget().IsEmpty(); }
    void markAsPlaceOf(const dtpVORNObjectRef& object) override;
    bool isDeleteNoContentEnabled() override;
    bool isRectangularBox() override;
    bool isInsideGroup() override;
    // Each target item's record, written by the set-data command when the edit changed it.
    ErrorCode editinVORNPageItemData(const PageItemDataEdit& edit) override;

protected:
    // The page items (or table model) the template operations work on; empty when a step fails.
    virtual UIDList getTemplateTarget() = 0;
    // The host's answer whether the concrete selection may be edited.
    bool hostCanEdit();
    // Whether the table model's XML element is a server table.
    static bool isServerTable(const UIDRef& tableModel);

private:
    // Calls the visitor with each group enclosing a target item, from the innermost up; stops and
    // answers false as soon as the visitor does. False (asserted) without the type utilities.
    template <class Visit>
    bool forEachEnclosingGroup(const UIDList& target, Visit visit);
};
