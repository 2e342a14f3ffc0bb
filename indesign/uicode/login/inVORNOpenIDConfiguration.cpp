// The discovery document of the browser log-in, its endpoints checked against the server's host.
#include "inVORNOpenIDConfiguration.h"

#include "JSON.h"
#include "dtpInterfaceUtils.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include <istream>
#include <iterator>

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The endpoint's value when it is an https address on the server's host; empty (logged) otherwise.
std::string endpointOf(const JSON& document, const char* key, const std::string& serverHost) {
    const JSON* value = document.Find(key);
    if (!value || !value->IsString()) {
        DTP_LOG(dtpLog::kWarning, "The Open ID configuration has no %s", key);
        return {};
    }
    const std::string& url = value->GetString();
    if (url.compare(0, 8, "https://") != 0 || lowerCase(dtpInterfaceUtils::hostOfURL(url)) != serverHost) {
        DTP_LOG(dtpLog::kError, "The Open ID configuration's %s %s is not an https address on the server %s: "
                "Open ID is not used", key, url.c_str(), serverHost.c_str());
        return {};
    }
    return url;
}

}  // namespace

inVORNOpenIDConfiguration::inVORNOpenIDConfiguration(const std::u16string& baseURL, std::istream& discovery)
    : baseURL(baseURL) {
    const std::string body{std::istreambuf_iterator<char>(discovery), std::istreambuf_iterator<char>()};
    JSON document;
    std::string error;
    if (!JSON::Parse(body, document, error)) {
        DTP_LOG(dtpLog::kWarning, "Exception reading Open ID configuration %s", error.c_str());
        return;
    }
    const std::string host = lowerCase(dtpInterfaceUtils::hostOfURL(dtpVORNStringUtils::toUTF8(baseURL)));
    authorizationEndpoint = endpointOf(document, "authorization_endpoint", host);
    tokenEndpoint = endpointOf(document, "token_endpoint", host);
}

std::u16string inVORNOpenIDConfiguration::baseURLOf(const std::u16string& server) {
    // A scheme is a scheme in any case: "HTTP://" is no https server, "HTTPS://" needs no second one.
    const std::string scheme = lowerCase(dtpVORNStringUtils::toUTF8(server.substr(0, 8)));
    if (scheme.compare(0, 7, "http://") == 0) return {};
    return scheme == "https://" ? server : u"https://" + server;
}

std::string inVORNOpenIDConfiguration::discoveryURLOf(const std::u16string& baseURL) {
    std::string url = dtpVORNStringUtils::toUTF8(baseURL);
    if (url.empty() || url.back() != '/') url += '/';
    return url + "auth/openid-configuration";
}
