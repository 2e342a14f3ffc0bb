// The host's script utilities of the utilities boss: windows, script names, the scripts folder and
// script runners; the script error utilities; and the runner of a script file.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "IScriptErrorUtils.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ScriptManager.h"

#include <filesystem>

namespace {

class CScriptUtils : public CPMUnknown<IScriptUtils> {
public:
    explicit CScriptUtils(Boss* boss) : CPMUnknown<IScriptUtils>(boss) {}
    void GetWindows(std::vector<WindowKind>& windows) const override {
        HostApp* app = HostApp::Current();
        windows = app->Windows();
        if (app->Scripting().RunDepth() > 0) windows.push_back(kModalDialog);
    }
    IScriptInfoManager* GetScriptInfoManager(IScriptRequestData*) const override {
        return &HostApp::Current()->Scripting();
    }
    ErrorCode GetScriptsFolder(std::string& folder, int32_t) const override {
        const std::string& scripts = HostApp::Current()->Scripting().ScriptsFolder();
        if (scripts.empty()) return kFailure;
        folder = scripts;
        return kSuccess;
    }
    IScriptRunner* QueryScriptRunner(const std::string& file) const override {
        std::string extension = std::filesystem::path(file).extension().string();
        if (extension != ".jsx" && extension != ".js" && extension != ".jsxbin") return nullptr;
        return static_cast<IScriptRunner*>(CreateObject(kScriptRunnerBoss, IID_ISCRIPTRUNNER));
    }
};
CREATE_PMINTERFACE(CScriptUtils, kWindowListUtilsImpl);

class CScriptErrorUtils : public CPMUnknown<IScriptErrorUtils> {
public:
    explicit CScriptErrorUtils(Boss* boss) : CPMUnknown<IScriptErrorUtils>(boss) {}
    ErrorCode SetWrongParameterTypeErrorData(IScriptRequestData*, ScriptID, int32_t) override {
        return kScriptWrongParameterTypeError;
    }
};
CREATE_PMINTERFACE(CScriptErrorUtils, kScriptErrorUtilsImpl);

class CScriptRunner : public CPMUnknown<IScriptRunner> {
public:
    explicit CScriptRunner(Boss* boss) : CPMUnknown<IScriptRunner>(boss) {}
    ErrorCode RunFile(const std::string& path, const RunScriptParams& params) override {
        return HostApp::Current()->Scripting().RunFile(path, params).succeeded ? kSuccess : kFailure;
    }
};
CREATE_PMINTERFACE(CScriptRunner, kScriptRunnerImpl);

}  // namespace
