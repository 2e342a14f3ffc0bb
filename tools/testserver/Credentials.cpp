// The credentials check of every service and endpoint of the test server.

#include "Credentials.h"

#include "OpenIDProvider.h"
#include "SampleData.h"
#include "TestServer.h"
#include "soapH.h"

#include <cstring>

namespace vorntest {

namespace {

// Decides whether a request may proceed, from its bearer token or from a name and password. Both
// request checks load the authentication data afresh and leave the decision to
// credentialsAccepted. The SOAP check turns a refusal into a fault in the context, while the REST
// check only returns false.
const char kDataFile[] = "AuthenticationWS.xml";

// The returned node points into document, so the caller must keep document alive while using it.
// It is null when loading fails.
pugi::xml_node authenticationData(struct soap* soap, SampleDocument& document) {
    if (!loadSampleData(soap, kDataFile, document)) return {};
    return document.child("authentication");
}

const char* base64Of(struct soap* soap, const char* text) {
    return soap_s2base64(soap, reinterpret_cast<const unsigned char*>(text), nullptr,
                         static_cast<int>(std::strlen(text)));
}

}  // namespace

bool credentialsAccepted(struct soap* soap, const pugi::xml_node& authentication, const char* bearer,
                         const std::string* userName, const std::string* password) {
    if (bearer && *bearer && authentication.find_child_by_attribute("token", "value", bearer)) return true;
    if (bearer && *bearer && TestServer::of(soap).openID().accepts(bearer)) return true;
    if (!userName || !password) return false;
    for (pugi::xml_node user : authentication.children("user")) {
        if (*userName != user.attribute("name").value()) continue;
        const char* stored = user.attribute("password").value();
        const char* encoded = base64Of(soap, stored);
        // With "abc" stored, both "abc" and its Base64 text "YWJj" pass. A mismatch goes on to the
        // next user entry of that name.
        if (*password == stored || (encoded && *password == encoded)) return true;
    }
    return false;
}

bool checkUserDetail(struct soap* soap, bool present, const std::string* userName, const std::string* password) {
    SampleDocument document;
    const pugi::xml_node data = authenticationData(soap, document);
    if (!data) {
        soap_receiver_fault(soap, "sample data missing", nullptr);
        return false;
    }
    // A missing user detail is refused even when the bearer token is good.
    if (present && credentialsAccepted(soap, data, soap->bearer, userName, password)) return true;
    soap_sender_fault(soap, data.attribute("refusedStatus").value(), nullptr);
    return false;
}

bool restRequestAuthorised(struct soap* soap, const std::string& path) {
    SampleDocument document;
    const pugi::xml_node data = authenticationData(soap, document);
    if (!data) return false;
    std::string userName = soap->userid ? soap->userid : "";
    std::string password = soap->passwd ? soap->passwd : "";
    // A clear "abc" becomes "YWJj" here, to match data that holds the password in that form.
    if (path.compare(0, 9, "/restapi/") == 0 && soap->passwd) {
        const char* stored = base64Of(soap, soap->passwd);
        password = stored ? stored : "";
    }
    // Null stands for an absent name or password, which leaves only the token to decide.
    return credentialsAccepted(soap, data, soap->bearer, soap->userid ? &userName : nullptr,
                               soap->passwd ? &password : nullptr);
}

}  // namespace vorntest
