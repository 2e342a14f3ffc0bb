// The object tree's selection and its preview.
#include "inVORNTreeViewObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "ISysFileData.h"
#include "ITreeViewController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "IinVORNUIStructureTreeOptions.h"
#include "PlugInRegistration.h"
#include "dtpTreeController.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNStringConversions.h"
#include "inVORNTextWidget.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIIntNodeID.h"

#include <fstream>

// Keeps the widgets around the tree in step with its selection. Attaching refreshes the tree where
// that is wanted, subscribes to the tree controller's messages and shows the current selection
// once; after that, each selection message leads to handleSelectionChanged, which chooses between
// the preview image and the value text. The panel adaptor finds the surrounding widgets by
// climbing from the tree itself, so the same observer also works in a dialog that lacks some of
// them.
MyPanelControlDataAdaptor::MyPanelControlDataAdaptor(const IPMUnknown* tree) {
    InterfacePtr<IWidgetParent> panelParent(tree, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(panelParent)) return;
    // The tree's direct parent is only the tree area. Searching upwards from that area finds the
    // panel that holds the bottom area too, where the preview and the values text are.
    InterfacePtr<IWidgetParent> widgetParent(panelParent->GetParent(), IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return;
    panel_.reset(static_cast<IPanelControlData*>(widgetParent->QueryParentFor(IID_IPANELCONTROLDATA)));
}

void inVORNTreeViewObserver::AutoAttach() {
    InterfacePtr<IinVORNUIStructureTreeOptions> treeOptions(this, IID_IINVORNUISTRUCTURETREEOPTIONS);
    if (!DTP_ASSERT(treeOptions)) return;
    // Without a refresh, the controller instance is merely obtained and its result dropped, so the
    // tree keeps what it shows.
    if (dtpUIDBInterface::isConnected() && !treeOptions->getNoRefreshOnAttach())
        dtpVORNTreeViewUtils::refreshTreePanel();
    else
        dtpTreeController::getInstance();
    InterfacePtr<ISubject> subj(this, IID_ISUBJECT);
    if (!DTP_ASSERT(subj)) return;
    // Attached after the refresh, so selection messages sent during the rebuild do not arrive
    // through this attachment; the direct call below shows the resulting selection once.
    subj->AttachObserver(ISubject::kRegularAttachment, this, IID_ITREEVIEWCONTROLLER);
    handleSelectionChanged();
}

void inVORNTreeViewObserver::AutoDetach() {
    InterfacePtr<ISubject> subj(this, IID_ISUBJECT);
    // Attachment kind and protocol must be the ones used in AutoAttach, or the subscription would
    // remain.
    if (DTP_ASSERT(subj)) subj->DetachObserver(ISubject::kRegularAttachment, this, IID_ITREEVIEWCONTROLLER);
}

void inVORNTreeViewObserver::Update(ClassID change, ISubject*, PMIID, void*) {
    if (change == kTreeSelectionChangedMessage) handleSelectionChanged();
}

void inVORNTreeViewObserver::handleSelectionChanged() {
    InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
    if (!DTP_ASSERT(controller)) return;
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    // Has to live to the end of the method, because the plain panel pointer and the widgets found
    // below come from it.
    const MyPanelControlDataAdaptor around(this);
    IPanelControlData* panel = around.getPanelControlData();
    // The preview and the values text are the object tree panel's: the same tree in the
    // save-to-server dialog has neither, and shows no preview.
    IControlView* image = panel ? panel->FindWidget(kinVORNObjectTreePreviewWidgetID) : nullptr;
    inVORNTextWidget values(kinVORNObjectTreeValuesWidgetID);
    // Left inactive where the panel has no such widget; isActive() then tells the code below that
    // no text can be shown.
    if (panel && panel->FindWidget(kinVORNObjectTreeValuesWidgetID)) values.activate(around);
    InterfacePtr<IPanelControlData> treePanel = dtpVORNTreeViewUtils::queryPanelData();
    IControlView* assetOptions = treePanel ? treePanel->FindWidget(kinVORNObjectTreeAssetOptionsWidgetID) : nullptr;

    bool textMode = false;
    std::u16string content;
    // With no node or several nodes selected, the content stays empty and text mode off, so an
    // earlier preview is cleared instead of going stale.
    if (selected.size() == 1 && (image || values.isActive())) {
        inVORNUIIntNodePtr nodeID(selected.front());
        if (!DTP_ASSERT(nodeID)) return;
        const dtpTreeModel& model = dtpTreeModel::getInstance();
        const dtpIntPath& path = nodeID->getPath();
        // The value -1 stands for a path the model no longer has; it matches no kind below, so the
        // preview is cleared.
        const int32_t kind = model.isValid(path) ? model.getNode(path).kind : -1;
        if (kind == dtpTreeModel::Node::kObject || kind == dtpTreeModel::Node::kAsset) {
            content = dtpTreeController::getInstance().getPreviewPath(path);
        } else if (kind == dtpTreeModel::Node::kAttribute) {
            textMode = true;
            content = model.getNode(path).text;
        }
    }
    // Text and image share the same space, so the preview and the asset options give way while a
    // value is shown.
    if (image) image->Show(!textMode);
    if (assetOptions) assetOptions->Show(!textMode);
    values.setVisible(textMode);
    if (textMode)
        values.setString(content, false);
    else if (image)
        doPreview(image, content);
    // The rows redraw for the placed look of the new selection; the opened nodes stay open.
    InterfacePtr<ITreeViewMgr> treeViewMgr(this, IID_ITREEVIEWMGR);
    // The redraw is needed only while the document filter is on, and starts at the root to reach
    // the rows below it.
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(this, IID_ITREEVIEWHIERARCHYADAPTER);
    if (dtpTreeModel::getInstance().documentFilter() && treeViewMgr && hierAdaptor)
        treeViewMgr->NodeChanged(hierAdaptor->GetRootNode(), true);
}

void inVORNTreeViewObserver::doPreview(IControlView* imageWidget, const std::u16string& path) {
    InterfacePtr<ISysFileData> sysFileData(imageWidget, IID_ISYSFILEDATA);
    if (!DTP_ASSERT(sysFileData)) return;
    // Opening the file is the test for a readable image; the temporary stream closes again with
    // this statement. An empty path is not tried at all.
    const bool readable = !path.empty() && std::ifstream(dtpVORNStringUtils::toUTF8(path), std::ios::binary).is_open();
    sysFileData->Set(readable ? toPMString(path) : PMString());
    // Runs for an empty file name too, so that the old image disappears from the screen.
    imageWidget->Invalidate();
}

CREATE_PMINTERFACE(inVORNTreeViewObserver, kinVORNTreeViewObserverImpl);
