// The host's script utilities of the utilities boss: windows, script names, the scripts folder,
// script runners and managers; the script error utilities; the runner of a script file or text;
// the JavaScript manager and its default engine.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "HostText.h"
#include "IScript.h"
#include "IScriptEngine.h"
#include "IScriptErrorUtils.h"
#include "IScriptManager.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ScriptManager.h"

#include <filesystem>

namespace {

// Offers the host's scripting to plug-ins through the interfaces they query. Nearly all work is
// passed on to the ScriptManager of the current HostApp, and the classes here keep no state of
// their own. A caller gets a runner by file name from CScriptUtils, or goes from a language's
// manager to its default engine, whose boss also carries a runner. Either way CScriptRunner starts
// the script and turns the result into an error code.
class CScriptUtils : public CPMUnknown<IScriptUtils> {
public:
    explicit CScriptUtils(Boss* boss) : CPMUnknown<IScriptUtils>(boss) {}
    void GetWindows(std::vector<WindowKind>& windows) const override {
        HostApp* app = HostApp::Current();
        windows = app->Windows();
        // A run under way counts as a modal dialog, so code called from a script sees one in the
        // list even when the host has no such window open.
        if (app->Scripting().RunDepth() > 0) windows.push_back(kModalDialog);
    }
    IScriptInfoManager* GetScriptInfoManager(IScriptRequestData*) const override {
        return &HostApp::Current()->Scripting();
    }
    ErrorCode GetScriptsFolder(std::string& folder, int32_t) const override {
        const std::string& scripts = HostApp::Current()->Scripting().ScriptsFolder();
        // The caller's string is left as it was when no folder is set.
        if (scripts.empty()) return kFailure;
        folder = scripts;
        return kSuccess;
    }
    IScriptRunner* QueryScriptRunner(const std::string& file) const override {
        std::string extension = std::filesystem::path(file).extension().string();
        // The comparison is case-sensitive, so "a.JSX" gets no runner. A .jsxbin file does get
        // one, and its run then fails with the preprocessor's reason.
        if (extension != ".jsx" && extension != ".js" && extension != ".jsxbin") return nullptr;
        return static_cast<IScriptRunner*>(CreateObject(kScriptRunnerBoss, IID_ISCRIPTRUNNER));
    }
    IScriptManager* QueryScriptManager(ClassID language) const override {
        // The language is itself the class of the boss to create, such as kJavaScriptMgrBoss.
        return static_cast<IScriptManager*>(CreateObject(language, IID_ISCRIPTMANAGER));
    }
};
CREATE_PMINTERFACE(CScriptUtils, kWindowListUtilsImpl);

class CScriptErrorUtils : public CPMUnknown<IScriptErrorUtils> {
public:
    explicit CScriptErrorUtils(Boss* boss) : CPMUnknown<IScriptErrorUtils>(boss) {}
    ErrorCode SetWrongParameterTypeErrorData(IScriptRequestData*, ScriptID, int32_t) override {
        // Only the code is returned and the arguments are not recorded, so the error text cannot
        // name the parameter.
        return kScriptWrongParameterTypeError;
    }
};
CREATE_PMINTERFACE(CScriptErrorUtils, kScriptErrorUtilsImpl);

class CScriptRunner : public CPMUnknown<IScriptRunner> {
public:
    explicit CScriptRunner(Boss* boss) : CPMUnknown<IScriptRunner>(boss) {}
    ErrorCode RunFile(const std::string& path, const RunScriptParams& params) override {
        // The reason for a failure does not fit the error code; it goes to the log and to the
        // error callback in the parameters.
        return HostApp::Current()->Scripting().RunFile(path, params).succeeded ? kSuccess : kFailure;
    }
    ErrorCode RunScript(const std::u16string& script, RunScriptParams& params) override {
        // Cleared before the run, so that after a failure the caller finds no data or target from
        // an earlier one.
        params.requestData.reset();
        params.target = nullptr;
        ScriptManager& scripting = HostApp::Current()->Scripting();
        const ScriptResult result = scripting.RunText(kScriptTextName, HostText::ToUTF8(script), params);
        if (!result.succeeded) return kFailure;
        InterfacePtr<IScript> application(scripting.QueryApplicationObject());
        params.target = application.get();
        params.requestData = std::make_shared<ScriptRunRequestData>();
        // A script that ends in undefined still gets request data, but with no return entry in it.
        // Any other result arrives as text: 1 + 2 comes back as the string "3".
        if (result.hasValue) {
            ScriptData value;
            value.SetWString(result.value);
            params.requestData->AppendReturnData(params.target, ScriptReturnData(0, value));
        }
        return kSuccess;
    }

private:
    // What errors of script text name in place of a file.
    static constexpr const char* kScriptTextName = "(script text)";
};
CREATE_PMINTERFACE(CScriptRunner, kScriptRunnerImpl);

class ScriptManagerFront : public CPMUnknown<IScriptManager> {
public:
    explicit ScriptManagerFront(Boss* boss) : CPMUnknown<IScriptManager>(boss) {}
    IScriptEngine* QueryDefaultEngine() const override {
        // This boss carries IID_ISCRIPTRUNNER beside the engine interface, so a caller can query
        // the engine for a runner.
        return static_cast<IScriptEngine*>(CreateObject(kJavaScriptEngineBoss, IID_ISCRIPTENGINE));
    }
};
CREATE_PMINTERFACE(ScriptManagerFront, kScriptManagerImpl);

class ScriptEngineFront : public CPMUnknown<IScriptEngine> {
public:
    explicit ScriptEngineFront(Boss* boss) : CPMUnknown<IScriptEngine>(boss) {}
    PMString GetEngineName() const override { return PMString(u"main", false); }
};
CREATE_PMINTERFACE(ScriptEngineFront, kScriptEngineImpl);

}  // namespace
