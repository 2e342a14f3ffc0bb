// The save-to-server dialog's controller.
#include "inVORNUISaveDocToDBDialogController.h"

#include "CAlert.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTreeModel.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUISaveDocID.h"

namespace {

// The alert's first button, OK.
constexpr int16_t kOKButton = 1;

}  // namespace

// Initializing, validating and applying each call this before they touch the size fields. The
// tree, the choice list and the close box are bound only in InitializeDialogFields.
void inVORNUISaveDocToDBDialogController::bindSizes() {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    for (inVORNNumberEditWidget* field : {&minWidth_, &maxWidth_, &minHeight_, &maxHeight_}) field->activate(adaptor);
}

void inVORNUISaveDocToDBDialogController::InitializeDialogFields(IActiveContext* context) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    tree_.activate(adaptor);
    tree_.changeRoot(true);
    choices_.activate(adaptor);
    close_.activate(adaptor);
    // The dialog's observer reaches this support object through current() and skips its layout and
    // plan state work while there is none.
    support_.makeCurrent();
    // The dialog's context, else the session's (the stand-in opens dialogs without one).
    InterfacePtr<IActiveContext> sessionContext(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    IActiveContext* active = context ? context : sessionContext.get();
    // The document is set before the choice and the target are proposed; without an active context
    // it is null.
    support_.setDocument(active ? active->GetContextDocument() : nullptr);
    support_.initChoice();
    support_.initTarget();
    bindSizes();
    // The reset comes before the record is filled, so that it cannot discard the new values. The
    // record is a reference into the shared save settings, so the assignment and getTemplateSizes
    // write to the settings themselves.
    dtpSaveDocToDBWidgetSupport::resetSaveSettings();
    dtpVORNDocDataHolder& record = dtpSaveDocToDBWidgetSupport::saveSettings().documentData;
    record = support_.getVORNDocDataHolder();
    support_.getTemplateSizes(record);
    minWidth_.setValue(record.minWidth, false);
    maxWidth_.setValue(record.maxWidth, false);
    minHeight_.setValue(record.minHeight, false);
    maxHeight_.setValue(record.maxHeight, false);
}

WidgetID inVORNUISaveDocToDBDialogController::ValidateDialogFields(IActiveContext*) {
    bindSizes();
    // Checked whatever the choice, hidden fields too.
    const WidgetID failing = minWidth_.getValue() > maxWidth_.getValue()     ? kinVORNDoc2DBMaxWidthWidgetID
                             : minHeight_.getValue() > maxHeight_.getValue() ? kinVORNDoc2DBMaxHeightWidgetID
                                                                             : kInvalidWidgetID;
    // An invalid widget ID means the ranges passed. Equal limits are accepted: 100 to 100 passes,
    // while 120 to 100 returns the maximum width field. Width is tested first, so if both ranges
    // fail only the width field is returned.
    if (failing.IsValid()) DTP_ERROR_ALERT("0xa7b00kinVORNDoc2DBInvalidRangeKey", false);
    return failing;
}

void inVORNUISaveDocToDBDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    std::vector<dtpIntPath> selected;
    tree_.getSelectedNodes(selected);
    dtpVORNObjectRef target;
    const int32_t choice = support_.getDataChoice();
    // With no node or several selected, the target stays empty and the version question is
    // skipped, but the settings are still recorded.
    if (selected.size() == 1) {
        const bool pageData =
            choice == dtpSaveDocToDBWidgetSupport::kPageData || choice == dtpSaveDocToDBWidgetSupport::kDocAndPageData;
        // Versions are checked only for the two choices that include page data. Any answer but OK
        // returns before the sizes, choice and target are recorded.
        if (pageData && !support_.checkVersions(selected.front()) &&
            CAlert::ModalAlert(PMString("0xa7b00kinVORNUIDoc2DBVersionMismatchKey"), PMString(u"OK", false),
                               PMString(u"Cancel", false), PMString(), kOKButton) != kOKButton)
            return;
        target = dtpTreeModel::getInstance().getNode(selected.front()).objectRef;
    }
    bindSizes();
    dtpSaveDocToDBWidgetSupport::saveSettings().documentData.setProductTemplateSize(
        minWidth_.getValue(), maxWidth_.getValue(), minHeight_.getValue(), maxHeight_.getValue());
    dtpSaveDocToDBWidgetSupport::setSaveSettings(choice, target, close_.isChecked());
}

CREATE_PMINTERFACE(inVORNUISaveDocToDBDialogController, kinVORNUISaveDocToDBDialogControllerImpl);
