#pragma once
// The observer of the invalid transformations dialog: its "all" box chooses every pair or none, and
// the list is drawn again so that each row shows the new choice.

#include "CDialogObserver.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNUISaveDocID.h"

class inVORNUIITDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIITDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNCheckBoxWidget all_{kinVORNITAllWidgetID};
};
