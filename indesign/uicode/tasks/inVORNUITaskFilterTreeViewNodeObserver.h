#pragma once
// The observer of a row of the task filter dialog's list: a click on the row's check box changes
// that stage's working row, nothing else.

#include "CObserver.h"

class inVORNUITaskFilterTreeViewNodeObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
};
