// The connection to the server: log-in, repeated log-ins, tokens, proxy and the service clients behind it.
#include "dtpDBInterface.h"

#include "dtpAuthenticateInterface.h"
#include "dtpBase64.h"
#include "dtpContextInterface.h"
#include "dtpHeaderValue.h"
#include "dtpInterfaceUtils.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpOwners.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpWorkspaceInterface.h"

#include <sys/stat.h>

#include <chrono>

namespace {
// Returns the name of the first entry whose ID compares equal, or an empty string when there is
// none.
template <typename Details, typename ID>
std::u16string nameOf(const std::vector<Details>& details, const ID& id) {
    for (const Details& detail : details)
        if (detail.id.compare(id) == 0) return detail.name;
    return {};
}

// The clock lives in a function-local static, so it is built on first use and can be set before
// the interface itself exists. An empty function means the system clock.
dtpDBInterface::Clock& clockSource() {
    static dtpDBInterface::Clock source;
    return source;
}
}  // namespace

dtpDBInterface& dtpDBInterface::getInstance() {
    static dtpDBInterface instance;
    return instance;
}

// There are no lists to clear yet; the call starts the object in the same state as after any
// connection change.
dtpDBInterface::dtpDBInterface() : services(defaultServices()) { notifyConnectionChange(); }

dtpDBInterface::Services dtpDBInterface::defaultServices() {
    // The last entry, the conversion check, stays empty, and a log-in skips it until setServices
    // supplies one.
    return {&dtpContextInterface::fetchContextList, &dtpWorkspaceInterface::fetchWorkspaceList, nullptr};
}

dtpDBInterface::~dtpDBInterface() = default;

// Replaces all the entries at once, so a caller that wants to add one starts from defaultServices.
// Lists already loaded are kept until the connection changes.
void dtpDBInterface::setServices(Services newServices) { services = std::move(newServices); }

void dtpDBInterface::setClock(Clock clock) { clockSource() = std::move(clock); }

int64_t dtpDBInterface::now() {
    if (clockSource()) return clockSource()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The flag describes the record being replaced, so it is cleared with it. Observers are not told
// here; that is left to the callers.
void dtpDBInterface::setConnection(std::unique_ptr<dtpConnectionData> record) {
    connection = std::move(record);
    acceptedWithoutPassword = false;
}

// The record goes first, so an observer that asks during the notification already finds no
// connection.
void dtpDBInterface::dropConnection() {
    connection.reset();
    notifyConnectionChange();
}

std::string dtpDBInterface::readServerPassword() {
    const std::string path = dtpVORNStringUtils::toUTF8(
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kDataFolder, u"dbPassword"));
    // The mask covers every permission of group and others. An absent file gives an empty password
    // silently, a refused one also leaves a warning.
    std::string bytes;
    // A password that others may read or plant is no password of this user.
    const dtpInterfaceUtils::GuardedFile read = dtpInterfaceUtils::readGuardedFile(path, S_IRWXG | S_IRWXO, bytes);
    if (read == dtpInterfaceUtils::GuardedFile::kAbsent) return {};
    if (read == dtpInterfaceUtils::GuardedFile::kRefused) {
        DTP_LOG(dtpLog::kWarning, "'%s' is ignored: it must be a file of this user that nobody else can read\n", path.c_str());
        return {};
    }
    // The lines up to the first empty one, joined without their line breaks.
    std::string text;
    size_t start = 0;
    // For example "ab\r\ncd\n\nef" gives "abcd": the carriage return is dropped, and the empty
    // third line ends the reading before "ef".
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line break runs to the end of the text; start then lies beyond the
        // size and the loop ends.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        text += line;
        start = end + 1;
    }
    return text;
}

// The server's own reason is put in brackets when there is one. The advice depends on the edition:
// the password file with a session service, otherwise the dialog or the script argument.
std::u16string dtpDBInterface::withoutPassword(const std::u16string& refusal) {
    std::u16string why = u"no password was given, and the server refused the log-in without one";
    if (!refusal.empty()) why += u" (" + refusal + u")";
    if (dtpVORNUtils::hasSessionService())
        return why + u"; the file " +
               dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kDataFolder, u"dbPassword") +
               u", which the server edition reads, supplies one";
    return why + u"; the connect dialog's password, or the third argument of connectToDatabase, supplies one";
}

bool dtpDBInterface::authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                                  const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                                  const std::string& proxyPassword) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "authenticate server %ls, user %ls", server.c_str(), user.c_str());
    // Taken before the server is asked, so the validity counts from the start of the log-in. One
    // begun at 1000 is answered from memory up to 1599 and goes to the server again at 1600.
    const int64_t time = now();
    std::string effectivePassword = password;
    if (effectivePassword.empty() && dtpVORNUtils::hasSessionService()) {
        const std::string text = readServerPassword();
        // Passwords in the record are base64 text, so the file's plain text is encoded here,
        // behind its prefix.
        if (!text.empty()) effectivePassword = base64Encode("impersonate:" + text);
    }

    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    const bool recording = recorder.isRecording();
    // Built after the password file has been read, so a changed file makes the record differ from
    // the current connection and forces a new log-in.
    auto record = std::make_unique<dtpConnectionData>();
    record->server = server;
    record->user = user;
    record->password = effectivePassword;
    record->proxyHost = proxyHost;
    record->proxyPort = proxyPort;
    record->proxyUser = proxyUser;
    record->proxyPassword = proxyPassword;
    // While recording every log-in goes to the server, so that the recording holds it.
    if (connection && !recording && *connection == *record && time < loginValidUntil) {
        loginFailure.clear();
        return true;
    }

    // Any other log-in, another user's included, starts afresh: the observers are told below
    // whatever the outcome, so that nothing cached for the previous connection survives.
    setConnection(std::move(record));
    std::u16string status;
    // Sent without a password too: the server decides, and it may have users without one.
    dtpAuthenticateInterface::getInstance().authenticate(status, *connection);
    if (status != getOKStatus()) {
        loginFailure = dtpAuthenticateInterface::getInstance().getLastFailure();
        if (effectivePassword.empty()) loginFailure = withoutPassword(loginFailure);
        DTP_LOG(dtpLog::kError, "Log-in to %ls as %ls refused: %ls\n", server.c_str(), user.c_str(),
                loginFailure.c_str());
        // Clears the cached lists and tells the observers. The validity is set to zero as well, so
        // no later log-in is answered from the time of an earlier one.
        dropConnection();
        loginValidUntil = 0;
        return false;
    }
    loginFailure.clear();
    // Set before the observers are told, because isConnected needs it for a user without a
    // password and an observer may ask.
    acceptedWithoutPassword = effectivePassword.empty();
    if (recording) {
        recorder.setRecordDocumentPending(true);
        recorder.setDownloadCounter(1);
    } else if (recorder.isPlayback()) {
        recorder.setPlaybackDocumentPending(true);
    }
    // Runs only after the server has accepted, so lists fetched by an observer belong to the new
    // connection.
    notifyConnectionChange();
    loginValidUntil = time + kLoginValiditySeconds;
    // Comes last, when the connection, its validity and the cleared lists are all in place.
    if (services.checkConvTableSettings) services.checkConvTableSettings();
    return true;
}

namespace {
// The token travels as the Bearer header of every request: one that would break the header is
// refused before it is kept or sent.
bool isSendableToken(const std::string& accessToken) {
    if (dtpHeaderValue::isAllowed(accessToken)) return true;
    DTP_LOG(dtpLog::kError, "The access token was refused: it holds a line break or another control character, "
                            "which no HTTP header may hold; it is not sent\n");
    return false;
}
}  // namespace

// The token is checked before anything is changed, so a refused one leaves the current connection
// and its caches untouched.
bool dtpDBInterface::authenticateWithToken(const std::u16string& server, const std::string& accessToken) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "authenticate server %ls using access token", server.c_str());
    if (!isSendableToken(accessToken)) {
        loginFailure = u"the access token holds characters that no HTTP header may hold";
        return false;
    }
    // The same server and token are accepted without asking the server, and unlike a password
    // log-in this has no time limit.
    if (connection && connection->server == server && connection->accessToken == accessToken) return true;
    // Another token may be another user: the previous connection's caches go first.
    if (connection) dropConnection();
    auto record = std::make_unique<dtpConnectionData>();
    record->server = server;
    record->accessToken = accessToken;
    setConnection(std::move(record));
    std::u16string status;
    dtpAuthenticateInterface::getInstance().authenticate(status, *connection);
    if (status != getOKStatus()) {
        loginFailure = dtpAuthenticateInterface::getInstance().getLastFailure();
        DTP_LOG(dtpLog::kError, "Log-in to %ls with an access token refused: %ls\n", server.c_str(),
                loginFailure.c_str());
        // The rejected record must not stay behind, or isConnected would report a connection on
        // the strength of its server and token.
        dropConnection();
        return false;
    }
    loginFailure.clear();
    if (services.checkConvTableSettings) services.checkConvTableSettings();
    return true;
}

// Swaps the token inside the existing record without a log-in or a notification, so the loaded
// contexts and workspaces stay. It needs a connection to work on and returns false without one.
bool dtpDBInterface::updateAccessToken(const std::string& accessToken) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "update access token");
    if (!connection) return false;
    // Refused, the token in use stays until it expires: the caller's refresh has failed.
    if (!isSendableToken(accessToken)) return false;
    if (!accessToken.empty()) {
        connection->accessToken = accessToken;
        return true;
    }
    dropConnection();
    return false;
}

// Sends the current record to the server again, bypassing the validity period that authenticate
// observes. The caches are dropped and the observers told first, even when there is no connection.
void dtpDBInterface::reauthenticate() {
    notifyConnectionChange();
    if (!connection) return;
    std::u16string status;
    dtpAuthenticateInterface::getInstance().authenticate(status, *connection);
}

// Flags and lists are reset before notify, so an observer that calls getContexts or getWorkspaces
// fetches afresh instead of getting the old list. References handed out earlier see the emptied
// vectors.
void dtpDBInterface::notifyConnectionChange() {
    contextsLoaded = false;
    workspacesLoaded = false;
    contexts.clear();
    workspaces.clear();
    notify();
}

bool dtpDBInterface::isConnected() const {
    // A server with a token is enough. A server with a user but no password counts only after
    // authenticate has recorded that the server accepted it.
    return connection && !connection->server.empty() &&
           (!connection->accessToken.empty() ||
            (!connection->user.empty() && (!connection->password.empty() || acceptedWithoutPassword)));
}

// Without a connection the reference is to a shared empty record. Otherwise it points into the
// current record and must not be kept across a log-in or a dropped connection.
const dtpConnectionData& dtpDBInterface::getConnectionData() const {
    static const dtpConnectionData none;
    return connection ? *connection : none;
}

const std::vector<dtpContextDetail>& dtpDBInterface::getContexts() {
    // Fetches on first use. A successful fetch counts as loaded even when the list is empty; a
    // failed one leaves the flag unset and returns the empty list, so the next call tries again.
    if (contextsLoaded || !connection || !services.fetchContextList) return contexts;
    dtpFetchResult<std::vector<dtpContextDetail>> fetched = services.fetchContextList(*connection);
    if (fetched.failed) return contexts;
    contexts = std::move(fetched.value);
    contextsLoaded = true;
    return contexts;
}

// May ask the server, as it loads the list on demand. An unknown ID and a failed fetch both give
// an empty name.
std::u16string dtpDBInterface::getContextName(const dtpContextID& context) { return nameOf(getContexts(), context); }

// Works like getContexts but with its own flag, so one list can be loaded while the other is still
// missing.
const std::vector<dtpWorkspaceDetail>& dtpDBInterface::getWorkspaces() {
    if (workspacesLoaded || !connection || !services.fetchWorkspaceList) return workspaces;
    dtpFetchResult<std::vector<dtpWorkspaceDetail>> fetched = services.fetchWorkspaceList(*connection);
    if (fetched.failed) return workspaces;
    workspaces = std::move(fetched.value);
    workspacesLoaded = true;
    return workspaces;
}

std::u16string dtpDBInterface::getWorkspaceName(const dtpWorkspaceID& workspace) {
    return nameOf(getWorkspaces(), workspace);
}

const dtpWorkspaceID& dtpDBInterface::getMainWorkspaceID() {
    static const dtpWorkspaceID main(u"Main");
    return main;
}

const std::u16string& dtpDBInterface::getOKStatus() {
    static const std::u16string ok = u"OK";
    return ok;
}

bool dtpDBInterface::isStatusOK(const dtpServiceResult& result) { return result.status == getOKStatus(); }

// Case counts: "Asset" gives 2, while "asset" and an empty type give -1.
int32_t dtpDBInterface::getObjectKindCode(const dtpVORNObjectRef& reference) {
    const std::u16string& type = reference.objectTypeID;
    if (type == u"Product") return 1;
    if (type == u"Asset") return 2;
    if (type == u"Classification") return 3;
    if (type == u"Version") return 8;
    return -1;
}
