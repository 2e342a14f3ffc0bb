#pragma once
// The observer of a row of the version mapping dialog's list: a target chosen in the row's
// drop-down maps the row's source version onto it.

#include "CObserver.h"

class inVORNUIVersionMappingTreeViewNodeObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
};
