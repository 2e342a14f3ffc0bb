#pragma once
// The stand-in host itself: its registry, fixed bosses (utilities, session, application), the
// application database with the session's workspace, the open documents, the loaded plug-ins and
// their services, the journal, the command processor, the alerts, the string tables and scripting.
// One HostApp exists at a time; the SDK functions reach it through Current().

#include "CAlert.h"
#include "CommandProcessor.h"
#include "EventLoop.h"
#include "HostActions.h"
#include "HostContext.h"
#include "HostUI.h"
#include "IDataBase.h"
#include "IWindowListUtils.h"
#include "ImplementationRegistry.h"
#include "Journal.h"
#include "RangeProgressBar.h"
#include "ScriptManager.h"
#include "StringTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IPlugIn;

class HostApp {
public:
    HostApp();
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;
    static HostApp* Current();

    // What the object model is given of the host.
    const HostContext& Context() const { return context_; }
    ImplementationRegistry& Registry() { return registry_; }
    Journal& GetJournal() { return journal_; }
    CommandProcessor& Commands() { return commands_; }
    AlertRecorder& Alerts() { return alerts_; }
    ProgressRecorder& ProgressBars() { return progressBars_; }
    StringTable& Strings() { return strings_; }
    // The headless user interface: views, widgets, dialogs, panels and the scripted user.
    HostUI& UI() { return *ui_; }
    ScriptManager& Scripting() { return scripting_; }
    // The libraries' actions, their menus and the pop-up menus shown.
    HostActions& Actions() { return *actions_; }
    // The host's loop: rounds, idle tasks and their clock.
    EventLoop& Events() { return events_; }

    // Plug-ins: a library with the export GetPlugIn; its registration list, classes, strings and error
    // strings join the host's. Loading a folder takes its *.so files in name order and answers how
    // many loaded; -1 (logged) when the folder cannot be read.
    bool LoadPlugIn(const std::string& path);
    int LoadPlugIns(const std::string& folder);
    const std::vector<IPlugIn*>& PlugIns() const { return plugIns_; }
    // Registers a library that is already in the process (the host's own, a test's).
    void AddLibrary(PluginID owner, const ImplementationNode* list, const PlugInResources& resources);
    // Runs every startup/shutdown service once; Shutdown only after Startup.
    void Startup();
    void Shutdown();
    // The bosses that provide the service (kept while the host runs), in class order.
    std::vector<IPMUnknown*> ServiceProviders(ServiceID service);
    const char* ErrorStringKey(PluginID plugin, int32_t resourceID, ErrorCode code) const;

    IPMUnknown* UtilsBoss() const { return utils_; }
    IPMUnknown* SessionBoss() const { return session_; }
    IPMUnknown* ApplicationBoss() const { return application_; }
    // The database whose root is the session's workspace.
    IDataBase* AppDataBase() const { return appDB_.get(); }
    bool SaveWorkspace(const std::string& path);
    bool OpenWorkspace(const std::string& path);

    const std::vector<IDataBase*>& Documents() const { return documentList_; }
    // Takes the database into the document list.
    IDataBase* AddDocument(std::unique_ptr<IDataBase> db);
    void CloseDocument(IDataBase* db);
    // "Untitled-1", "Untitled-2", ...
    std::u16string NextUntitledName();

    // Settings.
    void SetServerEdition(bool server);
    bool IsServerEdition() const { return server_; }
    // The number of this host instance when several run side by side; -1 when none was given.
    void SetInstanceNumber(int32_t number) { instance_ = number; }
    int32_t InstanceNumber() const { return instance_; }
    std::vector<IWindowListUtils::WindowKind>& Windows() { return windows_; }

    // Lazy notifications wait until the host delivers them (at idle time, or when a test asks).
    void QueueLazyNotification(std::function<void()> deliver) { lazy_.push_back(std::move(deliver)); }
    // Delivers the waiting ones, and those queued while delivering; the number delivered.
    size_t DeliverLazyNotifications();

private:
    std::unique_ptr<IDataBase> newWorkspaceDataBase();

    ImplementationRegistry registry_;
    Journal journal_;
    HostContext context_{registry_, journal_, *this};
    CommandProcessor commands_{journal_};
    AlertRecorder alerts_;
    ProgressRecorder progressBars_;
    StringTable strings_;
    std::unique_ptr<HostUI> ui_;
    ScriptManager scripting_{*this};
    std::unique_ptr<HostActions> actions_;
    EventLoop events_{*this};
    std::map<std::pair<PluginID, int32_t>, std::map<ErrorCode, const char*>> errorStrings_;
    std::vector<void*> libraries_;
    std::vector<IPlugIn*> plugIns_;
    std::map<ServiceID, std::vector<IPMUnknown*>> providers_;
    bool providersFound_ = false;
    bool started_ = false;
    IPMUnknown* utils_ = nullptr;
    IPMUnknown* session_ = nullptr;
    IPMUnknown* application_ = nullptr;
    std::unique_ptr<IDataBase> appDB_;
    std::vector<IDataBase*> documentList_;
    std::vector<std::unique_ptr<IDataBase>> documents_;
    int32_t untitled_ = 0;
    bool server_ = false;
    int32_t instance_ = -1;
    std::vector<IWindowListUtils::WindowKind> windows_;
    std::vector<std::function<void()>> lazy_;
};
