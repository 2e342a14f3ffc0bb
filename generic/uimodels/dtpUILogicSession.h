#pragma once
// The logic plug-in's session operations as the user-interface models see them: the slots of the
// logic plug-in's session façade that the bridge dtpUIDBInterface forwards, without any host type.
// The plug-in implements it over the façade it looks up on the host; tests implement it as a fake.

#include "dtpAttribID.h"
#include "dtpAttributeDetail.h"
#include "dtpAttributeGroupDetail.h"
#include "dtpContextDetail.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectTypeDetail.h"
#include "dtpObjectWriteDetail.h"
#include "dtpSearchParameters.h"
#include "dtpTableTypeDetail.h"
#include "dtpTaskInfo.h"
#include "dtpTransformation.h"
#include "dtpTypeAheadParams.h"
#include "dtpTypeAheadResult.h"
#include "dtpUserTypeDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceDetail.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpUILogicSession {
public:
    virtual ~dtpUILogicSession() = default;

    virtual bool isConnected() = 0;
    virtual bool authenticate(const std::u16string& server, const std::string& accessToken) = 0;
    virtual bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                              const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                              const std::string& proxyPassword) = 0;
    virtual bool updateAccessToken(const std::string& accessToken) = 0;
    virtual void reload() = 0;
    virtual std::vector<dtpWorkspaceDetail> getWorkspaceDetail() = 0;
    virtual std::vector<dtpContextDetail> getContextDetail() = 0;
    virtual std::u16string getContextName(const dtpContextID& context) = 0;
    virtual std::u16string getWorkspaceName(const dtpWorkspaceID& workspace) = 0;
    virtual std::vector<dtpObjectTypeDetail> getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                                 bool standardIcons) = 0;
    virtual dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                const dtpUserTypeDetail::ID& userTypeID) = 0;
    virtual std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID& context) = 0;
    virtual std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID& context) = 0;
    virtual std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID& context) = 0;
    virtual std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID& context) = 0;
    virtual std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID& context,
                                                             const dtpWorkspaceID& workspace,
                                                             const dtpDB_ID& referenceTypeID) = 0;
    virtual std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) = 0;
    virtual dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) = 0;
    virtual dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request) = 0;
    virtual dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                            const dtpWorkspaceID& workspace, bool recurse) = 0;
    virtual dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                                       const dtpContextID& context,
                                                       const dtpWorkspaceID& workspace) = 0;
    virtual dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters) = 0;
    virtual void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                     const std::set<dtpAttribID>& attributes) = 0;
    virtual std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                            const dtpAttribID& attribute) = 0;
    virtual std::vector<dtpTransformation> getTransformations(const dtpContextID& context,
                                                              const dtpWorkspaceID& workspace,
                                                              const std::u16string& typeID,
                                                              bool typeIsAttribute) = 0;
    virtual dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID) = 0;
    virtual dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID) = 0;
    virtual dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                    const std::vector<dtpTaskInfo::Variable>& variables,
                                    const std::u16string& note) = 0;
    virtual dtpVersionDetail getVersionDetail(const std::u16string& versionID) = 0;
    virtual std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context,
                                                               const dtpWorkspaceID& workspace,
                                                               const std::u16string& parentID) = 0;
    virtual int32_t getObjectTypeKind(const std::u16string& typeName) = 0;
    virtual std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) = 0;
    virtual dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) = 0;
    virtual dtpWorkspaceID getMainWorkspaceID() = 0;
    virtual std::string getBuildString() = 0;
    virtual std::u16string getConfigValue(const std::u16string& name) = 0;
    virtual dtpFetchResult<std::vector<std::u16string>> getNodeFilters() = 0;
    // Answers the state it replaces.
    virtual bool setServerFaultsToLogOnly(bool logOnly) = 0;
};
