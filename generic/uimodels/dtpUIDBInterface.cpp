// The user-interface plug-in's bridge to the logic plug-in's session: lookup, forwarding and the
// fixed answers without a logic.
#include "dtpUIDBInterface.h"

#include "dtpBuildStamp.h"
#include "dtpLog.h"
#include "dtpServiceResult.h"
#include "dtpVORNStringUtils.h"

#include <utility>

namespace {

dtpUIDBInterface::Backend& installedBackend() {
    static dtpUIDBInterface::Backend backend;
    return backend;
}

// The logic for one call, or (asserted under the operation's name) null.
std::shared_ptr<dtpUILogicSession> lookUp(const char* operation) {
    // The backend is asked on each call and nothing is kept here, so a session that came or went
    // is noticed by the next call. An installed backend may still answer null, which counts as no
    // logic.
    const dtpUIDBInterface::Backend& backend = installedBackend();
    std::shared_ptr<dtpUILogicSession> logic = backend ? backend() : nullptr;
    if (!logic) dtpSoftwareAssert(__FILE__, __LINE__, operation, "logicCmd");
    return logic;
}

// Forwards one call to the logic, or answers the fallback without one.
template <class Result, class Call>
Result forward(const char* operation, Result fallback, Call&& call) {
    // The shared pointer keeps the session alive until the call returns. The call is over before
    // forward returns, which is why the lambdas below may capture their caller's parameters by
    // reference.
    std::shared_ptr<dtpUILogicSession> logic = lookUp(operation);
    // Result is deduced from the fallback, so its type has to be the one the operation returns.
    // The fallback is built by the caller each time, even when a logic answers.
    return logic ? call(*logic) : std::move(fallback);
}

// For operations with no answer: without a logic the call is dropped after the assertion.
template <class Call>
void forwardVoid(const char* operation, Call&& call) {
    if (std::shared_ptr<dtpUILogicSession> logic = lookUp(operation)) call(*logic);
}

}  // namespace

// Joins two string literals: DTP_UIDB_OP(search) becomes "dtpUIDBInterface::search". The name is
// only text to the compiler, so renaming a method leaves it behind unless it is changed by hand.
#define DTP_UIDB_OP(name) "dtpUIDBInterface::" #name

// Answers the backend that was installed before, so that a caller can put it back later. After
// installing an empty one, forwarded calls assert and answer their fallbacks.
dtpUIDBInterface::Backend dtpUIDBInterface::install(Backend backend) {
    return std::exchange(installedBackend(), std::move(backend));
}

std::string dtpUIDBInterface::buildString() { return kVORNBuildStamp; }

bool dtpUIDBInterface::isConnected() {
    return forward(DTP_UIDB_OP(isConnected), false, [](dtpUILogicSession& l) { return l.isConnected(); });
}

// The order of the tests matters: the token reaches the logic only after the builds were found
// equal. False can mean no logic, differing builds or a refused log-in; the first two have been
// reported by then.
bool dtpUIDBInterface::authenticate(const std::u16string& server, const std::string& accessToken) {
    std::shared_ptr<dtpUILogicSession> logic = lookUp(DTP_UIDB_OP(authenticate));
    return logic && checkBuildsMatch() && logic->authenticate(server, accessToken);
}

bool dtpUIDBInterface::authenticate(const std::u16string& server, const std::u16string& user,
                                    const std::string& password, const std::u16string& proxyHost, int32_t proxyPort,
                                    const std::u16string& proxyUser, const std::string& proxyPassword) {
    std::shared_ptr<dtpUILogicSession> logic = lookUp(DTP_UIDB_OP(authenticate));
    return logic && checkBuildsMatch() &&
           logic->authenticate(server, user, password, proxyHost, proxyPort, proxyUser, proxyPassword);
}

// Does not compare the builds as the log-ins do; false also stands for a missing logic.
bool dtpUIDBInterface::updateAccessToken(const std::string& accessToken) {
    return forward(DTP_UIDB_OP(updateAccessToken), false,
                   [&](dtpUILogicSession& l) { return l.updateAccessToken(accessToken); });
}

// Only the logic's side of a reload; emptying the icons and notifying observers are the part of
// dtpUIDBFacade::reload, which calls this first.
void dtpUIDBInterface::reload() {
    forwardVoid(DTP_UIDB_OP(reload), [](dtpUILogicSession& l) { l.reload(); });
}

// Like the other plain lists, this falls back to an empty one, so a caller cannot tell a missing
// logic from a logic that answered none.
std::vector<dtpWorkspaceDetail> dtpUIDBInterface::getWorkspaceDetail() {
    return forward(DTP_UIDB_OP(getWorkspaceDetail), std::vector<dtpWorkspaceDetail>(),
                   [](dtpUILogicSession& l) { return l.getWorkspaceDetail(); });
}

std::vector<dtpContextDetail> dtpUIDBInterface::getContextDetail() {
    return forward(DTP_UIDB_OP(getContextDetail), std::vector<dtpContextDetail>(),
                   [](dtpUILogicSession& l) { return l.getContextDetail(); });
}

std::u16string dtpUIDBInterface::getContextName(const dtpContextID& context) {
    return forward(DTP_UIDB_OP(getContextName), std::u16string(),
                   [&](dtpUILogicSession& l) { return l.getContextName(context); });
}

std::u16string dtpUIDBInterface::getWorkspaceName(const dtpWorkspaceID& workspace) {
    return forward(DTP_UIDB_OP(getWorkspaceName), std::u16string(),
                   [&](dtpUILogicSession& l) { return l.getWorkspaceName(workspace); });
}

// dtpUIDBFacade::getUIData asks for a single user type and passes false for standardIcons; it
// enters each detail answered that has a user type, and remembers the requested type as missing
// when the list is empty.
std::vector<dtpObjectTypeDetail> dtpUIDBInterface::getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                                       bool standardIcons) {
    return forward(DTP_UIDB_OP(getObjectTypeDetail), std::vector<dtpObjectTypeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getObjectTypeDetail(userTypeIDs, standardIcons); });
}

dtpUserTypeDetail dtpUIDBInterface::getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpUserTypeDetail::ID& userTypeID) {
    return forward(DTP_UIDB_OP(getUserTypeDetail), dtpUserTypeDetail(),
                   [&](dtpUILogicSession& l) { return l.getUserTypeDetail(context, workspace, userTypeID); });
}

std::vector<dtpAttributeDetail> dtpUIDBInterface::getAssetReferenceList(const dtpContextID& context) {
    return forward(DTP_UIDB_OP(getAssetReferenceList), std::vector<dtpAttributeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getAssetReferenceList(context); });
}

std::vector<dtpAttributeDetail> dtpUIDBInterface::getProductReferenceList(const dtpContextID& context) {
    return forward(DTP_UIDB_OP(getProductReferenceList), std::vector<dtpAttributeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getProductReferenceList(context); });
}

std::vector<dtpAttributeDetail> dtpUIDBInterface::getClassificationReferenceList(const dtpContextID& context) {
    return forward(DTP_UIDB_OP(getClassificationReferenceList), std::vector<dtpAttributeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getClassificationReferenceList(context); });
}

std::vector<dtpAttributeDetail> dtpUIDBInterface::getEntityReferenceList(const dtpContextID& context) {
    return forward(DTP_UIDB_OP(getEntityReferenceList), std::vector<dtpAttributeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getEntityReferenceList(context); });
}

// Narrower than the four reference lists above, which take the context alone; the facade fills in
// context and workspace from the session.
std::vector<dtpAttributeDetail> dtpUIDBInterface::getRefAttributes(const dtpContextID& context,
                                                                   const dtpWorkspaceID& workspace,
                                                                   const dtpDB_ID& referenceTypeID) {
    return forward(DTP_UIDB_OP(getRefAttributes), std::vector<dtpAttributeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getRefAttributes(context, workspace, referenceTypeID); });
}

// An empty list comes back without a logic, which dtpUIDBFacade::getObjectDetail turns into an
// empty detail, as it does when the server returns none.
std::vector<dtpObjectDetail> dtpUIDBInterface::getObjectList(const std::vector<dtpObjectDetailRequest>& requests) {
    return forward(DTP_UIDB_OP(getObjectList), std::vector<dtpObjectDetail>(),
                   [&](dtpUILogicSession& l) { return l.getObjectList(requests); });
}

dtpFetchResult<std::vector<dtpObjectDetail>> dtpUIDBInterface::search(const dtpSearchParameters& parameters) {
    return forward(DTP_UIDB_OP(search), dtpFetchResult<std::vector<dtpObjectDetail>>(),
                   [&](dtpUILogicSession& l) { return l.search(parameters); });
}

// dtpUIDBFacade::setVersion reads the names of the version and its parent from the end of the
// first path, so the order within a path matters: parent before child, the requested object last.
dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> dtpUIDBInterface::getPathsToObject(
    const dtpObjectDetailRequest& request) {
    return forward(DTP_UIDB_OP(getPathsToObject), dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>>(),
                   [&](dtpUILogicSession& l) { return l.getPathsToObject(request); });
}

dtpAttributeGroupDetail dtpUIDBInterface::getAttributeGroupDetail(const dtpDB_ID& groupID,
                                                                  const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace, bool recurse) {
    return forward(DTP_UIDB_OP(getAttributeGroupDetail), dtpAttributeGroupDetail(), [&](dtpUILogicSession& l) {
        return l.getAttributeGroupDetail(groupID, context, workspace, recurse);
    });
}

dtpAttributeGroupDetail dtpUIDBInterface::getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                                             const dtpContextID& context,
                                                             const dtpWorkspaceID& workspace) {
    return forward(DTP_UIDB_OP(getPathForTemplate), dtpAttributeGroupDetail(),
                   [&](dtpUILogicSession& l) { return l.getPathForTemplate(searchID, isGroup, context, workspace); });
}

dtpFetchResult<std::vector<dtpTypeAheadResult>> dtpUIDBInterface::typeAheadSearch(
    const dtpTypeAheadParams& parameters) {
    return forward(DTP_UIDB_OP(typeAheadSearch), dtpFetchResult<std::vector<dtpTypeAheadResult>>(),
                   [&](dtpUILogicSession& l) { return l.typeAheadSearch(parameters); });
}

void dtpUIDBInterface::cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                           const std::set<dtpAttribID>& attributes) {
    forwardVoid(DTP_UIDB_OP(cacheAttributeNames),
                [&](dtpUILogicSession& l) { l.cacheAttributeNames(context, workspace, attributes); });
}

std::u16string dtpUIDBInterface::getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                  const dtpAttribID& attribute) {
    return forward(DTP_UIDB_OP(getAttributeName), std::u16string(),
                   [&](dtpUILogicSession& l) { return l.getAttributeName(context, workspace, attribute); });
}

std::vector<dtpTransformation> dtpUIDBInterface::getTransformations(const dtpContextID& context,
                                                                    const dtpWorkspaceID& workspace,
                                                                    const std::u16string& typeID,
                                                                    bool typeIsAttribute) {
    return forward(DTP_UIDB_OP(getTransformations), std::vector<dtpTransformation>(), [&](dtpUILogicSession& l) {
        return l.getTransformations(context, workspace, typeID, typeIsAttribute);
    });
}

dtpFetchResult<std::vector<dtpTaskInfo>> dtpUIDBInterface::getTaskList(const std::u16string& versionID) {
    using Result = dtpFetchResult<std::vector<dtpTaskInfo>>;
    // The one fetch here whose fallback names its failure: the reason kNotConnected lets the
    // caller tell a missing logic from a version without tasks.
    return forward(DTP_UIDB_OP(getTaskList), Result::failure(dtpFetchReason::kNotConnected),
                   [&](dtpUILogicSession& l) { return l.getTaskList(versionID); });
}

dtpTaskInfo dtpUIDBInterface::lockTask(const dtpTaskInfo::ID& taskID) {
    return forward(DTP_UIDB_OP(lockTask), dtpTaskInfo(), [&](dtpUILogicSession& l) { return l.lockTask(taskID); });
}

dtpTaskInfo dtpUIDBInterface::releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                          const std::vector<dtpTaskInfo::Variable>& variables,
                                          const std::u16string& note) {
    return forward(DTP_UIDB_OP(releaseTask), dtpTaskInfo(),
                   [&](dtpUILogicSession& l) { return l.releaseTask(taskID, cancel, variables, note); });
}

// The default detail has an empty versionID, which is how the facade recognises that no version is
// current.
dtpVersionDetail dtpUIDBInterface::getVersionDetail(const std::u16string& versionID) {
    return forward(DTP_UIDB_OP(getVersionDetail), dtpVersionDetail(),
                   [&](dtpUILogicSession& l) { return l.getVersionDetail(versionID); });
}

std::vector<dtpTableTypeDetail> dtpUIDBInterface::getTableTypeDetail(const dtpContextID& context,
                                                                     const dtpWorkspaceID& workspace,
                                                                     const std::u16string& parentID) {
    return forward(DTP_UIDB_OP(getTableTypeDetail), std::vector<dtpTableTypeDetail>(),
                   [&](dtpUILogicSession& l) { return l.getTableTypeDetail(context, workspace, parentID); });
}

int32_t dtpUIDBInterface::getObjectTypeKind(const std::u16string& typeName) {
    // The braces give the fallback the type int32_t, from which forward deduces its return type;
    // -1 is the answer without a logic.
    return forward(DTP_UIDB_OP(getObjectTypeKind), int32_t{-1},
                   [&](dtpUILogicSession& l) { return l.getObjectTypeKind(typeName); });
}

std::u16string dtpUIDBInterface::getPrefetchedObjectUserType(const dtpVORNObjectRef& object) {
    return forward(DTP_UIDB_OP(getPrefetchedObjectUserType), std::u16string(),
                   [&](dtpUILogicSession& l) { return l.getPrefetchedObjectUserType(object); });
}

dtpObjectWriteDetail dtpUIDBInterface::writeObject(const dtpObjectWriteDetail& request) {
    // The fallback carries kInternalError, so a write that reached no logic comes back as failed
    // and not as an empty detail.
    return forward(DTP_UIDB_OP(writeObject), dtpObjectWriteDetail(kInternalError),
                   [&](dtpUILogicSession& l) { return l.writeObject(request); });
}

// The fixed identifier keeps requests complete when no logic is there, since
// makeMainWorkspaceObjectRequest and setVersion of the facade put this answer in unchecked. With a
// logic its own answer counts.
dtpWorkspaceID dtpUIDBInterface::getMainWorkspaceID() {
    return forward(DTP_UIDB_OP(getMainWorkspaceID), dtpWorkspaceID(u"Main"),
                   [](dtpUILogicSession& l) { return l.getMainWorkspaceID(); });
}

std::u16string dtpUIDBInterface::getConfigValue(const std::u16string& name) {
    return forward(DTP_UIDB_OP(getConfigValue), std::u16string(),
                   [&](dtpUILogicSession& l) { return l.getConfigValue(name); });
}

dtpFetchResult<std::vector<std::u16string>> dtpUIDBInterface::getNodeFilters() {
    return forward(DTP_UIDB_OP(getNodeFilters), dtpFetchResult<std::vector<std::u16string>>(),
                   [](dtpUILogicSession& l) { return l.getNodeFilters(); });
}

// The logic is looked up without the assertion: the calls in the scope assert when it is missing.
dtpUIDBInterface::LogOnlyFaults::LogOnlyFaults() {
    if (const Backend& backend = installedBackend())
        if (std::shared_ptr<dtpUILogicSession> logic = backend()) {
            // Saves what was set before, so scopes nest: an inner one saves true and puts true
            // back, and the outermost restores the original setting. The flag set below marks that
            // previous holds a real value.
            previous = logic->setServerFaultsToLogOnly(true);
            set = true;
        }
}

dtpUIDBInterface::LogOnlyFaults::~LogOnlyFaults() {
    // Nothing was switched on when no logic was there at the start, so nothing is put back even if
    // one has come since.
    if (!set) return;
    if (const Backend& backend = installedBackend())
        if (std::shared_ptr<dtpUILogicSession> logic = backend()) logic->setServerFaultsToLogOnly(previous);
}

// Keeps the session itself, not the backend, from the opening to the closing of the run, so the
// session lives at least as long as the run. Like LogOnlyFaults it does not assert without a
// logic; the run then does nothing.
dtpUIDBInterface::ServerRun::ServerRun() {
    if (const Backend& backend = installedBackend()) logic = backend();
    if (logic) logic->openServerRun(true);
}

// The session that opened the run closes it, whatever was installed since.
dtpUIDBInterface::ServerRun::~ServerRun() {
    if (logic) logic->openServerRun(false);
}

// Demands equal stamps because the calls hand C++ strings, vectors and class objects straight from
// one plug-in to the other, which works only when both were built with the same layouts. Without a
// logic the answer is false too, so no log-in goes ahead.
bool dtpUIDBInterface::checkBuildsMatch() {
    std::shared_ptr<dtpUILogicSession> logic = lookUp(DTP_UIDB_OP(checkBuildsMatch));
    if (!logic) return false;
    const std::string ours = buildString();
    const std::string theirs = logic->getBuildString();
    if (theirs == ours) return true;
    // Shown at each log-in attempt while the stamps differ; the detail puts both on lines of their
    // own, this plug-in's first, so that the user can see which builds are installed.
    DTP_USER_ALERT_WITH_DETAIL("0xa7b00kinVORNUIPluginBuildMissmatchKey",
                               dtpVORNStringUtils::fromUTF8("UI: " + ours + "\nLogic: " + theirs), 0);
    return false;
}

// Reports a status other than kStatusOK itself, with the status text, so a caller only has to act
// on the answer.
bool dtpUIDBInterface::isOK(const dtpServiceResult& result) {
    if (result.status == kStatusOK) return true;
    DTP_ERROR_MESSAGE("DB Comms result: %ls", result.status.c_str());
    return false;
}
