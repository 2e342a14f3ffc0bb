// The update / write-back dialog's controller.
#include "inVORNUIDBUpdateDialogController.h"

#include "IBoolData.h"
#include "ITriStateControlData.h"
#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpDBUpdateModel.h"
#include "dtpLog.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNStringUtils.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIUtils.h"

namespace {

// The trees' room ends this far above the select-all box.
constexpr double kDBUTreesGap = 5.0;

// The layer name of each page item of the map, as the logic plug-in names it.
std::u16string dbuLayerOf(IinVORNLogicDocCmd& docCmd, const dtpPageItemIDData& pageItem) {
    // The map's key is turned into a UIDRef here, so checkLayers and ApplyDialogFields test the
    // same name for the same frame.
    return docCmd.getLayerName(toUIDRef(pageItem));
}

}  // namespace

inVORNUIDBUpdateDialogController::inVORNUIDBUpdateDialogController(Boss* boss)
    : CDialogController(boss),
      updateTree(kinVORNDBUTreeWidgetID),
      objectListTree(kinVORNDBUObjectListTreeWidgetID),
      grouping(kinVORNDBUGroupingWidgetID),
      workspace(kinVORNDBUWorkspaceWidgetID, u" "),
      writeBackNote(kinVORNDBUWriteBackNoteWidgetID),
      showObjectList(kinVORNDBUShowObjectListWidgetID),
      filter(kinVORNDBUFilterWidgetID),
      selectAll(kinVORNDBUSelectAllWidgetID),
      inherited(kinVORNDBUInheritedWidgetID),
      count(kinVORNDBUCountWidgetID) {}

// Defined here, not in the header, because the unique_ptr member needs the complete
// inVORNBaseCommandSequence type to destroy it, and the header only declares that class.
inVORNUIDBUpdateDialogController::~inVORNUIDBUpdateDialogController() = default;

// The workspace list is left out on purpose: activating it builds its list from the server, so
// InitializeDialogFields does that itself and only for a write-back.
void inVORNUIDBUpdateDialogController::activateWidgets() {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{&updateTree, &objectListTree, &grouping, &writeBackNote,
                                                                     &showObjectList, &filter, &selectAll, &inherited, &count})
        widget->activate(adaptor);
}

// Static and working on its own widget wrappers, so that the panel's Resize and the observer can
// call it with just an adaptor, without reaching the controller's members.
void inVORNUIDBUpdateDialogController::layOutTrees(const inVORNPanelControlDataAdaptor& dialog) {
    inVORNWidget updates(kinVORNDBUTreeWidgetID), objectList(kinVORNDBUObjectListTreeWidgetID),
        box(kinVORNDBUSelectAllWidgetID);
    for (inVORNWidget* widget : {&updates, &objectList, &box}) widget->activate(dialog);
    const double bottom = box.getTop() - kDBUTreesGap;
    // Half of the room, measured from the update tree's top. With that top at 40 and the box's top
    // at 305, bottom is 300 and middle is (300 - 40) * 0.5 + 40 = 170.
    const double middle = (bottom - updates.getTop()) * 0.5 + updates.getTop();
    // Read from the widget, so callers must set the object list's visibility before they call this
    // method.
    const bool split = objectList.isVisible();
    updates.setBottom(split ? middle : bottom);
    // Moved before its bottom is set, so the last call fixes the lower edge whatever the move did
    // to it. This also happens while the tree is hidden.
    objectList.moveToY(middle);
    objectList.setBottom(bottom);
}

void inVORNUIDBUpdateDialogController::checkLayers(IinVORNLogicDocCmd& docCmd, const dtpFrameUpdateDataMap& records) {
    // Stops at the first refused layer, so many such frames raise one alert. The records are not
    // changed; ApplyDialogFields drops the refused ones later.
    for (const auto& record : records)
        if (!dtpUIDTPAdaptor::canUpdateLayer(dbuLayerOf(docCmd, record.first))) {
            DTP_ERROR_ALERT("0xa7a00kVORNLayerIsLocked", false);
            return;
        }
}

void inVORNUIDBUpdateDialogController::InitializeDialogFields(IActiveContext*) {
    InterfacePtr<IBoolData> flag(this, IID_IBOOLDATA);
    // Without the flag interface the dialog opens in update mode.
    writeBack = flag && flag->GetBool();
    sequence.reset();  // a sequence still held is aborted first
    // The reset above cannot be folded into this assignment: make_unique would start the new
    // sequence before the old one was destroyed.
    sequence = std::make_unique<inVORNBaseCommandSequence>(PMString("0xa7b00kinVORNUIDBUDialogTitleKey"), true);
    activateWidgets();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    workspace.setVisible(false);
    if (writeBack) {
        // Set before activate, which builds the list, so that the setting is in force when the
        // entries are made.
        workspace.setHideTerminated(true);
        workspace.activate(adaptor);  // builds the list: " " first, then the server's workspaces
        workspace.select(0, false);
    }
    workspace.setVisible(writeBack);
    writeBackNote.setVisible(writeBack);
    showObjectList.setVisible(!writeBack);
    filter.setVisible(!writeBack);
    inherited.setVisible(writeBack);
    // The object list belongs to update mode only, and there follows its check box. This has to
    // precede layOutTrees, which splits the room by this visibility.
    objectListTree.setVisible(!writeBack && showObjectList.isChecked());
    layOutTrees(adaptor);
    dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    grouping.select(model.getGrouping(), false);

    InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand());
    // Leaving here keeps the model's earlier data and does not refresh the trees or the count.
    if (!DTP_ASSERT(docCmd)) return;
    const dtpFrameUpdateDataMap records = docCmd->getDocumentUpdateData(writeBack);
    if (writeBack) {
        model.loadWriteBackData(records);
    } else {
        // Only warns: the records are loaded whether or not a layer was refused.
        checkLayers(*docCmd, records);
        model.loadUpdateData(records);
    }
    // The trees and the count read the model, so they are refreshed only after it is loaded.
    updateTree.changeRoot(true);
    objectListTree.changeRoot(true);
    updateSelectionCount();
}

void inVORNUIDBUpdateDialogController::updateSelectionCount() {
    const dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    // Both trees count together: 2 of 6 entries and 1 of 4 object-list items give total 10 and
    // checked 3, so the box shows the mixed state and the text starts with "3 / 10". When nothing
    // is listed, 0 equals 0 and the box is set to selected.
    const int32_t total = model.countEntries() + model.objectListCountItems();
    const int32_t checked = model.countCheckedEntries() + model.objectListCountChecked();
    selectAll.setState(checked == total ? ITriStateControlData::kSelected
                       : checked > 0    ? ITriStateControlData::kUnknown
                                        : ITriStateControlData::kUnselected,
                       false);
    count.setString(dtpVORNStringUtils::toString(checked, false) + u" / " + dtpVORNStringUtils::toString(total, false) +
                        u" " + inVORNRecordAccess::translateStringKey("0xa7b00kinVORNUIDBUNumSelectedTextKey"),
                    false);
}

void inVORNUIDBUpdateDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    // Has to come before the update or write-back below, so that their changes are not made inside
    // the sequence being rolled back.
    sequence.reset();  // never ended: every layer shown or hidden while browsing comes back
    dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    if (writeBack) {
        model.writeBackObjects(workspace.getSelectedWorkspaceID(), inherited.isChecked());
        inVORNUIUtils::showDialog(kinVORNUIMWRDialogView, true);
    } else if (InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand()); DTP_ASSERT(docCmd)) {
        // A local map, so erasing from it below takes nothing away from the model.
        dtpFrameUpdateDataMap records = model.collectCheckedUpdateData(filter.isChecked());
        // Frames on layers that may not be updated stay listed, but are not sent.
        for (auto record = records.begin(); record != records.end();) {
            const std::u16string layer = dbuLayerOf(*docCmd, record->first);
            if (dtpUIDTPAdaptor::canUpdateLayer(layer)) {
                ++record;
                continue;
            }
            DTP_LOG(dtpLog::kWarning, "Not updated: frame %ls on layer \"%ls\", which may not be updated\n",
                    record->first.getUIDString().c_str(), layer.c_str());
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns;
            // only the branch that keeps a record increments.
            record = records.erase(record);
        }
        // Sent even if every record was dropped; the map is then empty, just as in UserCancelled.
        docCmd->databaseUpdate(records);
    }
    // Comes last because the write-back above still reads the selected workspace from this widget.
    workspace.deactivate();
}

// Rolls the sequence back before the empty update is sent, the same order as on OK. Both modes
// take this path, so a cancelled write-back sends the empty update too.
void inVORNUIDBUpdateDialogController::UserCancelled() {
    workspace.deactivate();
    sequence.reset();
    InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(docCmd)) return;
    docCmd->databaseUpdate({});
}

CREATE_PMINTERFACE(inVORNUIDBUpdateDialogController, kinVORNUIDBUpdateDialogControllerImpl);
