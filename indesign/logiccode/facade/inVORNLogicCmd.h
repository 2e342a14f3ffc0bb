/*
 * Gives plug-in code a single interface for signing in, querying and writing server objects,
 * tagging page items, and building or paginating documents. A call comes in through
 * IinVORNLogicCmd, and a server operation passes its arguments on to a client and hands the answer
 * back. The object holds no data of its own, so connection, caches and log tally are shared by
 * whoever uses the façade. Server runs are opened and closed by the caller with openServerRun.
 */
#pragma once
// The session façade on the utilities boss. Server operations forward to the process-wide
// clients; the document, tagging, auto-placement and replay operations are in files of their own.

#include "CPMUnknown.h"
#include "IinVORNLogicCmd.h"

// CPMUnknown supplies the reference counting and interface queries. The methods are marked
// override, so a signature changed here or in IinVORNLogicCmd alone fails to compile; change both
// together.
class inVORNLogicCmd : public CPMUnknown<IinVORNLogicCmd> {
public:
    explicit inVORNLogicCmd(Boss* boss) : CPMUnknown<IinVORNLogicCmd>(boss) {}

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
    // The request is passed by non-const reference, so the call may alter the caller's copy.
    bool createTag(const UIDRef& pageItem, uint32_t start, uint32_t end, int32_t tagKind,
                   dtpPlaceData& request) override;
    bool openInDesktopClient(const dtpVORNPageItemDataHolder& record) override;
    dtpVORNPageItemDataHolder getVORNPageItemData(const UIDRef& pageItem, uint32_t start, uint32_t end) override;
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const std::u16string& parentID) override;
    void clearDocumentCache() override;
    int32_t getObjectTypeKind(const std::u16string& typeName) override;
    std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) override;
    UIDRef createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                             const dtpWorkspaceID& workspace) override;
    UIDRef createDocFromVariantPlan(const dtpObjectDetail& plan, const dtpVariantInfo& variant) override;
    dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) override;
    dtpWorkspaceID getMainWorkspaceID() override;
    // Adds the adornment when add is true and removes it otherwise. Items already in the wanted
    // state are left out, so repeating a call runs no second command.
    void adornPageItems(UIDList items, bool add) override;
    uint32_t clearTemplateFrameSettings(const UIDRef& pageItem) override;
    UIDRef openDBDocumentForDetail(const dtpObjectDetail& detail) override;
    UIDRef openDBDocument(const dtpVORNObjectRef& document, const dtpContextID& context) override;
    dtpFrameUpdateDataMap getUpdateDataForRange(const UIDRef& pageItem, uint32_t start, uint32_t end) override;
    void autoPlaceBelow(const dtpVORNObjectRef& object, const dtpVersionDetail& version) override;
    std::string getBuildString() override;
    std::u16string getAssetPath() override;
    void runRecordedMessages(const std::string& folder) override;
    std::u16string getConfigValue(const std::u16string& name) override;
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override;
    bool canTagTextRange(const UIDRef& pageItem, int32_t from, int32_t to) override;
    // A document with a database is paginated in place from pageIndex, and savedParts comes back
    // empty. Without one a document run is made, pageIndex is ignored, and savedParts lists the
    // files saved, in order and once each, without the working copy: saves of a, working copy, a,
    // b give a, b.
    std::u16string autopage(const std::u16string& request, const UIDRef& document, int32_t pageIndex,
                            std::vector<std::string>& savedParts) override;
    // A firstPage below 1 is raised to 1. Pages are added after the template's last one: with a
    // one-page template and pages 4, three are inserted after index 0, making four; pages of 1 or
    // less adds none. An empty sectionID skips the section lookup. The result is a null UIDRef if
    // the section's first item gets no mount response or the destination has no InDesign helper.
    UIDRef makeAutopageDocument(const std::u16string& versionID, const std::u16string& sectionID, int32_t firstPage,
                                int32_t pages) override;
    std::u16string getLoginFailure() override;
    dtpLog::Tally getLogTally() override;
    bool setServerFaultsToLogOnly(bool logOnly) override;
    void openServerRun(bool open) override;
};
