#pragma once
// The logic plug-in's connection to the server: address, credentials or access token, proxy.
// Logs in through the authentication client, answers a repeated identical log-in from memory for
// ten minutes, keeps the server's contexts and workspaces for the current connection, and tells
// every observer when the connection changes, so that no cached data outlives its connection.

#include "Subject.h"
#include "dtpConnectionData.h"
#include "dtpContextDetail.h"
#include "dtpFetchResult.h"
#include "dtpWorkspaceDetail.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class dtpServiceResult;
class dtpVORNObjectRef;

class dtpDBInterface : public Subject {
public:
    // Seconds since 1970.
    using Clock = std::function<int64_t()>;
    // The service clients the façade consults. defaultServices holds the context and workspace
    // clients; the conversion check is added with setServices where the conversion client is set
    // up. Tests put their own in. An entry left empty is done without (no list, no check). A
    // failed fetch is not kept: the next question asks the server again.
    struct Services {
        std::function<dtpFetchResult<std::vector<dtpContextDetail>>(const dtpConnectionData&)> fetchContextList{};
        std::function<dtpFetchResult<std::vector<dtpWorkspaceDetail>>(const dtpConnectionData&)> fetchWorkspaceList{};
        // Run after every successful log-in.
        std::function<void()> checkConvTableSettings{};
    };
    static constexpr int64_t kLoginValiditySeconds = 600;

    static dtpDBInterface& getInstance();
    ~dtpDBInterface() override;

    // Passwords are base64 text of their UTF-8 form. An empty password under the server
    // edition is taken from the file "dbPassword" of the data folder, when that belongs to the
    // user and nobody else may read it. One that stays empty is sent as it is: the server may
    // have users without one; refused, the failure says where a password comes from.
    bool authenticate(const std::u16string& server, const std::u16string& user, const std::string& password,
                      const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                      const std::string& proxyPassword);
    // A token that no HTTP header may hold (a line break, another control character) is refused,
    // logged and never sent: the log-in fails and the connection stays as it was.
    bool authenticateWithToken(const std::u16string& server, const std::string& accessToken);
    // A refreshed token of the same session; an empty one ends the connection (false). One that
    // no header may hold is refused (false), and the token in use stays.
    bool updateAccessToken(const std::string& accessToken);
    void reauthenticate();
    void notifyConnectionChange();
    // Why the last log-in was refused, as the server or the connection told it (no password
    // given, the server's refusal, a refused connection, a certificate not trusted); empty after
    // an accepted one.
    const std::u16string& getLoginFailure() const { return loginFailure; }

    // A server, and a token or a user with a password, or one the server accepted without.
    bool isConnected() const;
    // The current connection; a record with every field empty when there is none.
    const dtpConnectionData& getConnectionData() const;

    const std::vector<dtpContextDetail>& getContexts();
    std::u16string getContextName(const dtpContextID& context);
    const std::vector<dtpWorkspaceDetail>& getWorkspaces();
    std::u16string getWorkspaceName(const dtpWorkspaceID& workspace);

    static const dtpWorkspaceID& getMainWorkspaceID();
    static const std::u16string& getOKStatus();
    static bool isStatusOK(const dtpServiceResult& result);
    // "Product" 1, "Asset" 2, "Classification" 3, "Version" 8, else -1 (exact comparison).
    static int32_t getObjectKindCode(const dtpVORNObjectRef& reference);

    static Services defaultServices();
    void setServices(Services services);
    // An empty clock restores the system clock.
    static void setClock(Clock clock);

private:
    dtpDBInterface();
    static int64_t now();
    static std::string readServerPassword();
    // The failure of a log-in refused without a password: that none was given, the server's
    // reason, and what supplies a password.
    static std::u16string withoutPassword(const std::u16string& refusal);
    // Replaces the connection; null ends it.
    void setConnection(std::unique_ptr<dtpConnectionData> record);
    void dropConnection();

    std::unique_ptr<dtpConnectionData> connection;
    bool workspacesLoaded = false;
    std::vector<dtpWorkspaceDetail> workspaces;
    bool contextsLoaded = false;
    std::vector<dtpContextDetail> contexts;
    Services services;
    int64_t loginValidUntil = 0;
    std::u16string loginFailure;
    // The server accepted the connection's user with an empty password.
    bool acceptedWithoutPassword = false;
};
