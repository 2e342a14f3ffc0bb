// The bridge to the logic plug-in's façade of the front document, with the interface steps around it.
#include "dtpUIDTPAdaptor.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "ICommand.h"
#include "IinVORNLogicCmd.h"
#include "KeyStates.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIShellID.h"
#include "inVORNUIUtils.h"

#include <set>

namespace {

// The front document's façade for one call, or (asserted under the operation's name) null.
InterfacePtr<IinVORNLogicDocCmd> frontDocCmd(const char* operation) {
    // Queried anew for each operation, because another document may have come to the front since
    // the last one.
    InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand());
    // The operation's name is passed along because file and line would point to this helper for
    // every caller.
    if (!docCmd) dtpSoftwareAssert(__FILE__, __LINE__, operation, "logicDocCmd");
    return docCmd;
}

// The session façade for one call, or (asserted) null.
Utils<IinVORNLogicCmd> sessionCmd(const char* operation) {
    Utils<IinVORNLogicCmd> logic;
    if (!logic) dtpSoftwareAssert(__FILE__, __LINE__, operation, "logicCmd");
    return logic;
}

// How often the layer version update dialog was opened.
int32_t layerVersionDialogRequests = 0;

// Set by the context-and-version dialog when the user confirmed a plan choice.
bool planChoiceConfirmed = false;

// Whether the plan lies below the publication: its path begins with the publication's name and
// goes on.
bool liesBelow(const std::u16string& publicationName, const std::u16string& planPath) {
    // The strict size comparison excludes the publication itself: for "News" the path "News/Sport"
    // passes (4 < 10 and the same first four characters), while "News" does not (4 < 4 is false).
    return publicationName.size() < planPath.size() && planPath.compare(0, publicationName.size(), publicationName) == 0;
}

}  // namespace

// Builds the name for assertions at compile time by joining literals: DTP_UIDTP_OP(importNotes)
// becomes "dtpUIDTPAdaptor::importNotes".
#define DTP_UIDTP_OP(name) "dtpUIDTPAdaptor::" #name

bool dtpUIDTPAdaptor::canUpdateLayer(const std::u16string& layerName) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(canUpdateLayer));
    // Without a front document the answer is no, so callers need no check of their own.
    return docCmd && docCmd->canUpdateLayer(layerName);
}

dtpLayerVersionMap dtpUIDTPAdaptor::getLayerMap() {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(getLayerMap));
    // Without a front document the map is empty, which looks the same as a document with no layer
    // versions; only the assertion tells them apart.
    return docCmd ? docCmd->getLayerMap() : dtpLayerVersionMap();
}

IinVORNLogicDocCmd::PageMarkings dtpUIDTPAdaptor::getDocumentToPlanMap() {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(getDocumentToPlanMap));
    return docCmd ? docCmd->getDocumentToPlanMap() : IinVORNLogicDocCmd::PageMarkings();
}

void dtpUIDTPAdaptor::importNotes() {
    if (InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(importNotes))) docCmd->importNotes();
}

bool dtpUIDTPAdaptor::performLayerVersionUpdates(const dtpLayerVersionMap& layers, bool first, int32_t mode,
                                                 bool second) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(performLayerVersionUpdates));
    if (!docCmd) return false;
    // The result is kept until the end, since the view command still has to be queued after the
    // update.
    const bool committed = docCmd->performLayerVersionUpdates(layers, first, mode, second);
    // The structure view shows the new versions once the command has run.
    InterfacePtr<ICommand> toggleXMLView(CmdUtils::CreateCommand(kinVORNUIToggleXMLViewCmdBoss));
    if (!DTP_ASSERT(toggleXMLView)) return false;
    // Scheduled rather than processed: the command is queued at the lowest priority and does not
    // run as part of this call. It is queued whether or not the update was committed.
    CmdUtils::ScheduleCommand(toggleXMLView.get(), CmdUtils::kLowestPriority);
    return committed;
}

void dtpUIDTPAdaptor::openLayerVersionUpdateDialog() {
    // Counted before the dialog is shown, so the number stands for requests and not for dialogs
    // that were completed.
    ++layerVersionDialogRequests;
    inVORNUIUtils::showDialogTitled(kinVORNUILVUDialogView, true, "0xa7b00kinVORNUILVUDialogTitleKey");
}

int32_t dtpUIDTPAdaptor::layerVersionUpdateDialogRequests() { return layerVersionDialogRequests; }

void dtpUIDTPAdaptor::verifyPlansForPublication(const dtpObjectDetail& publication) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(verifyPlansForPublication));
    if (!docCmd) return;
    for (const auto& [page, plans] : docCmd->getDocumentToPlanMap()) {
        // The plan IDs marked on one page are collected so that a single call checks them all.
        std::set<std::u16string> planIDs;
        for (const auto& [planID, items] : plans) planIDs.insert(planID);
        // An empty answer means that no plan on this page is objected to, and the user is not
        // asked about it.
        if (docCmd->checkPlansForPublication(planIDs, publication.objectRef).empty()) continue;
        const std::u16string question = inVORNRecordAccess::translateStringKey("0xa7b00kinVORNLayerVersionUpdatesBadPlan1Key") +
                                        u" " + dtpVORNStringUtils::fromUTF8(std::to_string(page)) + u" " +
                                        inVORNRecordAccess::translateStringKey("0xa7b00kinVORNLayerVersionUpdatesBadPlan2Key");
        // Each question and each choice counts: a user who never picks a valid plan nor cancels
        // leaves the page as Cancel does.
        bool asking = true;
        // Both loops share the counter. With a limit of 3, two unsuitable plans use rounds 0 and
        // 1, a cancelled choice uses round 2, and the page is then left as it is.
        for (int32_t round = 0; asking && round < kMaxPlanQuestions; ++round) {
            // Declining leaves this page's marking unchanged and goes on with the next page.
            if (!DTP_USER_CONFIRM_WITH_DETAIL("", question)) break;
            // No start value on purpose: the count continues from the outer loop, so starting over
            // at 0 would lift the limit.
            for (; round < kMaxPlanQuestions; ++round) {
                // A fresh state for each choice, so nothing from a rejected plan is carried into
                // the next.
                dtpPagePlanState chosen;
                choosePlan(publication.objectRef, chosen);
                // Must be read right after choosePlan(), which overwrites the flag on every call.
                if (!planChoiceAccepted()) break;  // the question again
                if (liesBelow(publication.name, chosen.planPath)) {
                    // The page is stored with the chosen plan and the version current at this
                    // moment.
                    docCmd->setPagePlaceData(page, {chosen.planID, chosen.object, getUIDBFacade().getCurrentVersion()});
                    // The break leaves only the inner loop; this flag ends the outer one, so the
                    // question is not put again.
                    asking = false;
                    break;
                }
                // After the alert the inner loop opens the plan choice again directly, without
                // repeating the question.
                DTP_ERROR_ALERT("0xa7b00kinVORNLayerVersionUpdatesBadPlanChosenKey", false);
            }
        }
    }
}

// Fills the list with the variants to place. True with an unchanged list means that there was
// nothing to choose; false means no document, missing dialogs or an empty list after the choice.
bool dtpUIDTPAdaptor::openChooseMountVariantDialog(const dtpPlaceData::Position& position,
                                                   std::vector<dtpVariantInfo>& variants) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(openChooseMountVariantDialog));
    if (!docCmd) return false;
    const IinVORNLogicDocCmd::PlanItems mounted = docCmd->getPlanMountedOnPage(position.x, position.y);
    // No plan at this position, or one without an ID, is no error: mounting goes on without
    // variants.
    if (mounted.empty() || mounted.begin()->first.empty()) return true;
    const dtpVORNDocDataHolder record = docCmd->getVORNDocData();
    const dtpObjectDetailRequest request(record.workspace, record.context,
                                         dtpVORNObjectRef::Factory::createAssetObjectRef(mounted.begin()->first, 2),
                                         record.context, u"", u"");
    const dtpObjectDetail plannedPage = getUIDBFacade().getObjectDetail(request);
    // A page detail that could not be fetched is treated like one that does not use markets: no
    // variants are added and the answer is true.
    if (!dtpUIDBInterface::isOK(plannedPage) || !plannedPage.pagePlan.useMarkets) return true;
    const IinVORNLogicDocCmd::Variants offered = docCmd->getVariantSourceTargets(plannedPage);
    // With none or one on offer there is nothing to ask. A single variant is taken at once, and
    // none leaves the list as it was.
    if (offered.size() <= 1) {
        variants.insert(variants.end(), offered.begin(), offered.end());
        return true;
    }
    // Two or more: the user ticks those to place in the variant dialog.
    const Dialogs& ask = dialogs();
    // Both hooks are needed, since the chooser is given the offered variants and those already
    // mounted.
    if (!DTP_ASSERT(ask.chooseMountVariants && ask.mountedVariants)) return false;
    const std::vector<dtpVariantInfo> chosen = ask.chooseMountVariants(offered, ask.mountedVariants(*docCmd, plannedPage));
    // The choice is appended to what the caller passed in, so false comes back only if the list is
    // still empty after that.
    variants.insert(variants.end(), chosen.begin(), chosen.end());
    return !variants.empty();
}

bool dtpUIDTPAdaptor::openDBDocument(const std::u16string& documentID) {
    Utils<IinVORNLogicCmd> logic = sessionCmd(DTP_UIDTP_OP(openDBDocument));
    if (!logic) return false;
    const dtpVORNObjectRef document(documentID,
                                    dtpVORNObjectRef::Factory::createInDesignDocumentTypeRef().objectTypeID);
    // Success is read from the returned reference: one without a database means that the document
    // did not open. The context comes from the current version.
    return logic->openDBDocument(document, getUIDBFacade().getCurrentVersion().context).GetDataBase() != nullptr;
}

bool dtpUIDTPAdaptor::openObjectDocument(const dtpObjectDetail& detail) {
    Utils<IinVORNLogicCmd> logic = sessionCmd(DTP_UIDTP_OP(openObjectDocument));
    // The detail is handed over whole, so unlike openDBDocument() no current version is consulted
    // here.
    return logic && logic->openDBDocumentForDetail(detail).GetDataBase() != nullptr;
}

void dtpUIDTPAdaptor::setAppDataVersion(const std::u16string& versionID) {
    // The whole record is read, one field is changed and everything is written back. Writing a
    // newly made record instead would lose the other settings.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.V = versionID;
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

void dtpUIDTPAdaptor::setAppDataContext(const std::u16string& contextID) {
    // The same read, change and write as in setAppDataVersion(), so the two can be called in
    // either order without undoing each other.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.DC = contextID;
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

// The free function differs from this method only in its capital letter; with a small one the
// method would call itself.
bool dtpUIDTPAdaptor::isShiftKeyPressed() { return IsShiftKeyPressed(); }

dtpUIDTPAdaptor::Dialogs& dtpUIDTPAdaptor::dialogs() {
    // Created on first use and shared by all callers. The reference is not const, so hooks can be
    // installed through it; until then they are unset, and each user checks its hook before
    // calling it.
    static Dialogs installed;
    return installed;
}

bool dtpUIDTPAdaptor::chooseContextAndVersion(dtpPlaceData& placeData, const std::vector<dtpIntPath>& presetPaths) {
    const Dialogs& ask = dialogs();
    // The check comes first because calling an empty hook would fail. To the caller a missing
    // dialog looks like a cancelled one.
    return DTP_ASSERT(ask.chooseContextAndVersion) && ask.chooseContextAndVersion(placeData, presetPaths);
}

void dtpUIDTPAdaptor::choosePlan(const dtpVORNObjectRef& object, dtpPagePlanState& state) {
    const Dialogs& ask = dialogs();
    // Set on every call, to false as well when the dialog is missing, so an earlier confirmation
    // cannot pass for this one.
    planChoiceConfirmed = DTP_ASSERT(ask.choosePlan) && ask.choosePlan(object, state);
}

void dtpUIDTPAdaptor::changeContextAndVersion() {
    const Dialogs& ask = dialogs();
    if (DTP_ASSERT(ask.changeContextAndVersion)) ask.changeContextAndVersion();
}

// Answers for the latest choosePlan() only, and is false before the first.
bool dtpUIDTPAdaptor::planChoiceAccepted() { return planChoiceConfirmed; }

std::vector<dtpVariantInfo> dtpUIDTPAdaptor::getMountedVariants(const dtpObjectDetail& plannedPage) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = frontDocCmd(DTP_UIDTP_OP(getMountedVariants));
    const Dialogs& ask = dialogs();
    // An empty list can also mean no front document or no installed hook, and not only that
    // nothing is mounted.
    if (!docCmd || !DTP_ASSERT(ask.mountedVariants)) return {};
    // The hook gets the façade by reference; docCmd holds it for the length of the call.
    return ask.mountedVariants(*docCmd, plannedPage);
}
