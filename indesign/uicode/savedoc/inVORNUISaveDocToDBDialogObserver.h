#pragma once
// The observer of the save-to-server dialog: the data choice shows or hides the size fields and
// the page plan states and enables closing after the save; a new target refreshes the plan states.

#include "CDialogObserver.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNUISaveDocID.h"

class inVORNUISaveDocToDBDialogObserver : public CDialogObserver {
public:
    explicit inVORNUISaveDocToDBDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    void updateLayout();
    void refreshPlanStates();

    inVORNDropDownListWidget choices_{kinVORNDoc2DBChoiceWidgetID};
    inVORNStructureTreeWidget tree_{kinVORNDoc2DBTreeWidgetID};
};
