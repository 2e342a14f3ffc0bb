// The user interface's session front: log-ins, the session's version and context, queries with
// them filled in, and the icon cache.
#include "dtpUIDBFacade.h"

#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpPlaceData.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"

namespace {

// One slot for the process, null until a host is installed; returned by reference so that
// installHost writes the pointer the readers see.
dtpUIDBFacade::Host*& installedHost() {
    static dtpUIDBFacade::Host* host = nullptr;
    return host;
}

}  // namespace

void dtpUIDBFacade::installHost(Host* host) { installedHost() = host; }

dtpVORNAppDataHolder dtpUIDBFacade::hostAppData() {
    Host* host = installedHost();
    return host ? host->appData() : dtpVORNAppDataHolder();
}

bool dtpUIDBFacade::hostFrontDocData(dtpVORNDocDataHolder& record) {
    Host* host = installedHost();
    return host && host->frontDocData(record);
}

dtpUserTypeDetail::ID dtpUIDBFacade::makeNormalAttributeTypeID() {
    return dtpUserTypeDetail::ID(u"zorva.normalattribute");
}

dtpUserTypeDetail::ID dtpUIDBFacade::makeTermListRootTypeID() {
    return dtpUserTypeDetail::ID(u"Term-list user-type root");
}

// Goes through clearCache so that the icons are destroyed from the last to the first; the vector's
// own destructor promises no order.
dtpUIDBFacade::~dtpUIDBFacade() { clearCache(); }

bool dtpUIDBFacade::authenticate(const std::u16string& server, const std::u16string& user,
                                 const std::string& password, const std::u16string& proxyHost, int32_t proxyPort,
                                 const std::u16string& proxyUser, const std::string& proxyPassword) {
    // A recording of the traffic starts with the connection it replays against, never its password.
    if (dtpLog::getInstance().isEnabled(dtpLog::kMsgRecord, dtpMessageRecorder::kStateCategory))
        dtpMessageRecorder::getInstance().logConnect(server, user);
    return finishLogIn(
        dtpUIDBInterface::authenticate(server, user, password, proxyHost, proxyPort, proxyUser, proxyPassword));
}

bool dtpUIDBFacade::authenticate(const std::u16string& server, const std::string& accessToken) {
    return finishLogIn(dtpUIDBInterface::authenticate(server, accessToken));
}

// The common end of both log-ins. The icons are dropped before the defaults load, because
// loadSessionDefaults notifies DbConnectionChange and an observer that redraws from it would
// otherwise be given icons of the previous session.
bool dtpUIDBFacade::finishLogIn(bool accepted) {
    if (!accepted) return false;
    clearCache();
    loadSessionDefaults();
    return true;
}

// The notification comes last, so that observers refilling from it find the logic reloaded and the
// icon cache empty. Version and context stay as they are, unlike after a log-in.
void dtpUIDBFacade::reload() {
    dtpUIDBInterface::reload();
    clearCache();
    DbConnectionChange::instance().notify();
}

// The three containers go together: iconIndex holds positions in uiData, and a name left in
// missingIcons would keep getUIData from asking again. The empty iconIndex also makes the next
// getUIData load the built-in images.
void dtpUIDBFacade::clearCache() {
    while (!uiData.empty()) uiData.pop_back();  // the last first
    iconIndex.clear();
    missingIcons.clear();
}

dtpContextID dtpUIDBFacade::getContextID() const {
    return sessionContext.isEmpty() ? currentVersion.context : sessionContext;
}

// Fetches only when the version or the context differs from the session's; an empty versionID
// never counts as the same. A new context sets changed by itself, while a new version under the
// same context is announced only when the caller passes changed.
void dtpUIDBFacade::setVersion(const std::u16string& versionID, const dtpContextID& context, bool changed, bool quiet,
                               bool remember) {
    const bool same = !currentVersion.versionID.empty() && currentVersion.versionID == versionID &&
                      sessionContext == context;
    if (!same) {
        dtpObjectDetailRequest request = makeObjectRequest(dtpVORNObjectRef::Factory::createVersionRef(versionID));
        request.workspaceID = dtpUIDBInterface::getMainWorkspaceID();
        if (!(sessionContext == context)) {
            sessionContext = context;
            changed = true;
        }
        request.displayContextID = sessionContext;
        // Read before an empty context is replaced by the version's further down; after that the
        // two cases look alike.
        if (remember) contextFollows = sessionContext.isEmpty();
        const dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths =
            dtpUIDBInterface::getPathsToObject(request);
        // The names come from the last two entries of the first path, hence at least two: of three
        // entries, the version's name is at index 2 and the parent's at index 1. A path with a
        // single entry ends like a failed fetch.
        if (!paths.failed && !paths.value.empty() && paths.value.front().size() > 1) {
            const std::vector<dtpObjectDetail>& path = paths.value.front();
            currentVersion = dtpUIDBInterface::getVersionDetail(versionID);
            versionName = path.back().name;
            parentName = path[path.size() - 2].name;
            if (sessionContext.isEmpty()) sessionContext = currentVersion.context;
        } else {
            currentVersion = dtpVersionDetail();
            versionName.clear();
            parentName.clear();
        }
    }
    // Outside the block, so that a caller can announce with changed even when nothing had to be
    // fetched; by now observers read the new version and names.
    if (changed && !quiet) DbContextWorkspaceChange::instance().notify();
}

void dtpUIDBFacade::loadSessionDefaults() {
    // Emptied first, so that setVersion cannot take the settings' version for the one already
    // current and keep details from before the log-in.
    currentVersion = dtpVersionDetail();
    Host* host = installedHost();
    const dtpVORNAppDataHolder settings = hostAppData();
    const dtpContextID context = settings.DC.empty() ? currentVersion.context : dtpContextID(settings.DC);
    // Quiet, since the DbConnectionChange below tells observers already.
    setVersion(settings.V, context, false, true, true);
    DbConnectionChange::instance().notify();
    if (currentVersion.versionID.empty() && dtpUIDBInterface::isConnected() && host) host->chooseContextAndVersion();
}

// The current version goes in first and stays when there is no host, no front document or no
// version in its record. Otherwise the document's versions replace it: with A current and B and C
// in the record, the request ends with an empty version detail and the identifiers B and C.
void dtpUIDBFacade::initPlaceData(dtpPlaceData& request) {
    request.setVersion(dtpUIDBInterface::getVersionDetail(currentVersion.versionID));
    dtpVORNDocDataHolder document;
    if (!hostFrontDocData(document) || document.versions.empty()) return;
    request.clearVersionIDs();
    request.setVersion(dtpVersionDetail());
    for (const std::u16string& versionID : document.versions) request.addVersionID(versionID);
}

// Two contexts travel in the request: the version's own, and the one from getContextID, which can
// differ from it once the session has a context of its own.
dtpObjectDetailRequest dtpUIDBFacade::makeObjectRequest(const dtpVORNObjectRef& object) const {
    return dtpObjectDetailRequest(currentVersion.workspace, currentVersion.context, object, getContextID(),
                                  currentVersion.versionID, u"");
}

dtpObjectDetailRequest dtpUIDBFacade::makeMainWorkspaceObjectRequest(const dtpVORNObjectRef& object) const {
    dtpObjectDetailRequest request = makeObjectRequest(object);
    request.workspaceID = dtpUIDBInterface::getMainWorkspaceID();
    return request;
}

dtpObjectDetail dtpUIDBFacade::getObjectDetail(const dtpObjectDetailRequest& request) const {
    std::vector<dtpObjectDetail> details = dtpUIDBInterface::getObjectList({request});
    return details.empty() ? dtpObjectDetail() : details.front();
}

std::vector<dtpObjectDetail> dtpUIDBFacade::getObjectList(const std::vector<dtpObjectDetailRequest>& requests) const {
    return dtpUIDBInterface::getObjectList(requests);
}

void dtpUIDBFacade::cacheAttributeNames(const std::set<dtpAttribID>& attributes) const {
    dtpUIDBInterface::cacheAttributeNames(getContextID(), currentVersion.workspace, attributes);
}

std::u16string dtpUIDBFacade::getAttributeName(const dtpAttribID& attribute) const {
    return dtpUIDBInterface::getAttributeName(getContextID(), currentVersion.workspace, attribute);
}

dtpAttributeGroupDetail dtpUIDBFacade::getAttributeGroupDetail(const dtpDB_ID& groupID, bool recurse) const {
    return dtpUIDBInterface::getAttributeGroupDetail(groupID, getContextID(), currentVersion.workspace, recurse);
}

dtpAttributeGroupDetail dtpUIDBFacade::getPathForTemplate(const std::u16string& searchID, bool isGroup) const {
    return dtpUIDBInterface::getPathForTemplate(searchID, isGroup, getContextID(), currentVersion.workspace);
}

std::vector<dtpAttributeDetail> dtpUIDBFacade::getRefAttributes(const dtpDB_ID& referenceTypeID) const {
    return dtpUIDBInterface::getRefAttributes(getContextID(), currentVersion.workspace, referenceTypeID);
}

std::vector<dtpTableTypeDetail> dtpUIDBFacade::getTableTypeDetail(const std::u16string& parentID) const {
    return dtpUIDBInterface::getTableTypeDetail(getContextID(), currentVersion.workspace, parentID);
}

std::vector<dtpTransformation> dtpUIDBFacade::getTransformations(const std::u16string& typeID,
                                                                 bool typeIsAttribute) const {
    return dtpUIDBInterface::getTransformations(getContextID(), currentVersion.workspace, typeID, typeIsAttribute);
}

dtpUserTypeDetail dtpUIDBFacade::getUserTypeDetail(const dtpUserTypeDetail::ID& userType) const {
    return dtpUIDBInterface::getUserTypeDetail(getContextID(), currentVersion.workspace, userType);
}

// The parameters are taken by value, so the workspace and context the caller put in are
// overwritten in this copy only. The main workspace replaces the version's; the context stays the
// session's either way.
dtpFetchResult<std::vector<dtpObjectDetail>> dtpUIDBFacade::search(dtpSearchParameters parameters,
                                                                   bool mainWorkspace) const {
    parameters.workspace = mainWorkspace ? dtpUIDBInterface::getMainWorkspaceID() : currentVersion.workspace;
    parameters.context = getContextID();
    return dtpUIDBInterface::search(parameters);
}

dtpFetchResult<std::vector<dtpTypeAheadResult>> dtpUIDBFacade::typeAheadSearch(
    const dtpTypeAheadParams& parameters) const {
    dtpTypeAheadParams filled = parameters;
    filled.context = getContextID();
    filled.workspace = currentVersion.workspace;
    return dtpUIDBInterface::typeAheadSearch(filled);
}

// The range check covers the fallback position 0 that getUIData enters for an unknown icon name:
// while uiData holds no image, 0 is not below size 0 and the answer is null.
dtpUIDBFacade::UIData* dtpUIDBFacade::cached(const std::u16string& key) const {
    auto found = iconIndex.find(key);
    return found == iconIndex.end() || found->second >= uiData.size() ? nullptr : uiData[found->second].get();
}

dtpUIDBFacade::UIData* dtpUIDBFacade::getUIData(const std::u16string& userTypeID, UIDataFactory& factory) {
    // True on first use and after clearCache. Without a host the index stays empty here; once a
    // server icon is entered, built-in images load only after the cache is emptied.
    if (iconIndex.empty()) {
        if (Host* host = installedHost())
            for (const NamedImage& image : host->builtInImages()) {
                // The size before the push is the position the image takes. The vector may move
                // its pointers as it grows, but not the icons they own, so pointers handed out
                // earlier stay valid.
                iconIndex[image.name] = uiData.size();
                uiData.push_back(factory.make(image.bytes));
            }
    }
    if (UIData* known = cached(userTypeID)) return known;
    // A missing connection is not entered in missingIcons, so the type is asked for once there is
    // one.
    if (missingIcons.count(userTypeID) || !dtpUIDBInterface::isConnected()) return nullptr;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpUIDBFacade", "dtpUIDBFacade::getUIData getting icon data for %s\n",
                     dtpVORNStringUtils::toUTF8(userTypeID).c_str());
    for (const dtpObjectTypeDetail& detail : dtpUIDBInterface::getObjectTypeDetail({userTypeID}, false)) {
        if (detail.userTypeID.empty()) continue;
        if (detail.iconName.empty()) {
            iconIndex[detail.userTypeID] = uiData.size();
            uiData.push_back(factory.make(detail.icon));
            continue;
        }
        auto named = iconIndex.find(detail.iconName);
        if (named != iconIndex.end()) {
            iconIndex[detail.userTypeID] = named->second;
            continue;
        }
        // Logged, not alerted: panels ask while they draw. The user type keeps the first image, so
        // the message comes once per user type until the cache is emptied.
        DTP_LOG(dtpLog::kError, "Couldn't find standard icon %ls for user type %ls\n", detail.iconName.c_str(),
                detail.userTypeID.c_str());
        iconIndex[detail.userTypeID] = 0;
    }
    UIData* found = cached(userTypeID);
    if (!found) missingIcons.insert(userTypeID);  // asked again after the next clearCache only
    return found;
}

std::vector<std::u16string> dtpUIDBFacade::cachedIconNames() const {
    std::vector<std::u16string> names;
    for (const auto& [name, index] : iconIndex) names.push_back(name);
    return names;
}

dtpUIDBFacade& getUIDBFacade() {
    // Lives until static destruction, where its destructor releases the icons still cached;
    // clearCache releases them earlier.
    static dtpUIDBFacade facade;
    return facade;
}
