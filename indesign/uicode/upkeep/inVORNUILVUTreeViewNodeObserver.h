#pragma once
// The observer of one row of the layer version dialog: choosing a version, ticking apply or
// clearing the context override changes that layer in the layer version table, and the row shows
// what the table made of it.

#include "CObserver.h"

class inVORNUILVUTreeViewNodeObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    void attachWidgets(bool attach);
};
