#include "dtpAuthenticateInterface.h"

#include "SoapRetryCounter.h"
#include "dtpConnectionData.h"
#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpSoapCall.h"
#include "dtpSoapProxy.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionConstants.h"

#include "vornSoap.h"

using SU = dtpVORNStringUtils;

namespace {
const char kVersionMismatchKey[] = "0xa7a00kVORNInterfaceVersionMissmatch";
// Servers from this interface version on send their configuration settings with the log-in.
const double kSettingsWithLoginAfter = 6.2;

// The request's credentials: none with an access token (it travels as the Bearer header),
// else the user and the stored password text.
auth__UserDetail* makeUserDetail(struct soap* soap, const dtpConnectionData& connection) {
    auto* detail = soap_new_auth__UserDetail(soap);
    if (!detail || !connection.accessToken.empty()) return detail;
    detail->userName = soap_new_std__string(soap);
    detail->password = soap_new_std__string(soap);
    if (detail->userName) *detail->userName = SU::toUTF8(connection.user);
    if (detail->password) *detail->password = connection.password;
    return detail;
}

std::u16string mismatchDetail(const std::string& a, const std::string& b) {
    return SU::fromUTF8(a) + u" != " + SU::fromUTF8(b);
}
}  // namespace

dtpAuthenticateInterface& dtpAuthenticateInterface::getInstance() {
    static dtpAuthenticateInterface instance;
    return instance;
}

dtpAuthenticateInterface::dtpAuthenticateInterface() { attach(&dtpDBInterface::getInstance()); }

void dtpAuthenticateInterface::update(Subject* subject) {
    if (subject == &dtpDBInterface::getInstance() && !settingsFromLogin) configCache.clear();
}

std::string dtpAuthenticateInterface::getClientBuildDate() { return kVORNBuildDate; }

std::string dtpAuthenticateInterface::getBuildTimestamp() {
    const std::string path = std::string("dtp/plugins/timestamp/indesign/vornpress.win.") +
                             (dtpVORNUtils::hasSessionService() ? "server." : "client.") + "cc15.zip";
    DTP_LOG_CATEGORY(4, "dtpAuthenticateInterface", "Calling rest API with URL: >%s<\n", path.c_str());
    std::vector<uint8_t> reply;
    dtpCurlWrapperWithAuthentication request(("/" + path).c_str(), "0xa7a00kVORNErrorInRestapiCall",
                                             "dtpObjectDetailAdaptor::executeRestAPIGet");
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
    request.perform();
    const std::string stamp(reply.begin(), reply.end());
    return stamp.compare(0, 6, "<html>") == 0 ? std::string() : stamp;
}

void dtpAuthenticateInterface::checkInterfaceVersion(const std::string& serverVersion, std::u16string& status) {
    const std::vector<std::string> server = SU::split(serverVersion, ".");
    const std::vector<std::string> own = SU::split(kVORNInterfaceVersion, ".");
    const std::u16string detail = mismatchDetail(serverVersion, kVORNInterfaceVersion);
    if (server.size() < 3 || own.size() < 3 || server[0] != own[0]) {
        DTP_USER_ALERT_WITH_DETAIL(kVersionMismatchKey, detail, 0);
        status.clear();
    } else if (server[1] != own[1]) {
        DTP_LOG(1, "%s [%ls]\n", kVersionMismatchKey, detail.c_str());
    } else if (server[2] != own[2]) {
        DTP_LOG(3, "%s [%ls]\n", kVersionMismatchKey, detail.c_str());
    }
}

std::u16string& dtpAuthenticateInterface::authenticate(std::u16string& status, const dtpConnectionData& connection) {
    status.clear();
    dtpSoapProxy proxy("AuthenticationWS");
    if (!proxy.soap) return status;
    prepareSoapCall(proxy.soap_endpoint, connection, proxy.soap, "dtpAuthenticateInterface::authenticate", u"");
    auth__UserDetail* userDetail = makeUserDetail(proxy.soap, connection);
    _auth__authenticateResponse response;
    SoapRetryCounter retries;
    while (soap_call___auth__authenticate(proxy.soap, proxy.soap_endpoint, nullptr, userDetail, response) != SOAP_OK &&
           retries.retry(proxy.soap)) {
    }
    if (proxy.soap->error != SOAP_OK) {
        DTP_ERROR_MESSAGE("%s", getSoapFaultText(proxy.soap).c_str());
        return status;
    }
    const auth__AuthReply* reply = response._result;
    if (!reply) return status;

    status = SU::fromUTF8(reply->status);
    if (status != u"OK") {
        serverAssetPath.clear();
        return status;
    }
    serverVersion = reply->version;
    checkInterfaceVersion(reply->version, status);

    const std::vector<std::string> parts = SU::split(reply->version, ".");
    double majorMinor = 0;
    settingsFromLogin = parts.size() >= 2 && SU::readNumber(SU::fromUTF8(parts[0] + "." + parts[1]), majorMinor) &&
                        majorMinor > kSettingsWithLoginAfter;
    if (settingsFromLogin) {
        configCache.clear();
        for (const auth__ConfigValue* value : reply->configValues)
            if (value) configCache[SU::fromUTF8(value->name)] = SU::fromUTF8(value->value);
    }

    // A replay must not reach the server; the stamp is not part of the recording.
    if (dtpMessageRecorder::getInstance().isPlayback()) {
        DTP_LOG(4, "build check skipped during replay\n");
    } else {
        const std::string stamp = getBuildTimestamp();
        if (stamp != kVORNBuildDate)
            DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNBuildMissmatch", mismatchDetail(stamp, kVORNBuildDate), 0);
    }

    serverAssetPath = SU::fromUTF8(reply->defaultAssetPath);
    const dtpVORNAppDataHolder& settings = dtpVORNUtils::getVORNAppDataHolder();
    if (settings.AL.empty() && (!settings.UDAP || serverAssetPath.empty()))
        DTP_ERROR_ALERT("0xa7b00kinVORNCDBAssetPathNotSet", true);
    return status;
}

std::u16string dtpAuthenticateInterface::getConfigValue(const std::u16string& name) {
    const auto cached = configCache.find(name);
    if (cached != configCache.end()) return cached->second;
    dtpDBInterface& db = dtpDBInterface::getInstance();
    if (!db.isConnected() || settingsFromLogin) return {};

    std::u16string value;
    dtpSoapProxy proxy("AuthenticationWS");
    if (!proxy.soap) return value;
    prepareSoapCall(proxy.soap_endpoint, db.getConnectionData(), proxy.soap, "dtpAuthenticateInterface::getConfigValue",
                    u"");
    auth__UserDetail* userDetail = makeUserDetail(proxy.soap, db.getConnectionData());
    _auth__getConfigSettingResponse response;
    SoapRetryCounter retries;
    while (soap_call___auth__getConfigSetting(proxy.soap, proxy.soap_endpoint, nullptr, userDetail, SU::toUTF8(name),
                                              response) != SOAP_OK &&
           retries.retry(proxy.soap)) {
    }
    if (proxy.soap->error != SOAP_OK) {
        DTP_ERROR_MESSAGE("%s", getSoapFaultText(proxy.soap).c_str());
    } else if (response._result && response._result->status != "OK") {
        DTP_ERROR_MESSAGE("WebService returned error %s", response._result->status.c_str());
    } else if (response._result) {
        value = SU::fromUTF8(response._result->value);
    }
    // A failing setting is asked for once per connection.
    configCache[name] = value;
    return value;
}
