#pragma once
// The observer of the convert-to-links dialog: attaches the controller's colour list and rows to
// their widgets, and hands every change of a widget to the controller before the base sees it
// (OK and Cancel).

#include "CDialogObserver.h"

class inVORNUIConvertToVORNLinksDialogController;

class inVORNUIConvertToVORNLinksDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIConvertToVORNLinksDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNUIConvertToVORNLinksDialogController* queryController() const;

    // Rows that follow a change may change widgets themselves; those changes are not the user's.
    bool handling_ = false;
};
