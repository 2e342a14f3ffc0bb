// The connect dialog's validation, password log-in and remembered last log-in.
#include "dtpConnectLogIn.h"

#include "dtpBase64.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNStringUtils.h"

#include <string.h>

#include <cmath>

namespace {

// Overwrites the text's bytes before it is dropped, so that no secret stays in freed memory.
template <class Text>
void overwrite(Text& text) {
    if (!text.empty()) explicit_bzero(text.data(), text.size() * sizeof(typename Text::value_type));
    text.clear();
}

// The last successful password log-in of the process; passwords as the logic takes them.
struct LastLogIn {
    std::u16string server;
    std::u16string user;
    std::string password;
    std::u16string proxyHost;
    int32_t proxyPort = 0;
    std::u16string proxyUser;
    std::string proxyPassword;

    LastLogIn() = default;
    LastLogIn(const LastLogIn&) = default;
    LastLogIn& operator=(const LastLogIn&) = default;
    ~LastLogIn() { forget(); }
    void forget() {
        overwrite(server);
        overwrite(user);
        overwrite(password);
        overwrite(proxyHost);
        overwrite(proxyUser);
        overwrite(proxyPassword);
        proxyPort = 0;
    }
    bool authenticate() const {
        return getUIDBFacade().authenticate(server, user, password, proxyHost, proxyPort, proxyUser, proxyPassword);
    }
};

LastLogIn& lastLogIn() {
    static LastLogIn last;
    return last;
}

dtpConnectLogIn::Field refuse(const char* key, dtpConnectLogIn::Field field) {
    DTP_ERROR_ALERT(key, false);
    return field;
}

}  // namespace

std::string dtpConnectLogIn::encodePassword(const std::u16string& password) {
    std::string utf8 = dtpVORNStringUtils::toUTF8(password);
    std::string encoded = base64Encode(utf8);
    overwrite(utf8);
    return encoded;
}

dtpConnectLogIn::Field dtpConnectLogIn::logIn(const Fields& fields, bool& connectionFailed) {
    if (fields.server.empty()) return refuse(kInvalidServerKey, Field::kServer);
    if (!fields.user.empty() && fields.password.empty()) return refuse(kInvalidPasswordKey, Field::kPassword);
    // An empty user name with a password is refused; both empty are the browser log-in's, which
    // the dialog's controller runs itself.
    if (fields.user.empty()) return refuse(kInvalidUserKey, Field::kUser);

    LastLogIn attempt;
    attempt.server = fields.server;
    attempt.user = fields.user;
    attempt.password = encodePassword(fields.password);
    if (fields.useProxy) {
        // NaN fails both comparisons and is refused with the numbers outside the range.
        if (!(fields.proxyPort >= 0 && fields.proxyPort <= kMaxProxyPort))
            return refuse(kInvalidProxyPortKey, Field::kProxyPort);
        attempt.proxyHost = fields.proxyHost;
        attempt.proxyPort = static_cast<int32_t>(std::trunc(fields.proxyPort));
        attempt.proxyUser = fields.proxyUser;
        attempt.proxyPassword = encodePassword(fields.proxyPassword);
    }
    if (!attempt.authenticate()) {
        connectionFailed = true;
        return refuse(kConnectionFailedKey, Field::kUser);
    }
    // The earlier values are overwritten first; the attempt's own copies go with its destructor.
    LastLogIn& last = lastLogIn();
    last.forget();
    last = attempt;
    return Field::kNone;
}

bool dtpConnectLogIn::restoreLastLogIn(bool connectionFailed) {
    const LastLogIn& last = lastLogIn();
    if (!connectionFailed || last.server.empty() || last.user.empty() || last.password.empty()) return false;
    last.authenticate();
    return true;
}

bool dtpConnectLogIn::differsFromLastUser(const std::u16string& user) { return user != lastLogIn().user; }

bool dtpConnectLogIn::differsFromLastProxyUser(const std::u16string& proxyUser) {
    return proxyUser != lastLogIn().proxyUser;
}

void dtpConnectLogIn::forgetLastLogIn() { lastLogIn().forget(); }
