#pragma once
// The host's utilities that serve scripting and list its windows, one interface of the utilities
// boss: the script-info manager, the host's scripts folder, the runner of a script file, the script
// manager of a language, and the open windows and dialogs. While a script runs, the list holds an entry of kind kModalDialog: no
// one can answer a question then, so the plug-ins' questions answer their defaults.

#include "IPMUnknown.h"
#include "ScriptingIDs.h"

#include <string>
#include <vector>

class IScriptInfoManager;
class IScriptManager;
class IScriptRequestData;
class IScriptRunner;

class IScriptUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTUTILS.value };
    enum WindowKind : int32_t { kDocumentWindow = 0, kModalDialog = 1 };
    virtual void GetWindows(std::vector<WindowKind>& windows) const = 0;

    // The manager for the request's scripting context; the host keeps it (not counted).
    virtual IScriptInfoManager* GetScriptInfoManager(IScriptRequestData* data) const = 0;
    // The host's scripts folder (vornhost --scripts); kFailure when the host has none. The stand-in
    // keeps one folder for every scope the second argument may name.
    virtual ErrorCode GetScriptsFolder(std::string& folder, int32_t scope) const = 0;
    // The runner of the file, counted; null for a file that is no script (by its extension).
    virtual IScriptRunner* QueryScriptRunner(const std::string& file) const = 0;
    // The script manager of the language's class (kJavaScriptMgrBoss), counted; null for a class
    // that is no script manager.
    virtual IScriptManager* QueryScriptManager(ClassID language) const = 0;
};
