// The task detail dialog's controller.
#include "inVORNUITaskDetailDialogController.h"

#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTreeModel.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUITaskDetailDialogControlView.h"
#include "inVORNUIUtils.h"
#include "inVORNUITasksID.h"

namespace {

using TaskUtils = dtpVORNTaskPanelUtils;

std::u16string taskDetailText(const char* key) { return inVORNRecordAccess::translateStringKey(key); }

// The dialog's context, else the session's (the stand-in opens dialogs without one).
IDocument* taskDialogDocument(IActiveContext* context) {
    InterfacePtr<IActiveContext> sessionContext(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    IActiveContext* active = context ? context : sessionContext.get();
    return active ? active->GetContextDocument() : nullptr;
}

}  // namespace

// Connects the member widgets to the panel of this dialog. InitializeDialogFields and
// ApplyDialogFields both call it before they use a widget.
void inVORNUITaskDetailDialogController::bind() {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{
             &taskText_, &processText_, &okButton_, &cancelButton_, &firstOption_, &secondOption_, &folderTree_,
             &saveKind_, &variables_, &commentLabel_, &comment_})
        widget->activate(adaptor);
}

// Prepares the dialog for the current task and mode. The save settings are reset first, so that
// those of an earlier dialog do not carry over when this one ends without recording its own.
void inVORNUITaskDetailDialogController::InitializeDialogFields(IActiveContext* context) {
    dtpSaveDocToDBWidgetSupport::resetSaveSettings();
    bind();
    support_.makeCurrent();
    const dtpTaskInfo& task = TaskUtils::getCurrentTask();
    taskText_.setString(TaskUtils::getTaskText(task), false);
    processText_.setString(TaskUtils::getProcessText(task), false);
    // Everything that depends on the mode is hidden here, so each setup method only has to show
    // what its mode needs; return mode, for instance, brings back just the two buttons.
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{
             &okButton_, &cancelButton_, &firstOption_, &secondOption_, &folderTree_, &saveKind_, &commentLabel_,
             &comment_})
        widget->hide();
    switch (TaskUtils::getDialogMode()) {
        case TaskUtils::kAcceptMode: setupAccept(); break;
        case TaskUtils::kReturnMode: setupReturn(); break;
        case TaskUtils::kCompleteMode: setupComplete(context); break;
        default: setupDetails(); break;
    }
    // The layout has to follow the mode's setup, because it splits the dialog only if the folder
    // tree is visible by then.
    inVORNUITaskDetailDialogControlView::layOutColumns(DialogControllerIPanelControlDataAdaptor(this));
    variables_.changeRoot(true);
}

void inVORNUITaskDetailDialogController::showButtons(const char* okKey) {
    okButton_.setString(taskDetailText(okKey), false);
    cancelButton_.setString(u"Cancel", false);
    okButton_.show();
    cancelButton_.show();
}

// Each option starts ticked exactly when it can be carried out. One that cannot is both disabled
// and unticked, which matters because ApplyDialogFields looks only at the tick.
void inVORNUITaskDetailDialogController::setupAccept() {
    showButtons("0xa7b00kinVORNUITDAcceptKey");
    const dtpTaskInfo& task = TaskUtils::getCurrentTask();
    const bool openable = TaskUtils::canOpenDocument(task);
    firstOption_.setString(taskDetailText("0xa7b00kinVORNUITDOpenDocKey"), false);
    firstOption_.show();
    firstOption_.setEnabled(openable);
    firstOption_.setChecked(openable, false);
    const bool linked = TaskUtils::hasLink(task);
    secondOption_.setString(taskDetailText("0xa7b00kinVORNUITDGotoInPubViewKey"), false);
    secondOption_.show();
    secondOption_.setEnabled(linked);
    secondOption_.setChecked(linked, false);
}

void inVORNUITaskDetailDialogController::setupReturn() { showButtons("0xa7b00kinVORNUITDReturnKey"); }

// Shows the right column and offers saving if there is a document. The support object gets the
// document before its choice and target are initialised, and the options are set last because they
// depend on both the document and the save kind.
void inVORNUITaskDetailDialogController::setupComplete(IActiveContext* context) {
    showButtons("0xa7b00kinVORNUITDCompletedKey");
    folderTree_.show();
    saveKind_.show();
    folderTree_.changeRoot(true);
    support_.setDocument(taskDialogDocument(context));
    support_.initChoice();
    support_.initTarget();
    const bool document = support_.hasDocument();
    firstOption_.setString(taskDetailText("0xa7b00kinVORNUITDSaveDocKey"), false);
    firstOption_.show();
    // Without a document the save option is unticked and disabled, so OK skips prepareSave and the
    // dialog still ends with a true result.
    firstOption_.setChecked(document, false);
    firstOption_.setEnabled(document);
    secondOption_.setString(taskDetailText("0xa7b00kinVORNUITDCloseAndDeleteKey"), false);
    secondOption_.show();
    secondOption_.setChecked(false, false);
    // Closing always starts unticked and has to be chosen by the user. With a document, save kind
    // 0 enables it and save kind 1 does not; followTaskSaveChoice in the observer applies the same
    // rule after each change, so the two must stay in step.
    secondOption_.setEnabled(document && saveKind_.getSelection() != kNoCloseChoiceIndex);
    folderTree_.setEnabled(document);
    saveKind_.setEnabled(document);
    if (TaskUtils::getCurrentTask().vornFlowSpecifics) {
        commentLabel_.show();
        comment_.show();
    }
}

// The cancel button serves as Close here, while OK stays hidden from the general reset.
void inVORNUITaskDetailDialogController::setupDetails() {
    cancelButton_.setString(taskDetailText("0xa7b00kinVORNUITDCloseKey"), false);
    cancelButton_.show();
}

// Carries out or records what the mode's options ask for and leaves the outcome in the dialog
// result. Modes without options, such as return, go straight to the true result at the end.
void inVORNUITaskDetailDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID&) {
    bind();
    const dtpTaskInfo& task = TaskUtils::getCurrentTask();
    const TaskUtils::DetailMode mode = TaskUtils::getDialogMode();
    if (mode == TaskUtils::kAcceptMode) {
        // The two options are independent: with both ticked, the document is opened first and the
        // publication view is shown after it.
        if (firstOption_.isChecked()) TaskUtils::openDocument(task);
        if (secondOption_.isChecked()) TaskUtils::gotoInPublicationView(task);
    } else if (mode == TaskUtils::kCompleteMode) {
        // The note is stored before the save is prepared, so it is already set even when
        // prepareSave fails and the result becomes false.
        TaskUtils::setNote(comment_.getString());
        // prepareSave runs only if the save option is ticked; an unticked option is a valid choice
        // and does not count as a failure.
        if (firstOption_.isChecked() && !prepareSave(context)) {
            TaskUtils::setDialogResult(false);
            return;
        }
    }
    TaskUtils::setDialogResult(true);
}

bool inVORNUITaskDetailDialogController::prepareSave(IActiveContext* context) {
    IDocument* document = taskDialogDocument(context);
    // The null test must come first, since the check for an unsaved document needs the document's
    // reference.
    if (!document || !inVORNUIUtils::checkForUnSavedDocument(GetUIDRef(document))) return false;
    std::vector<dtpIntPath> selected;
    folderTree_.getSelectedNodes(selected);
    // Only a single selected folder becomes the target. With none or several selected, a
    // default-constructed reference is recorded instead.
    const dtpVORNObjectRef target =
        selected.size() == 1 ? dtpTreeModel::getInstance().getNode(selected.front()).objectRef : dtpVORNObjectRef();
    // The close option's tick is taken as it stands, without regard to the save kind; the observer
    // unticks it whenever closing is not allowed.
    dtpSaveDocToDBWidgetSupport::setSaveSettings(support_.getDataChoice(), target, secondOption_.isChecked());
    return true;
}

// Sets the same false result as a failed prepareSave, so the two cannot be told apart by the
// result alone.
void inVORNUITaskDetailDialogController::UserCancelled() { TaskUtils::setDialogResult(false); }

CREATE_PMINTERFACE(inVORNUITaskDetailDialogController, kinVORNUITaskDetailDialogControllerImpl);
