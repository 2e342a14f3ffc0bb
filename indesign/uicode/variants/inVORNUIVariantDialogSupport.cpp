// The variant dialogs' shared steps: their planned page, names, OK button and opening.
#include "inVORNUIVariantDialogSupport.h"

#include "HostSession.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IPanelControlData.h"
#include "ISession.h"
#include "IWindow.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNUIUtils.h"

#include <cstring>
#include <set>

namespace {

// The planned page the open variant dialog shows, while run holds it.
const dtpObjectDetail* requestedPlannedPage = nullptr;

// Finds the frontmost dialog by way of the session, the application and its dialog manager. The
// result is a plain pointer that callers do not release. It may be null, which
// isSourceTargetDialog answers with false and enableOK asserts.
IDialog* frontDialog() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(application)) return nullptr;
    InterfacePtr<IDialogMgr> dialogMgr(application, IID_IDIALOGMGR);
    if (!DTP_ASSERT(dialogMgr)) return nullptr;
    return dialogMgr->GetFrontmostDialog();
}

}  // namespace

std::vector<dtpVariantInfo> inVORNUIVariantDialogSupport::run(int32_t resource, const char* titleKey,
                                                               const dtpObjectDetail* plannedPage) {
    // The pointer is borrowed, so the caller's page must live until run returns. Saving the outer
    // value and putting it back lets a dialog opened from within another one leave the first one's
    // page in place.
    const dtpObjectDetail* outer = requestedPlannedPage;
    requestedPlannedPage = plannedPage;
    const bool shown = titleKey ? inVORNUIUtils::showDialogTitled(resource, true, titleKey)
                                : inVORNUIUtils::showDialog(resource, true);
    requestedPlannedPage = outer;
    // The ticks are read from the shared model after the dialog has closed, so nothing may rebuild
    // or clear the model in between.
    return shown ? dtpVariantHierarchyModel::getInstance().getCheckedVariants() : std::vector<dtpVariantInfo>();
}

dtpObjectDetail inVORNUIVariantDialogSupport::plannedPage() {
    // Returns a copy, which stays valid after run has put the outer pointer back. A null request,
    // as chooseMountVariants makes, falls back to the selection.
    return requestedPlannedPage ? *requestedPlannedPage : dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail();
}

IinVORNLogicDocCmd* inVORNUIVariantDialogSupport::queryDocCommand(IActiveContext* context) {
    return context ? inVORNUIUtils::queryDocCommand(context) : inVORNUIUtils::queryDocCommand();
}

std::vector<dtpVariantInfo> inVORNUIVariantDialogSupport::mountedVariants(IinVORNLogicDocCmd& docCmd,
                                                                           const dtpObjectDetail& plannedPage) {
    // Works by exclusion on version IDs: a plan of A, B, C with B listed as unmounted gives A, C
    // in plan order. A plan variant the document does not list at all therefore counts as mounted.
    std::set<std::u16string> unmounted;
    for (const dtpVariantInfo& variant : docCmd.getUnmountedVariants(plannedPage))
        unmounted.insert(variant.versionObjectID);
    std::vector<dtpVariantInfo> mounted;
    for (const dtpVariantInfo& variant : plannedPage.pagePlan.planVariants)
        if (!unmounted.count(variant.versionObjectID)) mounted.push_back(variant);
    return mounted;
}

std::u16string inVORNUIVariantDialogSupport::displayName(const dtpVariantInfo& variant) {
    // Both texts stay empty where they do not apply, so a variant without a context costs no
    // context lookup.
    const std::u16string defaultText =
        variant.isDefault ? PMString(dtpVariantInfo::kDefaultVariantKey).Translated().GetText() : std::u16string();
    const std::u16string contextName =
        variant.contextID.isEmpty() ? std::u16string() : dtpUIDBInterface::getContextName(variant.contextID);
    return variant.getDisplayName(defaultText, contextName);
}

bool inVORNUIVariantDialogSupport::isSourceTargetDialog() {
    IDialog* dialog = frontDialog();
    InterfacePtr<IWindow> window(dialog, IID_IWINDOW);
    if (!window) return false;
    // The title is compared with the keys themselves, not with their translations.
    const std::string title = window->GetTitle().GetPlatformString();
    return title == kSiblingTitleKey || title == kRemoveSiblingTitleKey;
}

void inVORNUIVariantDialogSupport::enableOK(bool enable) {
    // The button is looked up afresh in whichever dialog is in front, so call this only while the
    // variant dialog is frontmost.
    IDialog* dialog = frontDialog();
    if (!DTP_ASSERT(dialog)) return;
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    IControlView* okButton = panel->FindWidget(kOKButtonWidgetID);
    if (DTP_ASSERT(okButton)) okButton->Enable(enable);
}
