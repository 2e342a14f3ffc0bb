#pragma once
// The task detail dialog's observer. In complete mode the save option enables the folder tree and
// the save kind, and with them "close and delete" unless the save kind at index 1 is chosen, which
// never closes; "close and delete" is unticked whenever it is disabled. OK and Cancel as the host's.

#include "CDialogObserver.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNUITasksID.h"

class inVORNUITaskDetailDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNCheckBoxWidget save_{kinVORNTDFirstOptionWidgetID};
    inVORNDropDownListWidget saveKind_{kinVORNTDSaveKindWidgetID};
};
