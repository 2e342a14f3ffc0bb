/*
 * Takes the place of the server session, the settings host and the views behind links, with
 * answers set by the test and calls kept for it to read. A test fills the public answer fields,
 * creates an Installation to put the fake behind the process-wide bridge, runs the model and then
 * checks the counters and recorded arguments. Fields with "last" in their name hold the latest
 * call, while the lists of writes, locks and releases grow with each call. Nothing clears these
 * records, so a reused fake counts on from before. An Installation undoes itself when destroyed,
 * so the fake must be declared first and outlive it.
 */
#pragma once
// A fake of the logic plug-in's session for the user-interface models: fixed answers, and what was
// asked of it; and views that record where links lead.

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUILogicSession.h"
#include "dtpVORNTaskPanelUtils.h"
#include "dtpVORNAppDataHolder.h"

class FakeLogicSession : public dtpUILogicSession {
public:
    // Installs this fake as the bridge's logic (not owned) until the installation ends.
    struct Installation {
        // Puts back the backend it replaced: in a program that links the plug-in's code, the
        // plug-in's own, which later tests of the same process log in through.
        explicit Installation(FakeLogicSession& logic)
            : replaced(dtpUIDBInterface::install(
                  [&logic] { return std::shared_ptr<dtpUILogicSession>(&logic, [](auto*) {}); })) {}
        // Installations can be nested as long as they end in reverse order, each putting back what
        // it found.
        ~Installation() { dtpUIDBInterface::install(std::move(replaced)); }
        // A copy would put a backend back a second time when it ended.
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        // The backend in force before this one, as returned by install. The fake's own backend
        // hands out pointers that delete nothing, so the fake must also outlive any pointer still
        // held.
        dtpUIDBInterface::Backend replaced;
    };

    bool connected = true;
    // Starts out equal to the bridge's own build string; a test changes it to present a plug-in of
    // another build.
    std::string build = dtpUIDBInterface::buildString();
    // The answer of both kinds of log-in, by token and by password; logIns counts both as well.
    bool acceptLogIn = true;
    int logIns = 0;
    int reloads = 0;
    int pathCalls = 0;
    int objectTypeCalls = 0;
    // The state the bridge's LogOnlyFaults sets.
    bool faultsToLogOnly = false;
    // Written by the password log-in only, so a log-in by token leaves the earlier value in place.
    std::string lastPassword;
    // The other values of the last password log-in.
    std::u16string lastServer, lastUser, lastProxyHost, lastProxyUser;
    // Stays at -1 until a password log-in has happened.
    int32_t lastProxyPort = -1;
    std::string lastProxyPassword;
    dtpObjectDetailRequest lastPathRequest;
    std::vector<dtpObjectDetailRequest> lastRequests;
    dtpSearchParameters lastSearch;
    dtpTypeAheadParams lastTypeAhead;
    int typeAheadCalls = 0;
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadHits;
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths;
    std::map<std::u16string, dtpVersionDetail> versions;
    std::vector<dtpObjectTypeDetail> objectTypes;
    // Returned whole by getObjectList, whatever the requests name. A test can therefore answer
    // more, fewer or other objects than were asked for.
    std::vector<dtpObjectDetail> objects;
    // Task links: when set, answers getPathsToObject by request instead of paths.
    std::function<dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>>(const dtpObjectDetailRequest&)> pathsFor;

    bool isConnected() override { return connected; }
    bool authenticate(const std::u16string& server, const std::string& accessToken) override {
        // Counted before the answer, so refused log-ins are included. Server and token are not
        // kept here.
        ++logIns;
        return acceptLogIn;
    }
    bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                      const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                      const std::string& proxyPassword) override {
        ++logIns;
        lastServer = server;
        lastUser = user;
        lastPassword = password;
        lastProxyHost = proxyHost;
        lastProxyPort = proxyPort;
        lastProxyUser = proxyUser;
        lastProxyPassword = proxyPassword;
        return acceptLogIn;
    }
    // The access tokens handed over; refused when empty or while acceptAccessToken is false.
    bool updateAccessToken(const std::string& accessToken) override {
        // Noted before the check, so refused and empty tokens are in the list too.
        accessTokens.push_back(accessToken);
        return acceptAccessToken && !accessToken.empty();
    }
    bool acceptAccessToken = true;
    std::vector<std::string> accessTokens;
    void reload() override { ++reloads; }
    std::vector<dtpWorkspaceDetail> getWorkspaceDetail() override { return {}; }
    std::vector<dtpContextDetail> getContextDetail() override { return {}; }
    std::u16string getContextName(const dtpContextID& context) override { return u"name of " + context.id; }
    std::u16string getWorkspaceName(const dtpWorkspaceID& workspace) override { return {}; }
    std::vector<dtpObjectTypeDetail> getObjectTypeDetail(const std::vector<std::u16string>& userTypeIDs,
                                                         bool standardIcons) override {
        ++objectTypeCalls;
        // The result follows the order of objectTypes and not of the IDs asked for. Unknown IDs
        // are left out without a gap, so it may be shorter than the request, and an ID asked for
        // twice yields its type twice.
        std::vector<dtpObjectTypeDetail> found;
        for (const dtpObjectTypeDetail& type : objectTypes)
            for (const std::u16string& id : userTypeIDs)
                if (type.userTypeID == id) found.push_back(type);
        return found;
    }
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                        const dtpUserTypeDetail::ID& userTypeID) override {
        return {};
    }
    std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID& context) override { return {}; }
    std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpDB_ID& referenceTypeID) override {
        return {};
    }
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override {
        lastRequests = requests;
        return objects;
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) override {
        // Only the parameters are kept; the answer is an empty result unless a derived fake
        // overrides this.
        lastSearch = parameters;
        return {};
    }
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request) override {
        ++pathCalls;
        lastPathRequest = request;
        // The function goes before the fixed paths. The call is counted and its request stored
        // either way.
        if (pathsFor) return pathsFor(request);
        return paths;
    }
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                    const dtpWorkspaceID& workspace, bool recurse) override {
        return {};
    }
    dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool isGroup,
                                               const dtpContextID& context, const dtpWorkspaceID& workspace) override {
        return {};
    }
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters) override {
        lastTypeAhead = parameters;
        ++typeAheadCalls;
        return typeAheadHits;
    }
    // One entry per call of the name cache.
    std::vector<std::set<dtpAttribID>> cachedAttributeNames;
    void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                             const std::set<dtpAttribID>& attributes) override {
        cachedAttributeNames.push_back(attributes);
    }
    std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                    const dtpAttribID& attribute) override {
        // Without a function set, each attribute answers an empty name.
        return attributeNames ? attributeNames(attribute) : std::u16string();
    }
    // The update model: attribute names, prefetched user types and the writes, with their answers.
    std::function<std::u16string(const dtpAttribID&)> attributeNames;
    // User types by object ID; an object not listed here answers an empty string.
    std::map<std::u16string, std::u16string> prefetchedUserTypes;
    std::vector<dtpObjectWriteDetail> writes;
    // When unset, a write is answered with a default-constructed detail.
    std::function<dtpObjectWriteDetail(const dtpObjectWriteDetail&)> writeAnswer;
    std::vector<dtpTransformation> getTransformations(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const std::u16string& typeID, bool typeIsAttribute) override {
        return {};
    }
    // Task lists: the answer of every list request, the versions asked for and whether faults were
    // to be logged only.
    dtpFetchResult<std::vector<dtpTaskInfo>> taskList;
    std::vector<std::u16string> taskListVersions;
    // Runs in step with taskListVersions: the same index in both describes the same call. The flag
    // is read at the time of the request, so switching it back afterwards does not alter the
    // record.
    std::vector<bool> taskListFaultsLogOnly;
    dtpFetchResult<std::vector<dtpTaskInfo>> getTaskList(const std::u16string& versionID) override {
        taskListVersions.push_back(versionID);
        taskListFaultsLogOnly.push_back(faultsToLogOnly);
        return taskList;
    }
    // Locks and releases: what each answers, and what was asked.
    std::function<dtpTaskInfo(const dtpTaskInfo::ID&)> lockAnswer;
    std::vector<std::u16string> lockedTasks;
    dtpTaskInfo lockTask(const dtpTaskInfo::ID& taskID) override {
        lockedTasks.push_back(taskID.id);
        // The task is noted first, so a lock that the function refuses is recorded as well.
        // Without a function the answer is a default task info, unlike a release, which starts out
        // with the OK status.
        return lockAnswer ? lockAnswer(taskID) : dtpTaskInfo();
    }
    // The arguments of one release, copied so that they can be checked after the caller's own
    // values are gone.
    struct Release {
        std::u16string taskID;
        bool cancel;
        std::vector<dtpTaskInfo::Variable> variables;
        std::u16string note;
    };
    std::vector<Release> releases;
    // One answer for all releases, OK until a test replaces it.
    dtpTaskInfo releaseAnswer{dtpUIDBInterface::kStatusOK};
    dtpTaskInfo releaseTask(const dtpTaskInfo::ID& taskID, bool cancel,
                            const std::vector<dtpTaskInfo::Variable>& variables, const std::u16string& note) override {
        releases.push_back({taskID.id, cancel, variables, note});
        return releaseAnswer;
    }
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override {
        // An unknown version gives a default detail, and asking for it does not add it to the map.
        return versions.count(versionID) ? versions.at(versionID) : dtpVersionDetail();
    }
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const std::u16string& parentID) override {
        return {};
    }
    int32_t getObjectTypeKind(const std::u16string& typeName) override {
        // Knows two type names and answers -1 for all others, so a test that needs further kinds
        // overrides this.
        return typeName == u"Product" ? 1 : typeName == u"Version" ? 8 : -1;
    }
    std::u16string getPrefetchedObjectUserType(const dtpVORNObjectRef& object) override {
        const auto found = prefetchedUserTypes.find(object.objectID);
        return found == prefetchedUserTypes.end() ? std::u16string() : found->second;
    }
    dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& request) override {
        // Recorded before the answer is worked out, so a writeAnswer function already finds the
        // current request at the end of writes.
        writes.push_back(request);
        // Added once per write, which keeps it in step with writes: if the second write came after
        // the run was closed, the lists hold two writes and true, false.
        writesInRun.push_back(openRuns > 0);
        return writeAnswer ? writeAnswer(request) : dtpObjectWriteDetail();
    }
    dtpWorkspaceID getMainWorkspaceID() override { return dtpWorkspaceID(u"Main"); }
    std::string getBuildString() override { return build; }
    std::u16string getConfigValue(const std::u16string& name) override { return {}; }
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override { return {}; }
    // Returns the state before the call, which lets the caller put it back when done.
    bool setServerFaultsToLogOnly(bool logOnly) override { return std::exchange(faultsToLogOnly, logOnly); }
    // The runs opened and not yet closed, and for each write whether one was open.
    int openRuns = 0;
    std::vector<bool> writesInRun;
    // A count and not a flag, so runs may be nested: open, open, close leaves 1, and a write then
    // still counts as inside a run. A test can check for 0 at the end to see that each run opened
    // was closed.
    void openServerRun(bool open) override { openRuns += open ? 1 : -1; }
};

// A host of the session front whose settings a test sets; no images, no front document.
class FakeSettingsHost : public dtpUIDBFacade::Host {
public:
    // Gives out a reference to the member below, so the host must live as long as the images are
    // in use.
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    // Returned by value, so a caller sees a change to the settings only when it asks again.
    dtpVORNAppDataHolder appData() override { return settings; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
    std::vector<dtpUIDBFacade::NamedImage> images;
    dtpVORNAppDataHolder settings;
};

// How often the part occurs in the text (a log file's, say).
inline int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on behind each match, so overlapping matches are not counted: "aa" occurs
    // twice in "aaaa" and once in "aaa". The part needs at least one character for the search to
    // move on.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The views that following a link shows things in: a fixed selection, and every path shown (by
// view) and document opened, in order.
class RecordingTaskViews : public dtpVORNTaskPanelUtils::Views {
public:
    struct Installation {
        explicit Installation(RecordingTaskViews& views) { dtpVORNTaskPanelUtils::installViews(&views); }
        // Leaves no views installed, rather than putting earlier ones back as the logic session's
        // installation does. Two of these should therefore not be nested.
        ~Installation() { dtpVORNTaskPanelUtils::installViews(nullptr); }
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
    };
    struct Shown {
        std::u16string view;
        std::vector<std::u16string> objects;  // the path's object IDs
        // Lets a test compare the whole list of shown paths in one expectation, view and IDs
        // together.
        bool operator==(const Shown&) const = default;
    };

    // Answered for whichever view is asked, together with its user type, so the view named by a
    // link makes no difference to the selection.
    dtpVORNObjectRef selected;
    std::u16string selectedUserType;
    std::vector<Shown> shown;
    std::vector<dtpVORNObjectRef> opened;

    dtpVORNObjectRef selectedObject(const std::u16string& view, std::u16string& userType) override {
        userType = selectedUserType;
        return selected;
    }
    void showInPublicationView(const std::vector<dtpObjectDetail>& path) override {
        // Noted under the constant that links use for this view, so that the two kinds of view can
        // share one list and keep the order between them.
        record(dtpVORNTaskURL::kPublicationView, path);
    }
    void showInStructureView(const std::vector<dtpObjectDetail>& path) override {
        record(dtpVORNTaskURL::kStructureView, path);
    }
    bool openObjectDocument(const dtpObjectDetail& object) override {
        opened.push_back(object.objectRef);
        // Opening succeeds for any object, so the path taken when a document cannot be opened is
        // not reached with these views.
        return true;
    }

private:
    void record(const std::u16string& view, const std::vector<dtpObjectDetail>& path) {
        Shown entry{view, {}};
        // Keeps the IDs in path order. An empty path still gives an entry, with no objects, so the
        // call itself remains visible.
        for (const dtpObjectDetail& element : path) entry.objects.push_back(element.objectRef.objectID);
        shown.push_back(std::move(entry));
    }
};
