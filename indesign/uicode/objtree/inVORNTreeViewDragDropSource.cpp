// The object tree's drag source.
#include "inVORNTreeViewDragDropSource.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "IinVORNAssetOptions.h"
#include "IinVORNUIStructureTreeOptions.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpTreeController.h"
#include "dtpTreeModel.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNDragSourceSteps.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIUtils.h"

// Decides whether the tree's selection may be dragged and, when a drag begins, turns that
// selection into one place request. Both steps take the selected node IDs from the tree's
// controller and use the paths they carry into the shared tree model. The request is filled in
// order: the facade's initial data, the panel's asset size, the application's place options, then
// the selected nodes, after which the drag is closed with its handler.
bool inVORNTreeViewDragDropSource::WillDrag() const {
    InterfacePtr<ITreeViewController> treeController(inVORNDragSourceSteps::queryTreeController(this));
    if (!treeController) return false;
    InterfacePtr<IinVORNUIStructureTreeOptions> treeData(treeController, IID_IINVORNUISTRUCTURETREEOPTIONS);
    if (!DTP_ASSERT(treeData)) return false;
    if (!treeData->getAllowDrag()) return false;
    if (!inVORNUIUtils::isRestrictedProduct()) return true;
    // With nothing selected the loop below finds no objection and the drag is allowed; the empty
    // selection is then dealt with when the content is added.
    NodeIDList selected;
    treeController->GetSelectedItems(selected);
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    for (const NodeID& node : selected) {
        const inVORNUIIntNodePtr nodeID(node);
        if (!DTP_ASSERT(nodeID)) return false;
        // One object or one outdated path rules out the whole drag: three attributes and one
        // object give false. The path is checked first so that getNode is asked only for a node
        // the model has.
        if (!model.isValid(nodeID->getPath()) || model.getNode(nodeID->getPath()).kind == dtpTreeModel::Node::kObject)
            return false;
    }
    return true;
}

bool inVORNTreeViewDragDropSource::DoAddDragContent(IDragDropController* controller) {
    InterfacePtr<IDataExchangeHandler> handler;
    InterfacePtr<ITreeViewController> treeController;
    NodeIDList selected;
    if (!inVORNDragSourceSteps::openTreeDrag(this, controller, handler, treeController, selected)) return false;
    // An empty selection closes the drag without a handler, so no place data is prepared.
    if (selected.empty()) return inVORNDragSourceSteps::closeDrag(controller, nullptr);

    // The asset options sit in the bottom area, outside the tree widget, so the search starts from
    // the root panel.
    InterfacePtr<IPanelControlData> rootPanel(inVORNDragSourceSteps::getRootPanelControlData(this));
    if (!DTP_ASSERT(rootPanel)) return false;
    IControlView* assetOptionsWidget =
        rootPanel->FindWidget(kinVORNObjectTreeAssetOptionsWidgetID, IPanelControlData::kMaxFindDepth);
    if (!DTP_ASSERT(assetOptionsWidget)) return false;
    InterfacePtr<IinVORNAssetOptions> assetOptions(assetOptionsWidget, IID_IINVORNASSETOPTIONS);
    if (!DTP_ASSERT(assetOptions)) return false;
    dtpPlaceData* placeData = inVORNDragSourceSteps::placeDataOf(handler.get());
    if (!placeData) return false;

    // Comes before the other settings so that the values assigned below stand, whatever it filled
    // in.
    getUIDBFacade().initPlaceData(*placeData);
    placeData->assetSizeOption = assetOptions->getAssetSizeOption();
    placeData->assetSizeValue = assetOptions->getAssetSizeValue();
    applyAppPlaceOptions(*placeData);
    const dtpTreeController& tree = dtpTreeController::getInstance();
    for (const NodeID& node : selected) tree.addNodeToPlaceData(*placeData, inVORNUIIntNodePtr(node)->getPath());
    return inVORNDragSourceSteps::closeDrag(controller, handler.get());
}

// Asks for the settings on each call and keeps no copy, and overwrites these fields in the given
// request.
void inVORNTreeViewDragDropSource::applyAppPlaceOptions(dtpPlaceData& placeData) {
    const dtpVORNAppDataHolder& settings = inVORNRecordAccess::getVORNAppDataHolder();
    placeData.setMountSource(settings.TN, 1);
    placeData.setPlaceOptions(settings.SC, settings.GP, settings.FS, settings.MG);
    placeData.placeCount = settings.MDCC;
}

CREATE_PMINTERFACE(inVORNTreeViewDragDropSource, kinVORNTreeViewDragDropSourceImpl);
