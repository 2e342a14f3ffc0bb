#pragma once
// The controller of the update / write-back dialog (view 3200), opened on the front document with
// its write-back flag in the dialog's boolean data. Opening loads the document's differences with
// the server into the update model once, inside an abortable command sequence that takes every
// layer and tool change made while the dialog is open (all rolled back when it closes). OK either
// has the logic plug-in apply the checked updates (frames on layers that may not be updated left
// out, logged) or writes the checked values back and shows the write results (view 4310); Cancel
// sends an empty update, which changes nothing.

#include "CDialogController.h"
#include "dtpFrameUpdateData.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNWorkspaceDropDownWidget.h"

#include <memory>

class IinVORNLogicDocCmd;
class inVORNBaseCommandSequence;
class inVORNPanelControlDataAdaptor;

class inVORNUIDBUpdateDialogController : public CDialogController {
public:
    explicit inVORNUIDBUpdateDialogController(Boss* boss);
    ~inVORNUIDBUpdateDialogController() override;
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;

    // The select-all box (set without a change message) and the count text from the model's
    // checked and total entries and object-list items.
    virtual void updateSelectionCount();
    // The update tree above the object-list tree (when shown) in the room above the select-all box.
    static void layOutTrees(const inVORNPanelControlDataAdaptor& dialog);

private:
    void activateWidgets();
    // The first frame on a layer that may not be updated: the error alert, once.
    static void checkLayers(IinVORNLogicDocCmd& docCmd, const dtpFrameUpdateDataMap& records);

    inVORNTreeViewWidget updateTree, objectListTree;
    inVORNDropDownListWidget grouping;
    inVORNWorkspaceDropDownWidget workspace;
    inVORNWidget writeBackNote;
    inVORNCheckBoxWidget showObjectList, filter, selectAll, inherited;
    inVORNTextWidget count;
    bool writeBack = false;
    std::unique_ptr<inVORNBaseCommandSequence> sequence;
};
