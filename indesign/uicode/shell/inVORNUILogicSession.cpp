// The logic plug-in's session façade behind dtpUIDBInterface: each slot forwards unchanged.
#include "inVORNUILogicSession.h"

#include "HostSession.h"

std::shared_ptr<dtpUILogicSession> inVORNUILogicSession::lookUp() {
    Utils<IinVORNLogicCmd> logic;
    if (!logic) return nullptr;
    return std::make_shared<inVORNUILogicSession>(InterfacePtr<IinVORNLogicCmd>(logic.forget()));
}

bool inVORNUILogicSession::isConnected() { return logic_->isConnected(); }

bool inVORNUILogicSession::authenticate(const std::u16string& server, const std::string& accessToken) {
    return logic_->authenticate(server, accessToken);
}

bool inVORNUILogicSession::authenticate(const std::u16string& server, const std::u16string& user,
                                        const std::string& password, const std::u16string& proxyHost, int32_t proxyPort,
                                        const std::u16string& proxyUser, const std::string& proxyPassword) {
    return logic_->authenticate(server, user, password, proxyHost, proxyPort, proxyUser, proxyPassword);
}

bool inVORNUILogicSession::updateAccessToken(const std::string& accessToken) {
    return logic_->updateAccessToken(accessToken);
}

void inVORNUILogicSession::reload() { logic_->reload(); }

std::vector<dtpWorkspaceDetail> inVORNUILogicSession::getWorkspaceDetail() { return logic_->getWorkspaceDetail(); }

std::vector<dtpContextDetail> inVORNUILogicSession::getContextDetail() { return logic_->getContextDetail(); }

std::u16string inVORNUILogicSession::getContextName(const dtpContextID& context) {
    return logic_->getContextName(context);
}

std::u16string inVORNUILogicSession::getWorkspaceName(const dtpWorkspaceID& workspace) {
    return logic_->getWorkspaceName(workspace);
}

std::vector<dtpObjectTypeDetail> inVORNUILogicSession::getObjectTypeDetail(
    const std::vector<std::u16string>& userTypeIDs, bool standardIcons) {
    return logic_->getObjectTypeDetail(userTypeIDs, standardIcons);
}

dtpUserTypeDetail inVORNUILogicSession::getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                          const dtpUserTypeDetail::ID& userTypeID) {
    return logic_->getUserTypeDetail(context, workspace, userTypeID);
}

std::vector<dtpAttributeDetail> inVORNUILogicSession::getAssetReferenceList(const dtpContextID& context) {
    return logic_->getAssetReferenceList(context);
}

std::vector<dtpAttributeDetail> inVORNUILogicSession::getProductReferenceList(const dtpContextID& context) {
    return logic_->getProductReferenceList(context);
}

std::vector<dtpAttributeDetail> inVORNUILogicSession::getClassificationReferenceList(const dtpContextID& context) {
    return logic_->getClassificationReferenceList(context);
}

std::vector<dtpAttributeDetail> inVORNUILogicSession::getEntityReferenceList(const dtpContextID& context) {
    return logic_->getEntityReferenceList(context);
}

std::vector<dtpAttributeDetail> inVORNUILogicSession::getRefAttributes(const dtpContextID& context,
                                                                       const dtpWorkspaceID& workspace,
                                                                       const dtpDB_ID& referenceTypeID) {
    return logic_->getRefAttributes(context, workspace, referenceTypeID);
}

std::vector<dtpObjectDetail> inVORNUILogicSession::getObjectList(const std::vector<dtpObjectDetailRequest>& requests) {
    return logic_->getObjectList(requests);
}

dtpFetchResult<std::vector<dtpObjectDetail>> inVORNUILogicSession::search(const dtpSearchParameters& parameters) {
    return logic_->search(parameters);
}

dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> inVORNUILogicSession::getPathsToObject(
    const dtpObjectDetailRequest& request) {
    return logic_->getPathsToObject(request);
}

dtpAttributeGroupDetail inVORNUILogicSession::getAttributeGroupDetail(const dtpDB_ID& groupID,
                                                                      const dtpContextID& context,
                                                                      const dtpWorkspaceID& workspace, bool recurse) {
    return logic_->getAttributeGroupDetail(groupID, context, workspace, recurse);
}

dtpAttributeGroupDetail inVORNUILogicSession::getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                                                 const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace) {
    return logic_->getPathForTemplate(searchID, isGroup, context, workspace);
}

dtpFetchResult<std::vector<dtpTypeAheadResult>> inVORNUILogicSession::typeAheadSearch(
    const dtpTypeAheadParams& parameters) {
    return logic_->typeAheadSearch(parameters);
}

void inVORNUILogicSession::cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const std::set<dtpAttribID>& attributes) {
    logic_->cacheAttributeNames(context, workspace, attributes);
}

std::u16string inVORNUILogicSession::getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpAttribID& attribute) {
    return logic_->getAttributeName(context, workspace, attribute);
}

std::vector<dtpTransformation> inVORNUILogicSession::getTransformations(const dtpContextID& context,
                                                                        const dtpWorkspaceID& workspace,
                                                                        const std::u16string& typeID,
                                                                        bool typeIsAttribute) {
    return logic_->getTransformations(context, workspace, typeID, typeIsAttribute);
}

dtpFetchResult<std::vector<dtpTaskInfo>> inVORNUILogicSession::getTaskList(const std::u16string& versionID) {
    return logic_->getTaskList(versionID);
}

dtpTaskInfo inVORNUILogicSession::lockTask(const dtpTaskInfo::ID& taskID) { return logic_->lockTask(taskID); }

dtpTaskInfo inVORNUILogicSession::releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                              const std::vector<dtpTaskInfo::Variable>& variables,
                                              const std::u16string& note) {
    return logic_->releaseTask(taskID, cancel, variables, note);
}

dtpVersionDetail inVORNUILogicSession::getVersionDetail(const std::u16string& versionID) {
    return logic_->getVersionDetail(versionID);
}

std::vector<dtpTableTypeDetail> inVORNUILogicSession::getTableTypeDetail(const dtpContextID& context,
                                                                         const dtpWorkspaceID& workspace,
                                                                         const std::u16string& parentID) {
    return logic_->getTableTypeDetail(context, workspace, parentID);
}

int32_t inVORNUILogicSession::getObjectTypeKind(const std::u16string& typeName) {
    return logic_->getObjectTypeKind(typeName);
}

std::u16string inVORNUILogicSession::getPrefetchedObjectUserType(const dtpVORNObjectRef& object) {
    return logic_->getPrefetchedObjectUserType(object);
}

dtpObjectWriteDetail inVORNUILogicSession::writeObject(const dtpObjectWriteDetail& request) {
    return logic_->writeObject(request);
}

dtpWorkspaceID inVORNUILogicSession::getMainWorkspaceID() { return logic_->getMainWorkspaceID(); }

std::string inVORNUILogicSession::getBuildString() { return logic_->getBuildString(); }

std::u16string inVORNUILogicSession::getConfigValue(const std::u16string& name) { return logic_->getConfigValue(name); }

dtpFetchResult<std::vector<std::u16string>> inVORNUILogicSession::getNodeFilters() { return logic_->getNodeFilters(); }

bool inVORNUILogicSession::setServerFaultsToLogOnly(bool logOnly) { return logic_->setServerFaultsToLogOnly(logOnly); }
