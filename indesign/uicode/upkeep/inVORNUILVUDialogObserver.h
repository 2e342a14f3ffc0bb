#pragma once
// The observer of the layer version dialog's own widgets: "use the workspace for all layers", the
// workspace drop-down, the update mode and the button that takes the versions of another
// publication. Each change goes into the layer version table, and the rows show it again. The
// workspace drop-down stays enabled: choosing a workspace in it is what ticks the box.

#include "CDialogObserver.h"

class inVORNUILVUDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    void attachWidgets(bool attach);
    void rebuildList();
    void choosePublication();
};
