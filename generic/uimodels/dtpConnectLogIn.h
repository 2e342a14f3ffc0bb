#pragma once
// The connect dialog's decisions, apart from its widgets: which field a log-in attempt refuses and
// with which alert, the password log-in through the session front, the last successful password
// log-in of the process (in memory only, so that a cancel after a refused retry can open the earlier
// session again), and when a changed user name empties the password fields.
//
// @code
//   dtpConnectLogIn::Fields fields;            // read from the dialog's widgets
//   bool refused = false;
//   if (dtpConnectLogIn::logIn(fields, refused) == dtpConnectLogIn::Field::kNone) storeDefaults(...);
//   // on cancel:
//   dtpConnectLogIn::restoreLastLogIn(refused);
// @endcode

#include <cstdint>
#include <string>

class dtpConnectLogIn {
public:
    // What the user typed; passwords as typed, the proxy port as the number field holds it.
    struct Fields {
        std::u16string server;
        std::u16string user;
        std::u16string password;
        bool useProxy = false;
        std::u16string proxyHost;
        double proxyPort = 0;
        std::u16string proxyUser;
        std::u16string proxyPassword;
    };
    // The field an attempt refuses; kNone when the log-in was accepted.
    enum class Field { kNone, kServer, kUser, kPassword, kProxyPort };
    // The range of a proxy port.
    static constexpr double kMaxProxyPort = 65535;

    // The alert keys of the refusals.
    static constexpr const char* kInvalidServerKey = "0xa7b00kinVORNCDBInvalidServer";
    static constexpr const char* kInvalidPasswordKey = "0xa7b00kinVORNCDBInvalidPassword";
    static constexpr const char* kInvalidUserKey = "0xa7b00kinVORNCDBInvalidUser";
    static constexpr const char* kConnectionFailedKey = "0xa7b00kinVORNCDBConnectionFailed";
    static constexpr const char* kInvalidProxyPortKey = "0xa7b00kinVORNCDBInvalidProxyPort";

    // Validates the fields in the dialog's order (server, password, user) and logs in with user
    // name and password, through the proxy when it is used. Every refusal raises its error alert.
    // A log-in the session front refuses sets connectionFailed and marks the user name; an accepted
    // one becomes the last successful log-in. User name and password both empty ask for the
    // browser log-in, which the dialog's controller runs before it gets here; here they are
    // refused as an unknown user.
    static Field logIn(const Fields& fields, bool& connectionFailed);
    // After a refused attempt (connectionFailed), logs in again with the last successful password
    // log-in of the process, proxy included; nothing happens without one. True when it tried.
    static bool restoreLastLogIn(bool connectionFailed);

    // Whether the typed name differs from the user (proxy user) of the last successful log-in, so
    // that the password fields are emptied; an empty remembered name differs from any other text.
    static bool differsFromLastUser(const std::u16string& user);
    static bool differsFromLastProxyUser(const std::u16string& proxyUser);

    // A password as the logic plug-in takes it: the Base64 text of its UTF-8 bytes.
    static std::string encodePassword(const std::u16string& password);
    // Overwrites and forgets the remembered log-in (also done when the plug-in is unloaded).
    static void forgetLastLogIn();
};
