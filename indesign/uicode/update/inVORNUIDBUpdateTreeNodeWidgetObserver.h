#pragma once
// The observer of a row of the update dialog's trees: a click on the row's check box checks or
// unchecks what the row stands for in the update model, redraws the whole tree (the rows above and
// below show their new plain or mixed states) and updates the dialog's selection count.

#include "CObserver.h"

class inVORNUIDBUpdateTreeNodeWidgetObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
};
