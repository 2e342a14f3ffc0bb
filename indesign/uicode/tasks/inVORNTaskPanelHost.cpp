// What the task helpers need of the plug-in: the task panel's selection and refresh, and the task
// detail dialog, after which the front document is saved to the server when the dialog asked for it.
#include "IActiveContext.h"
#include "IDocument.h"
#include "IPanelControlData.h"
#include "IPanelMgr.h"
#include "IinVORNLogicDocCmd.h"
#include "HostSession.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIUtils.h"

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

const char* taskDialogTitleKey(TaskUtils::DetailMode mode) {
    switch (mode) {
        case TaskUtils::kAcceptMode: return "0xa7b00kinVORNUITaskPanelAcceptTaskKey";
        case TaskUtils::kReturnMode: return "0xa7b00kinVORNUITaskPanelReturnTaskKey";
        case TaskUtils::kCompleteMode: return "0xa7b00kinVORNUITaskPanelTaskCompletedKey";
        default: return "0xa7b00kinVORNUITDDialogTitleKey";
    }
}

// The task panel's root; null without a panel manager or the panel.
IControlView* taskPanelRoot() {
    InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
    return panelMgr ? panelMgr->GetPanelFromWidgetID(kinVORNTaskPanelWidgetID) : nullptr;
}

// Saves the front document to the server as the confirmed dialog's save settings say, once: the
// settings are consumed whatever the outcome. True when nothing was asked for or the save succeeded.
bool saveTaskRequestedDocument() {
    dtpSaveDocToDBWidgetSupport::SaveSettings& settings = dtpSaveDocToDBWidgetSupport::saveSettings();
    if (!settings.requested) return true;
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(inVORNUIUtils::queryDocCommand());
    bool saved = false;
    if (DTP_ASSERT(document) && DTP_ASSERT(docVORNCmd)) {
        settings.documentData = docVORNCmd->getVORNDocData();
        saved = inVORNSaveDocToDBWidgetSupport::performDTPSave(document);
    }
    settings.requested = false;
    DTP_LOG_IF_FALSE(saved, "The document was not saved to the server: the task is not completed\n");
    return saved;
}

class inVORNTaskPanelHost : public TaskUtils::Host {
public:
    std::optional<dtpIntPath> selectedTaskNode() override {
        InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
        if (!panelMgr || !panelMgr->IsPanelWithWidgetIDShown(kinVORNTaskPanelWidgetID)) return std::nullopt;
        InterfacePtr<IPanelControlData> panel(taskPanelRoot(), IID_IPANELCONTROLDATA);
        inVORNTreeViewWidget tree(kinVORNTaskPanelTreeWidgetID);
        tree.activate(inVORNPanelControlDataAdaptor(panel.get()));
        NodeIDList selected;
        tree.getSelectedNodes(selected);
        if (selected.empty()) return std::nullopt;
        inVORNUIIntNodePtr node(selected.front());
        if (!node || node->getTreeType() != kinVORNTaskTreeType) return std::nullopt;
        return node->getPath();
    }
    void updatePanel() override {
        InterfacePtr<IPanelControlData> panel(taskPanelRoot(), IID_IPANELCONTROLDATA);
        if (!panel) return;
        inVORNPanelControlDataAdaptor adaptor(panel.get());
        inVORNTextWidget count(kinVORNTaskPanelCountWidgetID);
        count.activate(adaptor);
        count.setString(TaskUtils::getPanelCountText(), false);
        inVORNTreeViewWidget tree(kinVORNTaskPanelTreeWidgetID);
        tree.activate(adaptor);
        tree.changeRoot(true);
        if (inVORNRecordAccess::getVORNAppDataHolder().STFCP) tree.fullyExpandTree();
    }
    bool runDetailsDialog(TaskUtils::DetailMode mode) override {
        if (!inVORNUIUtils::showDialogTitled(kinVORNUITaskDetailDialogView, true, taskDialogTitleKey(mode))) return false;
        // A confirmed complete whose save failed is no confirmation: the task stays with the user.
        return TaskUtils::getDialogResult() && saveTaskRequestedDocument();
    }
};

struct TaskPanelInstallation {
    TaskPanelInstallation() {
        static inVORNTaskPanelHost host;
        TaskUtils::installHost(&host);
    }
};
const TaskPanelInstallation kTaskPanelInstallation;

}  // namespace
