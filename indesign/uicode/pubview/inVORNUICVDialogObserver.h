#pragma once
// The observer of the publication tree choice dialog: OK is enabled while the tree's selection is
// of the kind the choice asks for.

#include "inVORNUICloseableDialogObserver.h"

class inVORNUICVDialogObserver : public inVORNUICloseableDialogObserver {
public:
    explicit inVORNUICVDialogObserver(Boss* boss) : inVORNUICloseableDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
};
