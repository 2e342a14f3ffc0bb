#pragma once
// The plug-in's backend of dtpUIDBInterface: the logic plug-in's session façade, looked up on the
// host's utilities boss for one call and released when the call ends.

#include <memory>

#include "IinVORNLogicCmd.h"
#include "InterfacePtr.h"
#include "dtpUILogicSession.h"

class inVORNUILogicSession final : public dtpUILogicSession {
public:
    // The façade wrapped for one call; null when the logic plug-in is not loaded.
    static std::shared_ptr<dtpUILogicSession> lookUp();

    explicit inVORNUILogicSession(InterfacePtr<IinVORNLogicCmd> logic) : logic_(std::move(logic)) {}

    bool isConnected() override;
    bool authenticate(const std::u16string& server, const std::string& accessToken) override;
    bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                      const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                      const std::string& proxyPassword) override;
    bool updateAccessToken(const std::string& accessToken) override;
    void reload() override;
    std::vector<dtpWorkspaceDetail> getWorkspaceDetail() override;
    std::vector<dtpContextDetail> getContextDetail() override;
    std::u16string getContextName(const dtpContextID& context) override;
    std::u16string getWorkspaceName(const dtpWorkspaceID& workspace) override;
    std::vector<dtpObjectTypeDetail> getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                         bool standardIcons) override;
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                        const dtpUserTypeDetail::ID& userTypeID) override;
    std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID& context) override;
    std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID& context) override;
    std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID& context) override;
    std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID& context) override;
    std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpDB_ID& referenceTypeID) override;
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override;
    dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) override;
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request) override;
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                    const dtpWorkspaceID& workspace, bool recurse) override;
    dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                               const dtpContextID& context, const dtpWorkspaceID& workspace) override;
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters) override;
    void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                             const std::set<dtpAttribID>& attributes) override;
    std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                    const dtpAttribID& attribute) override;
    std::vector<dtpTransformation> getTransformations(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const std::u16string& typeID, bool typeIsAttribute) override;
    dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID) override;
    dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID) override;
    dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                            const std::vector<dtpTaskInfo::Variable>& variables, const std::u16string& note) override;
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override;
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const std::u16string& parentID) override;
    int32_t getObjectTypeKind(const std::u16string& typeName) override;
    std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) override;
    dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) override;
    dtpWorkspaceID getMainWorkspaceID() override;
    std::string getBuildString() override;
    std::u16string getConfigValue(const std::u16string& name) override;
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override;
    bool setServerFaultsToLogOnly(bool logOnly) override;

private:
    InterfacePtr<IinVORNLogicCmd> logic_;
};
