// The authentication service of the test server, answered from "AuthenticationWS.xml".

#include "Credentials.h"
#include "SampleData.h"
#include "TestServer.h"
#include "soapH.h"

#include <filesystem>

namespace {

// The folder the client reads media from, as the sample data names it: a relative path is a folder
// of the server's data folder, answered as an absolute path, so that a medium's "relativePath" and
// name below it lead to the file the server serves.
std::string assetFolder(struct soap* soap, const std::string& named) {
    const std::filesystem::path path(named);
    if (named.empty() || path.is_absolute()) return named;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(vorntest::TestServer::of(soap).dataDir()) / path, error);
    return error ? named : folder.string();
}

// The service's sample data when the caller may log in. Otherwise an empty node: status holds the
// refusal (the context's error stays SOAP_OK), or, when the data cannot be read, the context holds
// a server fault.
pugi::xml_node login(struct soap* soap, vorntest::SampleDocument& document, const auth__UserDetail* detail,
                     std::string& status) {
    if (!vorntest::loadSampleData(soap, "AuthenticationWS.xml", document) || !document.child("authentication")) {
        soap_receiver_fault(soap, "sample data missing", nullptr);
        return {};
    }
    const pugi::xml_node data = document.child("authentication");
    if (vorntest::credentialsAccepted(soap, data, soap->bearer, detail ? detail->userName : nullptr,
                                      detail ? detail->password : nullptr))
        return data;
    // A log-in is told which of its credentials the server does not know, so that the user can
    // mend the right one; other services give the general refusal.
    const std::string* name = detail ? detail->userName : nullptr;
    const bool knownUser = name && data.find_child_by_attribute("user", "name", name->c_str());
    status = !name || name->empty() ? data.attribute("refusedStatus").value()
             : knownUser            ? "Login failed: wrong password for user " + *name
                                    : "Login failed: unknown user " + *name;
    return {};
}

}  // namespace

int _auth__authenticate(struct soap* soap, auth__UserDetail* in0, _auth__authenticateResponse& response) {
    vorntest::SampleDocument document;
    auth__AuthReply* reply = response._result = soap_new_auth__AuthReply(soap);
    const pugi::xml_node data = login(soap, document, in0, reply->status);
    if (!data) return soap->error;
    reply->status = data.attribute("status").value();
    reply->version = data.attribute("version").value();
    reply->build = data.attribute("build").value();
    reply->defaultAssetPath = assetFolder(soap, data.attribute("defaultAssetPath").value());
    for (pugi::xml_node config : data.children("config")) {
        auth__ConfigValue* value = soap_new_auth__ConfigValue(soap);
        value->name = config.attribute("name").value();
        value->value = config.attribute("value").value();
        reply->configValues.push_back(value);
    }
    return SOAP_OK;
}

int _auth__getConfigSetting(struct soap* soap, auth__UserDetail* userDetail, std::string configName,
                            _auth__getConfigSettingResponse& response) {
    vorntest::SampleDocument document;
    auth__GetConfigResponse* reply = response._result = soap_new_auth__GetConfigResponse(soap);
    const pugi::xml_node data = login(soap, document, userDetail, reply->status);
    if (!data) return soap->error;
    const pugi::xml_node config = data.find_child_by_attribute("config", "name", configName.c_str());
    reply->status = config ? data.attribute("status").value() : "Unknown setting";
    reply->value = config.attribute("value").value();
    return SOAP_OK;
}
