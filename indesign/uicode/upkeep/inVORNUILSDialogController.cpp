// The line styles dialog's controller.
#include "inVORNUILSDialogController.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "PlugInRegistration.h"
#include "dtpLineStyleEditor.h"
#include "dtpLog.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUILSTreeViewNodeObserver.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIUtils.h"
#include "inVORNUIUpkeepID.h"

#include <iterator>

namespace {

// The map's four numbers in the order of their fields.
double* mapValue(dtpLineStyleMap& map, size_t index) {
    // The index must be 0 to 3, and this order must match kinVORNLSMapValueWidgetIDs: index 2, for
    // example, ties the third field to topInset. The pointer leads into the map passed in, so
    // writing through it changes that map.
    double* const values[] = {&map.leftInset, &map.rightInset, &map.topInset, &map.bottomInset};
    return values[index];
}

}  // namespace

// Refills the shared editor from the document at each opening, which also discards whatever a
// cancelled session left in it. Styles and colour names must be set before initTree, since the
// rows are filled from the editor.
void inVORNUILSDialogController::InitializeDialogFields(IActiveContext*) {
    dtpLineStyleEditor& editor = dtpLineStyleEditor::getInstance();
    editor.replaceLineStyles(inVORNUIUtils::getVORNDocDataHolder().lineStyles);
    editor.setColourNames(inVORNUIUpkeepWidgets::hostColourNames());
    initTree();
    showMapValues();
}

void inVORNUILSDialogController::showMapValues() {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    dtpLineStyleMap& map = dtpLineStyleEditor::getInstance().getMap();
    for (size_t i = 0; i < std::size(kinVORNLSMapValueWidgetIDs); ++i)
        if (IControlView* field = panel->FindWidget(kinVORNLSMapValueWidgetIDs[i]))
            inVORNUIUpkeepWidgets::showNumber(field, *mapValue(map, i));
}

WidgetID inVORNUILSDialogController::ValidateDialogFields(IActiveContext*) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    return inVORNUIUpkeepWidgets::refuseNonNumber(panel.get(), kinVORNLSMapValueWidgetIDs);
}

// Writes the typed numbers straight into the editor's map, then stores that map. The host
// validates before it applies, so text that is no number has been refused by then.
void inVORNUILSDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    dtpLineStyleMap& map = dtpLineStyleEditor::getInstance().getMap();
    for (size_t i = 0; i < std::size(kinVORNLSMapValueWidgetIDs); ++i)
        if (IControlView* field = panel->FindWidget(kinVORNLSMapValueWidgetIDs[i]))
            inVORNUIUpkeepWidgets::readTypedNumber(field, *mapValue(map, i));
    // The record is read afresh and only its line styles are replaced, so the document's other
    // data is written back as it stands.
    dtpVORNDocDataHolder record = inVORNUIUtils::getVORNDocDataHolder();
    record.lineStyles = map;
    if (!inVORNUIUtils::setVORNDocData(record)) DTP_ERROR_ALERT("0xa7b00kinVORNLineStylesNotStoredKey", false);
}

int32_t inVORNUILSDialogController::getNumRows() const { return dtpLineStyleEditor::getInstance().getStyleCount(); }

bool inVORNUILSDialogController::applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    // Only nodes one level deep are styles: path {2} shows the style at index 2. Others are
    // accepted and left unfilled.
    if (!DTP_ASSERT(nodeID)) return false;
    // A row's widget is used again for other styles as the list changes: it is filled each time.
    if (nodeID->getPath().size() == 1) inVORNUILSTreeViewNodeObserver::showStyle(rowWidget, nodeID->getPath()[0]);
    return true;
}

void inVORNUILSDialogController::initTree() {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNLSListWidgetID);
    list.activate(adaptor);
    if (!DTP_ASSERT(list.isActive())) return;
    list.changeRoot(true);
}

// Overwrites numbers typed but not yet applied, as they belong to the replaced map. After a new
// style the observer calls initTree alone, which leaves those fields untouched.
void inVORNUILSDialogController::replaceLineStyles(const dtpLineStyleMap& map) {
    dtpLineStyleEditor::getInstance().replaceLineStyles(map);
    initTree();
    showMapValues();
}

CREATE_PMINTERFACE(inVORNUILSDialogController, kinVORNUILSDialogControllerImpl);
