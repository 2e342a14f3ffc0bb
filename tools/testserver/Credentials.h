#pragma once
// The credentials check that every service and endpoint of the test server makes, deciding as the
// authentication service decides a log-in: a known bearer token (the data's, or an unexpired one the
// OpenID provider issued), or the name and password of a user of "AuthenticationWS.xml".

#include <pugixml.hpp>

#include <string>

struct soap;

namespace vorntest {

// Whether the authentication data accepts the bearer token (may be null) or the name and password.
// A user's password is accepted as the data holds it, or as the Base64 text of its bytes, the form
// in which the connect dialog sends a typed password.
bool credentialsAccepted(struct soap* soap, const pugi::xml_node& authentication, const char* bearer,
                         const std::string* userName, const std::string* password);

// For a SOAP request: true when its user detail is there and its credentials, or the request's
// bearer token, are accepted. Otherwise false with the fault in the context: a client fault with
// the authentication service's refusal text, or a server fault when its data is missing.
bool checkUserDetail(struct soap* soap, bool present, const std::string* userName, const std::string* password);

template <class UserDetail>
bool checkUser(struct soap* soap, const UserDetail* detail) {
    return checkUserDetail(soap, detail != nullptr, detail ? detail->userName : nullptr,
                           detail ? detail->password : nullptr);
}

// For a REST request: its basic credentials or bearer token. Paths below "/restapi" carry the
// password in clear, the sample data its stored (base64) form, as the clients store it.
bool restRequestAuthorised(struct soap* soap, const std::string& path);

}  // namespace vorntest
