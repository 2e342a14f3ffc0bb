// The update options dialog's controller.
#include "inVORNUIUpdateDialogController.h"

#include "IDocumentLayer.h"
#include "ILayerList.h"
#include "PlugInRegistration.h"
#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIUpdateID.h"

#include <string>

namespace {

// Lets the user pick what an update covers and leaves the answer in the attribute tree controller,
// a single shared object. Opening the dialog checks the document's layers, binds the widgets to
// the panel, shows the counts and marks the options as not accepted. The ticks live in the shared
// controller, where the dialog's observer changes them too. OK gathers ticks and boxes into the
// options, and closing releases the tree either way.
constexpr char kNumSelectedKey[] = "0xa7b00kinVORNUIDBUNumSelectedTextKey";
constexpr char kLayerLockedKey[] = "0xa7a00kVORNLayerIsLocked";

// False when the front document's layers cannot be read; an alert says so at the first locked
// layer (both locked and a user's layer).
bool checkLayers() {
    IDataBase* db = inVORNRecordAccess::frontDocument().GetDataBase();
    // Without a document database there are no layers to look at, which does not count as a
    // failure.
    if (!db) return true;
    InterfacePtr<ILayerList> layerList(db, db->GetRootUID(), IID_ILAYERLIST);
    if (!layerList) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "layerList");
        return false;
    }
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> docLayer(db, layerList->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (!docLayer) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "docLayer");
            return false;
        }
        if (docLayer->IsLocked() && docLayer->IsUserLayer()) {
            DTP_ERROR_ALERT(kLayerLockedKey, false);
            // One alert is enough, however many layers are locked. The function still returns
            // true, so a locked layer warns the user but does not keep the dialog from being set
            // up.
            break;
        }
    }
    return true;
}

}  // namespace

inVORNUIUpdateDialogController::inVORNUIUpdateDialogController(Boss* boss)
    : CDialogController(boss),
      tree_(kinVORNUDAttributeTreeWidgetID),
      forced_(kinVORNUDForcedWidgetID),
      templateSection_(kinVORNUDTemplateSectionWidgetID),
      repeatArea_(kinVORNUDRepeatAreaWidgetID),
      tableContent_(kinVORNUDTableContentWidgetID),
      all_(kinVORNUDAllWidgetID),
      objectFilter_(kinVORNUDObjectFilterWidgetID),
      summary_(kinVORNUDSummaryWidgetID) {}

void inVORNUIUpdateDialogController::InitializeDialogFields(IActiveContext*) {
    if (!checkLayers()) return;
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    tree_.activate(adaptor);
    tree_.changeRoot(true);
    tree_.createViewAdaptor();
    for (inVORNWidget* box : {static_cast<inVORNWidget*>(&forced_), static_cast<inVORNWidget*>(&templateSection_),
                              static_cast<inVORNWidget*>(&repeatArea_), static_cast<inVORNWidget*>(&tableContent_),
                              static_cast<inVORNWidget*>(&all_), static_cast<inVORNWidget*>(&objectFilter_),
                              static_cast<inVORNWidget*>(&summary_)})
        box->activate(adaptor);
    updateSelectionSummary();
    setTableAttributes(tableContent_.isChecked());
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    tree.resetState();
    // Only ApplyDialogFields can set this to true again, so after Cancel the options stay
    // unaccepted and no update runs.
    tree.checkedSelection.accepted = false;
}

void inVORNUIUpdateDialogController::setTableAttributes(int32_t state) {
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    tree.setSubtreeState(tree.getRootPath().child(dtpAttrTreeController::kTableAttributes), state);
}

void inVORNUIUpdateDialogController::updateSelectionSummary() {
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    const dtpIntPath root = tree.getRootPath();
    const int32_t total = tree.countLeaves(root);
    const int32_t checked = tree.countChecked(root);
    // With 12 leaves, 12 checked ones tick the box, 5 make it mixed and 0 clear it. The summary
    // for 5 then begins with "5 / 12 ", its last space parting the numbers from the translated
    // text.
    all_.setState(checked == total ? ITriStateControlData::kSelected
                  : checked > 0    ? ITriStateControlData::kUnknown
                                   : ITriStateControlData::kUnselected,
                  false);
    summary_.setString(dtpVORNStringUtils::fromUTF8(std::to_string(checked) + " / " + std::to_string(total) + " ") +
                           inVORNRecordAccess::translateStringKey(kNumSelectedKey),
                       false);
}

bool inVORNUIUpdateDialogController::coversAnything(const dtpUpdateOptions& options) {
    return options.allAttr || options.allAsset || options.allTable || !options.attributes.empty() ||
           !options.assets.empty() || !options.tables.empty() || options.templateSection || options.repeatArea ||
           options.attribGroup;
}

void inVORNUIUpdateDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    // The reset has to come first: the lists of attributes, assets and tables are not filled here
    // but taken from the controller, and the box switches are then written on top.
    tree.resetState();
    dtpUpdateOptions& options = tree.checkedSelection;
    options.forced = forced_.isChecked();
    options.templateSection = templateSection_.isChecked();
    options.repeatArea = repeatArea_.isChecked();
    options.tryTableContent = tableContent_.isChecked();
    // The object filter box feeds the option named attribGroup. The acceptance test after it must
    // stay last, because it reads the switches just set.
    options.attribGroup = objectFilter_.isChecked();
    options.accepted = coversAnything(options);
}

void inVORNUIUpdateDialogController::closingDialog() {
    // Undoes the activate and createViewAdaptor calls of InitializeDialogFields. The dialog
    // observer calls this from its AutoDetach.
    tree_.deactivate();
    tree_.deleteViewAdaptor();
}

CREATE_PMINTERFACE(inVORNUIUpdateDialogController, kinVORNUIUpdateDialogControllerImpl);
