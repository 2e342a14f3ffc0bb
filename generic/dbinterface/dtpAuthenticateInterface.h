#pragma once
// Client of the server's authentication service: the log-in behind the connection façade, with
// the interface-version and build checks, the server's asset folder and its configuration
// settings. Observes the façade and forgets cached settings when the connection changes.

#include "Observer.h"
#include "dtpFetchResult.h"

#include <map>
#include <string>

struct dtpConnectionData;
struct soap;

class dtpAuthenticateInterface : public Observer {
public:
    static dtpAuthenticateInterface& getInstance();

    // Logs in with the connection; returns the status: "OK", the server's refusal text, or
    // empty when the call failed or the interface versions do not fit.
    std::u16string& authenticate(std::u16string& status, const dtpConnectionData& connection);
    // Why the last log-in did not give "OK": the server's refusal, the failed call's reason or
    // the interface versions that do not fit; empty after an accepted one.
    const std::u16string& getLastFailure() const { return lastFailure; }
    // A server setting; empty when the server has none. Answers are cached per connection.
    std::u16string getConfigValue(const std::u16string& name);
    void update(Subject* subject) override;

    // The asset folder the server announced at the last log-in; empty after a refusal.
    const std::u16string& getServerAssetPath() const { return serverAssetPath; }
    // The interface version the server reported at the last accepted log-in.
    const std::string& getServerVersion() const { return serverVersion; }
    static std::string getClientBuildDate();
    // The build stamp the server publishes for this plug-in; empty when it has none (an HTML
    // page counts as none); failed when it could not be read.
    static dtpFetchResult<std::string> getBuildTimestamp();

private:
    dtpAuthenticateInterface();

    void checkInterfaceVersion(const std::string& serverVersion, std::u16string& status);

    bool settingsFromLogin = false;
    std::map<std::u16string, std::u16string> configCache;
    std::u16string serverAssetPath;
    std::string serverVersion;
    std::u16string lastFailure;
};
