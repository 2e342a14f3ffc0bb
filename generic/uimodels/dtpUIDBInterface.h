#pragma once
// The user-interface plug-in's one road to the logic plug-in's session: static operations, one per
// slot of the logic plug-in's session façade, each of which looks the logic up through the
// installed backend, forwards one call and hands back the answer. Without a logic (the plug-in is
// not loaded) each logs a software assertion "logicCmd" and answers its fixed empty value, with
// nothing shown to the user. Log-ins are refused when the logic comes from another build.
//
// @code
//   dtpUIDBInterface::install([] { return lookUpLogic(); });  // the plug-in, once; a fake in tests
//   if (dtpUIDBInterface::isConnected()) names = dtpUIDBInterface::getContextName(context);
// @endcode

#include "dtpUILogicSession.h"

#include <functional>
#include <memory>

class dtpServiceResult;

class dtpUIDBInterface {
public:
    // Looks the logic up anew for one call; null when it is missing. What it returns is released
    // when the call ends.
    using Backend = std::function<std::shared_ptr<dtpUILogicSession>()>;
    // An empty backend uninstalls. Answers the backend it replaces, for a caller that puts it back.
    static Backend install(Backend backend);

    // This plug-in's build stamp; the logic plug-in of the same build answers the same text.
    static std::string buildString();
    // The status text of a successful server result.
    static constexpr char16_t kStatusOK[] = u"OK";
    // The status of writeObject without a logic.
    static constexpr char16_t kInternalError[] = u"Internal Error";

    static bool isConnected();
    // Both forms check the builds first: another build's logic is never asked to log in.
    static bool authenticate(const std::u16string& server, const std::string& accessToken);
    // Passwords are the Base64 text of their UTF-8 bytes.
    static bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                             const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                             const std::string& proxyPassword);
    static bool updateAccessToken(const std::string& accessToken);
    static void reload();
    static std::vector<dtpWorkspaceDetail> getWorkspaceDetail();
    static std::vector<dtpContextDetail> getContextDetail();
    static std::u16string getContextName(const dtpContextID& context);
    static std::u16string getWorkspaceName(const dtpWorkspaceID& workspace);
    static std::vector<dtpObjectTypeDetail> getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                                bool standardIcons);
    static dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const dtpUserTypeDetail::ID& userTypeID);
    static std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID& context);
    static std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID& context);
    static std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID& context);
    static std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID& context);
    static std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                            const dtpDB_ID& referenceTypeID);
    static std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests);
    static dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters);
    static dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request);
    static dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                           const dtpWorkspaceID& workspace, bool recurse);
    static dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                                      const dtpContextID& context, const dtpWorkspaceID& workspace);
    static dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters);
    static void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                    const std::set<dtpAttribID>& attributes);
    static std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                           const dtpAttribID& attribute);
    static std::vector<dtpTransformation> getTransformations(const dtpContextID& context,
                                                             const dtpWorkspaceID& workspace,
                                                             const std::u16string& typeID, bool typeIsAttribute);
    // Failed (with its reason) when the server could not give the list; without a logic, failed as
    // not connected.
    static dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID);
    static dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID);
    static dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                                   const std::vector<dtpTaskInfo::Variable>& variables, const std::u16string& note);
    static dtpVersionDetail getVersionDetail(const std::u16string& versionID);
    static std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context,
                                                              const dtpWorkspaceID& workspace,
                                                              const std::u16string& parentID);
    // -1 without a logic.
    static int32_t getObjectTypeKind(const std::u16string& typeName);
    static std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object);
    static dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request);
    // "Main" without a logic.
    static dtpWorkspaceID getMainWorkspaceID();
    static std::u16string getConfigValue(const std::u16string& name);
    static dtpFetchResult<std::vector<std::u16string>> getNodeFilters();

    // While one lives, the logic reports the server faults of this thread's calls to its log only,
    // without an alert: for the trees' fetches, which log a failed load themselves and must not
    // stop the user once per node. Every other caller keeps its alerts. Without a logic it does
    // nothing (the calls it covers assert that).
    class LogOnlyFaults {
    public:
        LogOnlyFaults();
        ~LogOnlyFaults();
        LogOnlyFaults(const LogOnlyFaults&) = delete;
        LogOnlyFaults& operator=(const LogOnlyFaults&) = delete;

    private:
        bool set = false;
        bool previous = false;
    };

    // While one lives, this thread's server calls through the logic are one run: once a call has
    // used up its retries, the later ones fail at once, so that a server that keeps failing ends a
    // write back object by object within one call's retries. Without a logic it does nothing.
    class ServerRun {
    public:
        ServerRun();
        ~ServerRun();
        ServerRun(const ServerRun&) = delete;
        ServerRun& operator=(const ServerRun&) = delete;

    private:
        std::shared_ptr<dtpUILogicSession> logic;
    };

    // True when the logic's build stamp is this plug-in's, byte for byte; otherwise an error alert
    // with the detail "UI: <ours>\nLogic: <theirs>", and false.
    static bool checkBuildsMatch();
    // True when the result's status is exactly "OK"; otherwise the error alert
    // "DB Comms result: <status>" and false.
    static bool isOK(const dtpServiceResult& result);
};
