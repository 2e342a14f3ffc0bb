// Client of the authentication service: log-in with its version checks, asset folder and configuration.
#include "dtpAuthenticateInterface.h"

#include "dtpConnectionData.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpSoapClientCall.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionConstants.h"

#include "vornSoap.h"

#include <algorithm>

namespace {
const char kVersionMismatchKey[] = "0xa7a00kVORNInterfaceVersionMissmatch";
// Servers from this interface version on send their configuration settings with the log-in.
const double kSettingsWithLoginAfter = 6.2;

// The first argument stands on the left, and the callers pass the server's value there: server
// 6.2.1 against our 7.0.0 reads "6.2.1 != 7.0.0".
std::u16string mismatchDetail(const std::string& a, const std::string& b) {
    return dtpVORNStringUtils::fromUTF8(a) + u" != " + dtpVORNStringUtils::fromUTF8(b);
}

// The text of a failed call on one line.
std::string oneLine(std::string text) {
    // Each line feed becomes a blank, so neighbouring words stay apart.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A failed log-in call in words a user can act on, the transport's own text in brackets.
std::u16string callFailure(const std::string& text) {
    // The first match in the order below wins: a text with both "SSL" and "refused" is reported as
    // a certificate problem. The search is case-sensitive. "Connection refused" gives "the server
    // refused the connection (Connection refused)"; an empty text gives the general cause without
    // brackets.
    const auto has = [&text](const char* word) { return text.find(word) != std::string::npos; };
    const char* cause = has("certificate") || has("SSL") || has("TLS") ? "the server's certificate was not accepted"
                        : has("refused")                              ? "the server refused the connection"
                        : has("resolve") || has("host name")          ? "the server's name is not known"
                                                                      : "the server could not be reached";
    return dtpVORNStringUtils::fromUTF8(std::string(cause) + (text.empty() ? "" : " (" + text + ")"));
}
}  // namespace

dtpAuthenticateInterface& dtpAuthenticateInterface::getInstance() {
    static dtpAuthenticateInterface instance;
    return instance;
}

// No first update is needed here, even when already connected: the settings cache starts empty and
// fills on demand.
dtpAuthenticateInterface::dtpAuthenticateInterface() { attach(&dtpDBInterface::getInstance()); }

void dtpAuthenticateInterface::update(Subject* subject) {
    // Settings that came with the log-in must survive the notification, because getConfigValue
    // does not ask the server for them again. The next log-in that brings settings replaces them.
    if (subject == &dtpDBInterface::getInstance() && !settingsFromLogin) configCache.clear();
}

std::string dtpAuthenticateInterface::getClientBuildDate() { return kVORNBuildDate; }

dtpFetchResult<std::string> dtpAuthenticateInterface::getBuildTimestamp() {
    const std::string path = std::string("dtp/plugins/timestamp/indesign/vornpress.win.") +
                             (dtpVORNUtils::hasSessionService() ? "server." : "client.") + "cc15.zip";
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAuthenticateInterface", "Calling rest API with URL: >%s<\n", path.c_str());
    std::vector<uint8_t> reply;
    // Only a failed request is reported as failed; a server without a stamp is a success with an
    // empty text.
    if (!dtpObjectDetailAdaptor::executeRestAPIGet(path, 0, reply))
        return dtpFetchResult<std::string>::failure(dtpFetchReason::kUnreachable);
    const std::string stamp(reply.begin(), reply.end());
    // The comparison stops at the end of a reply shorter than six characters, so an empty or very
    // short reply needs no test of its own.
    return dtpFetchResult<std::string>(stamp.compare(0, 6, "<html>") == 0 ? std::string() : stamp);
}

// Only the first differing part counts. Against our 6.2.1, a server with 7.2.1 raises the alert
// and clears the status, 6.3.1 is logged as a warning and 6.2.4 as information. Clearing the
// status is how authenticate learns that the versions do not fit.
void dtpAuthenticateInterface::checkInterfaceVersion(const std::string& serverVersion, std::u16string& status) {
    const std::vector<std::string> server = dtpVORNStringUtils::split(serverVersion, ".");
    const std::vector<std::string> own = dtpVORNStringUtils::split(kVORNInterfaceVersion, ".");
    const std::u16string detail = mismatchDetail(serverVersion, kVORNInterfaceVersion);
    // The length tests stand first because the parts are read by index here and below. A version
    // with fewer than three parts is treated like a different first part.
    if (server.size() < 3 || own.size() < 3 || server[0] != own[0]) {
        DTP_USER_ALERT_WITH_DETAIL(kVersionMismatchKey, detail, 0);
        status.clear();
    } else if (server[1] != own[1]) {
        DTP_LOG(dtpLog::kWarning, "%s [%ls]\n", kVersionMismatchKey, detail.c_str());
    } else if (server[2] != own[2]) {
        DTP_LOG(dtpLog::kInfo, "%s [%ls]\n", kVersionMismatchKey, detail.c_str());
    }
}

// Returns the same object it was given as status. Both texts are cleared first, so an early return
// leaves the status empty and lastFailure holds only this attempt's reason.
std::u16string& dtpAuthenticateInterface::authenticate(std::u16string& status, const dtpConnectionData& connection) {
    status.clear();
    lastFailure.clear();
    dtpSoapClientCall call("AuthenticationWS", "dtpAuthenticateInterface::authenticate", u"", connection);
    _auth__authenticateResponse response;
    if (!call.run([&] {
            return soap_call___auth__authenticate(call.soap(), call.endpoint(), nullptr,
                                                  call.credentials(soap_new_auth__UserDetail), response);
        })) {
        const dtpFetchReason why = call.failure();
        // A sender fault is the server's refusal of these credentials, told in its own words.
        lastFailure = why.code == dtpFetchReason::kServerFault || why.code == dtpFetchReason::kHttpStatus
                          ? u"the server refused the log-in: " + dtpVORNStringUtils::fromUTF8(oneLine(call.failureText()))
                          : callFailure(oneLine(call.failureText()));
        // A failed call leaves the asset folder, server version and settings of an earlier log-in
        // as they were; a refusal further down clears the asset folder.
        return status;
    }
    const auth__AuthReply* reply = response._result;
    if (!reply) {
        lastFailure = u"the server's answer held no log-in reply";
        return status;
    }

    status = dtpVORNStringUtils::fromUTF8(reply->status);
    if (status != u"OK") {
        lastFailure = u"the server refused the log-in: " + status;
        serverAssetPath.clear();
        return status;
    }
    // Stored before the version check, so the version can be read even when that check clears the
    // status.
    serverVersion = reply->version;
    checkInterfaceVersion(reply->version, status);
    if (status.empty())
        lastFailure = u"the server's interface version " + mismatchDetail(reply->version, kVORNInterfaceVersion) +
                      u" does not fit this plug-in's";

    const std::vector<std::string> parts = dtpVORNStringUtils::split(reply->version, ".");
    double majorMinor = 0;
    // The test is strictly greater: 6.3.1 gives 6.3 and counts, 6.2.9 gives 6.2 and does not. A
    // version with fewer than two parts or an unreadable number gives false, and settings are then
    // requested singly by getConfigValue.
    settingsFromLogin =
        parts.size() >= 2 &&
        dtpVORNStringUtils::readNumber(dtpVORNStringUtils::fromUTF8(parts[0] + "." + parts[1]), majorMinor) &&
        majorMinor > kSettingsWithLoginAfter;
    if (settingsFromLogin) {
        // Cleared first, so that a setting this server does not send cannot keep the value of an
        // earlier log-in.
        configCache.clear();
        for (const auth__ConfigValue* value : reply->configValues)
            if (value)
                configCache[dtpVORNStringUtils::fromUTF8(value->name)] = dtpVORNStringUtils::fromUTF8(value->value);
    }

    // A replay must not reach the server; the stamp is not part of the recording.
    if (dtpMessageRecorder::getInstance().isPlayback()) {
        DTP_LOG(dtpLog::kDebug, "build check skipped during replay\n");
    } else {
        // A stamp that could not be read says nothing about the build; the request's failure has
        // been reported.
        const dtpFetchResult<std::string> stamp = getBuildTimestamp();
        // An empty stamp is not a failure; it goes on to the comparison and raises the alert when
        // it differs from our build date. Neither outcome changes the status.
        if (stamp.failed)
            DTP_LOG(dtpLog::kWarning, "The server's build stamp could not be read; the plug-in build is not checked\n");
        else if (stamp.value != kVORNBuildDate)
            DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNBuildMissmatch", mismatchDetail(stamp.value, kVORNBuildDate), 0);
    }

    // Must be set before the test below, which reads it. The alert there only informs the user;
    // the status stays as it is.
    serverAssetPath = dtpVORNStringUtils::fromUTF8(reply->defaultAssetPath);
    const dtpVORNAppDataHolder& settings = dtpVORNUtils::getVORNAppDataHolder();
    if (settings.AL.empty() && (!settings.UDAP || serverAssetPath.empty()))
        DTP_ERROR_ALERT("0xa7b00kinVORNCDBAssetPathNotSet", true);
    return status;
}

std::u16string dtpAuthenticateInterface::getConfigValue(const std::u16string& name) {
    const auto cached = configCache.find(name);
    if (cached != configCache.end()) return cached->second;
    dtpDBInterface& db = dtpDBInterface::getInstance();
    // With settings from the log-in, a name missing from the cache is one the server did not send,
    // so no request is made. This empty answer is not cached, and neither is the one given without
    // a connection.
    if (!db.isConnected() || settingsFromLogin) return {};

    std::u16string value;
    dtpSoapClientCall call("AuthenticationWS", "dtpAuthenticateInterface::getConfigValue", u"");
    _auth__getConfigSettingResponse response;
    if (call.run([&] {
            return soap_call___auth__getConfigSetting(call.soap(), call.endpoint(), nullptr,
                                                      call.credentials(soap_new_auth__UserDetail),
                                                      dtpVORNStringUtils::toUTF8(name), response);
        })) {
        // Only a reply with status OK sets the value. A failed call, a refusal or a reply without
        // a result leaves it empty, and that empty value is what gets cached.
        if (response._result && response._result->status != "OK")
            DTP_ERROR_MESSAGE("WebService returned error %s", response._result->status.c_str());
        else if (response._result)
            value = dtpVORNStringUtils::fromUTF8(response._result->value);
    }
    // A failing setting is asked for once per connection.
    configCache[name] = value;
    return value;
}
