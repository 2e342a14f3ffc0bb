#pragma once
// The observer of the update options dialog: the table content box ticks or unticks the table
// attributes, the all box every attribute (and the summary follows); the tree is drawn anew after
// either. Closing the dialog unbinds its tree.

#include "CDialogObserver.h"
#include "inVORNAttribTreeWidget.h"
#include "inVORNCheckBoxWidget.h"

class inVORNUIUpdateDialogController;

class inVORNUIUpdateDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIUpdateDialogObserver(Boss* boss);
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNUIUpdateDialogController* queryController() const;

    inVORNCheckBoxWidget all_, tableContent_;
    inVORNAttribTreeWidget tree_;
};
