#pragma once
// The observer of a row of the task detail dialog's variable list: a typed value goes straight into
// the current task's visible variable of the row.

#include "CObserver.h"

class inVORNUITDTreeViewNodeObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
};
