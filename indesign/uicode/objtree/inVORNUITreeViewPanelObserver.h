#pragma once
// The observer of the object tree panel: fills the template drop-down when the panel is shown and
// stores the chosen template in the application settings (TN); the search button finds an object
// in the type-ahead search dialog and shows it in the tree.

#include "CObserver.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"

class inVORNUITreeViewPanelObserver : public CObserver {
public:
    using CObserver::CObserver;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

private:
    inVORNDropDownListWidget templates{kinVORNObjectTreeTemplatesWidgetID};
    inVORNStructureTreeWidget tree{kinVORNObjectTreeWidgetID};
    inVORNWidget search{kinVORNObjectTreeSearchWidgetID};
};
