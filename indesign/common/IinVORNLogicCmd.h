#pragma once
// The logic plug-in's session façade on the utilities boss: server access for the user-interface
// plug-in and scripts, and the operations that tag text, make and open documents, adorn items,
// auto-place a publication's sections and replay recorded traffic. Holds no state.
//
// @code
//   Utils<IinVORNLogicCmd> logic;  // null when the logic plug-in is not loaded
//   if (logic && !logic->isConnected()) logic->authenticate(server, user, password, u"", 0, u"", "");
// @endcode
//
// Slots are in the order both plug-ins are compiled with; add new ones only at the end. Every
// result is a value the caller owns: nothing refers into a client's cache, so the next call
// cannot change what an earlier one returned.

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "dtpAttribID.h"
#include "dtpAttributeDetail.h"
#include "dtpAttributeGroupDetail.h"
#include "dtpContextDetail.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpFrameUpdateData.h"
#include "dtpLog.h"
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
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVariantInfo.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceDetail.h"
#include "dtpWorkspaceID.h"
#include "inVORNLogicID.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpPlaceData;

class IinVORNLogicCmd : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICCMD.value };

    // ---- connection (passwords and tokens are narrow: base64 of their UTF-8 form)
    virtual bool isConnected() = 0;
    virtual bool authenticate(const std::u16string& server, const std::string& accessToken) = 0;
    virtual bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                              const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                              const std::string& proxyPassword) = 0;
    virtual bool updateAccessToken(const std::string& accessToken) = 0;
    virtual void reload() = 0;
    virtual std::vector<dtpWorkspaceDetail> getWorkspaceDetail() = 0;
    virtual std::vector<dtpContextDetail> getContextDetail() = 0;
    // Empty for an identifier that is not in the list.
    virtual std::u16string getContextName(const dtpContextID& context) = 0;
    virtual std::u16string getWorkspaceName(const dtpWorkspaceID& workspace) = 0;

    // ---- types, references and attributes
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

    // ---- objects
    virtual std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) = 0;
    virtual dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) = 0;
    // Each path root first.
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

    // ---- tasks and versions
    virtual dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID) = 0;
    virtual dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID) = 0;
    virtual dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                    const std::vector<dtpTaskInfo::Variable>& variables,
                                    const std::u16string& note) = 0;
    virtual dtpVersionDetail getVersionDetail(const std::u16string& versionID) = 0;

    // ---- page items, plans and documents
    // Writes a reference's start and end tags around [start, end] of the item's text, as one undo
    // step; false (and nothing changed) when the item cannot take them.
    virtual bool createTag(const UIDRef& pageItem, uint32_t start, uint32_t end, int32_t tagKind,
                           dtpPlaceData& request) = 0;
    virtual bool openInDesktopClient(const dtpVORNPageItemDataHolder& record) = 0;
    // The item's data of the range; empty when the item has no such range.
    virtual dtpVORNPageItemDataHolder getVORNPageItemData(const UIDRef& pageItem, uint32_t start, uint32_t end) = 0;
    virtual std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context,
                                                               const dtpWorkspaceID& workspace,
                                                               const std::u16string& parentID) = 0;
    virtual void clearDocumentCache() = 0;
    // "Product" 1, "Asset" 2, "Classification" 3, "Version" 8, any other name -1.
    virtual int32_t getObjectTypeKind(const std::u16string& typeName) = 0;
    virtual std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) = 0;
    // The new document, open in the host; the null reference (and no undo step) on failure.
    virtual UIDRef createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                     const dtpWorkspaceID& workspace) = 0;
    virtual UIDRef createDocFromVariantPlan(const dtpObjectDetail& plan, const dtpVariantInfo& variant) = 0;
    virtual dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) = 0;
    virtual dtpWorkspaceID getMainWorkspaceID() = 0;
    // Adds the placed-item adornment to the items that lack it, or removes it from those that
    // carry it; runs inside the caller's command sequence.
    virtual void adornPageItems(UIDList items, bool add) = 0;
    // Bit 1: the item's "D" flag was cleared; bit 2: the source part of its attribute was removed.
    virtual uint32_t clearTemplateFrameSettings(const UIDRef& pageItem) = 0;
    // The opened document; the null reference when none was opened.
    virtual UIDRef openDBDocumentForDetail(const dtpObjectDetail& detail) = 0;
    virtual UIDRef openDBDocument(const dtpVORNObjectRef& document, const dtpContextID& context) = 0;
    // The update data of the item's range, only entries that differ from the server.
    virtual dtpFrameUpdateDataMap getUpdateDataForRange(const UIDRef& pageItem, uint32_t start, uint32_t end) = 0;
    // Runs the automatic pagination of every section below the object (a publication or a section).
    virtual void autoPlaceBelow(const dtpVORNObjectRef& object, const dtpVersionDetail& version) = 0;

    // ---- build, settings and replay
    // The plug-in build's own time stamp ("Tue Apr 06 09:20:35 UTC 2021"); the same for every call.
    virtual std::string getBuildString() = 0;
    virtual std::u16string getAssetPath() = 0;
    // Replays the recorded actions of the folder (UTF-8; empty: the working folder "comms").
    virtual void runRecordedMessages(const std::string& folder) = 0;
    virtual std::u16string getConfigValue(const std::u16string& name) = 0;
    virtual dtpFetchResult<std::vector<std::u16string>> getNodeFilters() = 0;
    // False when [from, to] cuts into a reference tag of the item's text.
    virtual bool canTagTextRange(const UIDRef& pageItem, int32_t from, int32_t to) = 0;

    // ---- automatic pagination
    // Runs an "autopage2" request and answers its reply: with a document, a placing run into it
    // from the page index; without, a document run that makes, saves in parts and closes its
    // own document, the files of the parts it saved going into savedParts.
    virtual std::u16string autopage(const std::u16string& request, const UIDRef& document, int32_t pageIndex,
                                    std::vector<std::string>& savedParts) = 0;
    // The destination a run makes from the version's publication template: its first page
    // numbered firstPage, then pages - 1 pages added, each from the template's page of its side
    // (the section's spreads, else the first); the null reference when none was made.
    virtual UIDRef makeAutopageDocument(const std::u16string& versionID, const std::u16string& sectionID,
                                        int32_t firstPage, int32_t pages) = 0;

    // ---- what went wrong
    // Why the last log-in was refused (empty after an accepted one).
    virtual std::u16string getLoginFailure() = 0;
    // The errors and warnings the plug-in's log took since the session started, for a job's account.
    virtual dtpLog::Tally getLogTally() = 0;

    // ---- fault reports
    // True: the server faults of this thread's calls go to the log only, without an alert, until
    // set back. Answers the state it replaces, for the caller to restore on every path.
    virtual bool setServerFaultsToLogOnly(bool logOnly) = 0;
};
