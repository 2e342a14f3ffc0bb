// Scans the event-handler folder into the script registry, skipping what others could change.
#include "dtpScriptFolderObserver.h"

#include "HostSession.h"
#include "IScriptUtils.h"
#include "WFolderTraverser.h"
#include "dtpLog.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the host's script utilities are asked for: the scripts folder of the user.
constexpr int32_t kUserScriptsScope = 1;

bool isFolder(const std::string& path) {
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder; a path that cannot be read
    // counts as none.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Owned by this user (or the system) and writable by nobody else.
bool isPrivate(const struct stat& info) {
    // Mode 0644 passes; 0664 has the group's write bit and fails, whoever owns the entry.
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string extensionOf(const std::string& name) {
    // The last dot decides: "a.b.jsx" gives "jsx", a name without a dot gives the empty text. The
    // case is kept, so "JSX" does not match in scan.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

dtpScriptFolderObserver::dtpScriptFolderObserver() {
    attach(&dtpProcessFolderChange::instance());
    scan();
}

// The subject outlives this observer, so it must not keep a pointer to it.
dtpScriptFolderObserver::~dtpScriptFolderObserver() { detach(&dtpProcessFolderChange::instance()); }

void dtpScriptFolderObserver::update(Subject* subject) {
    if (subject == &dtpProcessFolderChange::instance()) scan();
}

dtpScriptFolderObserver::Script* dtpScriptFolderObserver::find(const std::u16string& name) {
    const auto found = fScripts.find(name);
    // Points into the map, so changes to the filter made through it stay in the registry until
    // scan clears it.
    return found == fScripts.end() ? nullptr : &found->second;
}

std::string dtpScriptFolderObserver::getHandlerFolder() {
    std::string folder = dtpVORNStringUtils::toUTF8(
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(dtpVORNAppDataHolder::kScriptsFolder));
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    if (isFolder(folder)) return folder;
    std::string hostScripts;
    // If the host names no folder, the data folder's path is returned although it is no folder;
    // scan then finds nothing there and leaves the registry empty.
    if (Utils<IScriptUtils>()->GetScriptsFolder(hostScripts, kUserScriptsScope) == kSuccess)
        folder = hostScripts + (hostScripts.ends_with('/') ? "" : "/") + "VORNEventHandlers";
    return folder;
}

std::set<std::u16string> dtpScriptFolderObserver::defaultFilter() {
    const dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    return {events.getEventName(dtpVORNLogicEvent::kNotifyItemPickup),
            events.getEventName(dtpVORNLogicEvent::kAfterSetRowData),
            events.getEventName(dtpVORNLogicEvent::kPerformTableMountPlugin)};
}

dtpScriptFolderObserver::FileCheck dtpScriptFolderObserver::checkScriptFile(const std::string& path) {
    struct stat info;
    // lstat looks at the entry itself, so a link is seen as a link and is refused by the
    // regular-file test, whatever it points to.
    if (::lstat(path.c_str(), &info) != 0) return FileCheck::kMissing;
    return S_ISREG(info.st_mode) && isPrivate(info) ? FileCheck::kUsable : FileCheck::kRefused;
}

void dtpScriptFolderObserver::scan() {
    // Cleared before any check, so that each early return below leaves an empty registry and not
    // the scripts of the former folder.
    fScripts.clear();
    const std::string folder = getHandlerFolder();
    struct stat info;
    // A missing folder is an ordinary state and gets no warning, unlike one that others can write.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    if (!isPrivate(info)) {
        DTP_LOG(dtpLog::kWarning, "'%s' is ignored: handler scripts run only from a folder nobody else can write\n",
                folder.c_str());
        return;
    }
    const std::set<std::u16string> filter = defaultFilter();
    WFolderTraverser traverser(folder, true, false, true, true);
    WFolderTraverser::Entry entry;
    while (traverser.Next(entry)) {
        const std::string extension = extensionOf(entry.name);
        if (entry.isFolder || (extension != "jsx" && extension != "jsxbin")) continue;
        if (checkScriptFile(entry.path) != FileCheck::kUsable) {
            DTP_LOG(dtpLog::kWarning, "'%s' is skipped: a handler script must be a file of this user that nobody else "
                    "can change\n", entry.path.c_str());
            continue;
        }
        // Each script gets its own copy of the filter, so clearing an event for one leaves the
        // others as they are. A later file of the same name replaces the earlier one.
        fScripts[dtpVORNStringUtils::fromUTF8(entry.name)] = {entry.path, filter};
    }
}
