#pragma once
// The parameters of one server connection. Both passwords are held as base64 text of their
// UTF-8 form, exactly as the caller of the login gives them; only the transport layers decode
// them where a clear value is needed. An access token, when set, replaces user and password.

#include <cstdint>
#include <string>

struct dtpConnectionData {
    std::u16string server;  // host name with port, or a URL beginning "http"
    std::u16string user;
    std::string password;
    std::u16string proxyHost;  // empty for no proxy
    int32_t proxyPort = 0;
    std::u16string proxyUser;
    std::string proxyPassword;
    std::string accessToken;

    bool operator==(const dtpConnectionData&) const = default;
};
