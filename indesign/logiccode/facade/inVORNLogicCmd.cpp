// The session façade's server operations: each forwards to one process-wide client and returns
// its answer as a value.
#include "inVORNLogicCmd.h"

#include "dtpBuildStamp.h"

#include "PlugInRegistration.h"
#include "dtpAttributeGroupInterface.h"
#include "dtpAuthenticateInterface.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDesktopClientLink.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpObjectTypeInterface.h"
#include "dtpObjectWriteInterface.h"
#include "dtpReferenceTypeInterface.h"
#include "SoapRetryCounter.h"
#include "dtpSoapClientCall.h"
#include "dtpTableTypeInterface.h"
#include "dtpTaskInterface.h"
#include "dtpVersionInterface.h"
#include "inVORNLogicID.h"

bool inVORNLogicCmd::isConnected() { return dtpDBInterface::getInstance().isConnected(); }

// The two-argument overload takes a token and no user or proxy. Server is UTF-16 and the token a
// narrow string, so swapping them does not compile.
bool inVORNLogicCmd::authenticate(const std::u16string& server, const std::string& accessToken) {
    return dtpDBInterface::getInstance().authenticateWithToken(server, accessToken);
}

// Goes to the same client as the token overload, so isConnected and getLoginFailure answer for
// either way of signing in. Server, user, proxy host and proxy user share one type, as do the two
// passwords, so a changed order here would still compile and send the wrong values.
bool inVORNLogicCmd::authenticate(const std::u16string& server, const std::u16string& user,
                                  const std::string& password, const std::u16string& proxyHost, int32_t proxyPort,
                                  const std::u16string& proxyUser, const std::string& proxyPassword) {
    return dtpDBInterface::getInstance().authenticate(server, user, password, proxyHost, proxyPort, proxyUser,
                                                      proxyPassword);
}

// Hands the client a new token without a server argument, unlike authenticate. The result is the
// client's own verdict, passed on unchanged.
bool inVORNLogicCmd::updateAccessToken(const std::string& accessToken) {
    return dtpDBInterface::getInstance().updateAccessToken(accessToken);
}

std::u16string inVORNLogicCmd::getLoginFailure() { return dtpDBInterface::getInstance().getLoginFailure(); }

dtpLog::Tally inVORNLogicCmd::getLogTally() { return dtpLog::getInstance().getTally(); }

// A static switch on the call class, so it acts for the whole process and not just for the holder
// of this façade.
bool inVORNLogicCmd::setServerFaultsToLogOnly(bool logOnly) { return dtpSoapClientCall::setFaultsToLogOnly(logOnly); }

// One flag stands for a pair of calls: true enters a run and false leaves it. Nothing here counts
// or checks the pairing, so a caller that opens a run must also close it on its early returns and
// failures.
void inVORNLogicCmd::openServerRun(bool open) {
    if (open) SoapRetryCounter::enterRun();
    else SoapRetryCounter::leaveRun();
}

// Signs in again through the client and returns nothing, so a caller that needs the outcome has to
// ask isConnected afterwards.
void inVORNLogicCmd::reload() { dtpDBInterface::getInstance().reauthenticate(); }

std::vector<dtpWorkspaceDetail> inVORNLogicCmd::getWorkspaceDetail() {
    return dtpDBInterface::getInstance().getWorkspaces();
}

std::vector<dtpContextDetail> inVORNLogicCmd::getContextDetail() { return dtpDBInterface::getInstance().getContexts(); }

std::u16string inVORNLogicCmd::getContextName(const dtpContextID& context) {
    return dtpDBInterface::getInstance().getContextName(context);
}

std::u16string inVORNLogicCmd::getWorkspaceName(const dtpWorkspaceID& workspace) {
    return dtpDBInterface::getInstance().getWorkspaceName(workspace);
}

std::vector<dtpObjectTypeDetail> inVORNLogicCmd::getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                                     bool standardIcons) {
    return dtpObjectTypeInterface::getInstance().getObjectTypeList(userTypeIDs, standardIcons);
}

dtpUserTypeDetail inVORNLogicCmd::getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                    const dtpUserTypeDetail::ID& userTypeID) {
    return dtpObjectTypeInterface::getInstance().getUserTypeDetail(context, workspace, userTypeID);
}

std::vector<dtpAttributeDetail> inVORNLogicCmd::getAssetReferenceList(const dtpContextID& context) {
    return dtpReferenceTypeInterface::getInstance().getAssetReferenceTypes(context);
}

std::vector<dtpAttributeDetail> inVORNLogicCmd::getProductReferenceList(const dtpContextID& context) {
    return dtpReferenceTypeInterface::getInstance().getProductReferenceTypes(context);
}

std::vector<dtpAttributeDetail> inVORNLogicCmd::getClassificationReferenceList(const dtpContextID& context) {
    return dtpReferenceTypeInterface::getInstance().getClassificationReferenceTypes(context);
}

std::vector<dtpAttributeDetail> inVORNLogicCmd::getEntityReferenceList(const dtpContextID& context) {
    return dtpReferenceTypeInterface::getInstance().getEntityReferenceTypes(context);
}

// Unlike the four reference lists above, which depend on the context alone, the attributes of a
// reference type are asked for by context and workspace together.
std::vector<dtpAttributeDetail> inVORNLogicCmd::getRefAttributes(const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const dtpDB_ID& referenceTypeID) {
    return dtpAttributeGroupInterface::getInstance().getReferenceAttributes(context, workspace, referenceTypeID);
}

// Returns a bare list, where search returns a dtpFetchResult. A caller sees only the objects here
// and gets no separate status with them.
std::vector<dtpObjectDetail> inVORNLogicCmd::getObjectList(const std::vector<dtpObjectDetailRequest>& requests) {
    return dtpObjectRetrievalClient::getInstance().getObjectDetails(requests);
}

dtpFetchResult<std::vector<dtpObjectDetail>> inVORNLogicCmd::search(const dtpSearchParameters& parameters) {
    return dtpObjectRetrievalClient::getInstance().search(parameters);
}

dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> inVORNLogicCmd::getPathsToObject(
    const dtpObjectDetailRequest& request) {
    return dtpObjectRetrievalClient::getInstance().getPathsToObject(request);
}

// The group comes first and the context second, the reverse of the other attribute operations. The
// client takes them in this same order.
dtpAttributeGroupDetail inVORNLogicCmd::getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                                const dtpWorkspaceID& workspace, bool recurse) {
    return dtpAttributeGroupInterface::getInstance().getAttributeGroupDetail(groupID, context, workspace, recurse);
}

// The one identifier can name a group or not, so isGroup must travel with it for the client to
// read it correctly.
dtpAttributeGroupDetail inVORNLogicCmd::getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                                           const dtpContextID& context,
                                                           const dtpWorkspaceID& workspace) {
    return dtpAttributeGroupInterface::getInstance().getPath(searchID, isGroup, context, workspace);
}

dtpFetchResult<std::vector<dtpTypeAheadResult>> inVORNLogicCmd::typeAheadSearch(const dtpTypeAheadParams& parameters) {
    return dtpObjectRetrievalClient::getInstance().typeAheadSearch(parameters);
}

// Returns nothing: the names stay with the attribute group client, the same one getAttributeName
// asks. Use the same context and workspace for both calls, since each is passed along with the
// attributes.
void inVORNLogicCmd::cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                         const std::set<dtpAttribID>& attributes) {
    dtpAttributeGroupInterface::getInstance().cacheAttributeNames(context, workspace, attributes);
}

std::u16string inVORNLogicCmd::getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                const dtpAttribID& attribute) {
    return dtpAttributeGroupInterface::getInstance().getAttributeName(context, workspace, attribute);
}

// typeIsAttribute says how typeID is to be read, so the two have to be set together.
std::vector<dtpTransformation> inVORNLogicCmd::getTransformations(const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace,
                                                                  const std::u16string& typeID, bool typeIsAttribute) {
    return dtpAttributeGroupInterface::getInstance().getTransformations(context, workspace, typeID, typeIsAttribute);
}

dtpFetchResult<std::vector<dtpTaskInfo>> inVORNLogicCmd::getTaskList(const std::u16string& versionID) {
    return dtpTaskInterface::getInstance().getTaskList(versionID);
}

dtpTaskInfo inVORNLogicCmd::lockTask(const dtpTaskInfo::ID& taskID) {
    return dtpTaskInterface::getInstance().lockTask(taskID);
}

// The variables and the note are forwarded even when cancel is true. What a cancelled release does
// with them is left to the task client.
dtpTaskInfo inVORNLogicCmd::releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                        const std::vector<dtpTaskInfo::Variable>& variables,
                                        const std::u16string& note) {
    return dtpTaskInterface::getInstance().releaseTask(taskID, cancel, variables, note);
}

dtpVersionDetail inVORNLogicCmd::getVersionDetail(const std::u16string& versionID) {
    // This client is handed out as a pointer, where the others come as references, so it has to be
    // tested before use.
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // DTP_ASSERT yields the outcome of its test, which lets it choose the branch. Without a client
    // the caller gets a default-constructed detail and no other sign of failure.
    return DTP_ASSERT(versions) ? versions->getVersionDetail(versionID) : dtpVersionDetail();
}

bool inVORNLogicCmd::openInDesktopClient(const dtpVORNPageItemDataHolder& record) {
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return ::openInDesktopClient(record);
}

std::vector<dtpTableTypeDetail> inVORNLogicCmd::getTableTypeDetail(const dtpContextID& context,
                                                                   const dtpWorkspaceID& workspace,
                                                                   const std::u16string& parentID) {
    return dtpTableTypeInterface::getInstance().getTableTypeList(context, workspace, parentID);
}

// The cache belongs to the class and not to a document object, so clearing it affects all users of
// dtpCachedDoc in the process.
void inVORNLogicCmd::clearDocumentCache() { dtpCachedDoc::clearCache(); }

int32_t inVORNLogicCmd::getObjectTypeKind(const std::u16string& typeName) {
    // The lookup takes an object reference, and only the type name is known here, so a temporary
    // reference is built with its first part left empty.
    return dtpDBInterface::getObjectKindCode(dtpVORNObjectRef(std::u16string(), typeName));
}

// Answers from what the retrieval client has cached for the object, so the result depends on
// earlier fetches made through that client.
std::u16string inVORNLogicCmd::getPrefetchedObjectUserType(const dtpVORNObjectRef& object) {
    return dtpObjectRetrievalClient::getInstance().getCachedObjectText(object);
}

// The request is const and stays as the caller made it. Whatever the write produced is in the
// returned detail, so that is the one to go on with.
dtpObjectWriteDetail inVORNLogicCmd::writeObject(const dtpObjectWriteDetail& request) {
    return dtpObjectWriteInterface::writeObject(request);
}

dtpWorkspaceID inVORNLogicCmd::getMainWorkspaceID() { return dtpDBInterface::getMainWorkspaceID(); }

std::string inVORNLogicCmd::getBuildString() { return kVORNBuildStamp; }

std::u16string inVORNLogicCmd::getAssetPath() { return dtpObjectRetrievalClient::getInstance().getAssetPath(); }

// Configuration values come from dtpAuthenticateInterface, although signing in goes through
// dtpDBInterface.
std::u16string inVORNLogicCmd::getConfigValue(const std::u16string& name) {
    return dtpAuthenticateInterface::getInstance().getConfigValue(name);
}

dtpFetchResult<std::vector<std::u16string>> inVORNLogicCmd::getNodeFilters() {
    return dtpObjectRetrievalClient::getInstance().getNodeFilters();
}

// Registers the class under its implementation ID, so the object model can create it when the
// interface is queried on its boss. The ID has to match the one in the plug-in's boss definition,
// and without this line no instance could be made.
CREATE_PMINTERFACE(inVORNLogicCmd, kinVORNLogicCmdImpl);
