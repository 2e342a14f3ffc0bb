#pragma once
// The host's scripting: the libraries' scripting tables, one provider object per provider class,
// the preference objects, the settings (scripts folder, handler deadline, memory cap per engine)
// and the entry that runs a script file. Each run gets an engine of its own (its own globals,
// deadline and memory); runs nest (a job calls a plug-in that raises an event that runs a
// handler), and while any runs the host's window list holds a modal entry.
//
// @code
//   RunScriptParams params;
//   params.timeoutSeconds = 30;
//   ScriptResult result = HostApp::Current()->Scripting().RunFile("job.jsx", params);
//   if (!result.succeeded) fputs(result.error.c_str(), stderr);
// @endcode

#include "IScriptInfoManager.h"
#include "RunScriptParams.h"
#include "ScriptPreprocessor.h"
#include "ScriptingTable.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HostApp;
class IScript;
class IScriptProvider;
class IPMUnknown;

struct ScriptResult {
    bool succeeded = false;
    std::u16string value;  // the script's result as text
    bool hasValue = false;  // the script's result was not undefined
    std::string error;     // why it failed: the uncaught error with its file and line, a deadline...
    bool timedOut = false;  // stopped at its deadline
};

class ScriptManager final : public IScriptInfoManager {
public:
    static constexpr double kDefaultHandlerTimeout = 10;  // seconds
    static constexpr size_t kDefaultMemoryLimit = size_t(256) << 20;
    // Runs nested deeper than this are refused (a handler that triggers itself).
    static constexpr int kMaxRunDepth = 16;

    explicit ScriptManager(HostApp& app) : app_(app) {}
    ~ScriptManager();
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    void AddTable(const std::vector<ScriptElement>& table);
    // The entries that apply to objects of the class (its own and its ancestors'), in table order.
    std::vector<const ScriptElement*> ElementsOf(ClassID cls) const;
    const ScriptElement* FindElement(ClassID objectClass, ScriptID id) const;
    PMString GetName(ScriptID id, ElementKind kind) const override;

    // The provider of a provider class, kept while the host runs; null when the class has none.
    IScriptProvider* Provider(ClassID providerClass);
    // The one object of a preference class, counted.
    IScript* QueryPreferenceObject(ClassID objectClass);
    // The object of the application (script class kApplicationScriptClass), counted.
    IScript* QueryApplicationObject() const;
    // Providers and preference objects go before the plug-ins' libraries do.
    void ReleaseObjects();

    // The text of a script call's error code: the host's own codes, else the error string services'.
    std::u16string ErrorText(ErrorCode code) const;

    void SetScriptsFolder(const std::string& folder) { scriptsFolder_ = folder; }
    const std::string& ScriptsFolder() const { return scriptsFolder_; }
    void SetHandlerTimeout(double seconds) { handlerTimeout_ = seconds; }
    double HandlerTimeout() const { return handlerTimeout_; }
    void SetMemoryLimit(size_t bytes) { memoryLimit_ = bytes; }
    size_t MemoryLimit() const { return memoryLimit_; }

    // Preprocesses and runs the file. A nested run ends by the deadline of the runs around it
    // at the latest (a job's deadline bounds the handlers its events run), every run by the host
    // program's job deadline (JobDeadline.h), and none starts once that deadline passed. A handler script (kHandlerTimeout) stopped at its deadline is reported
    // once and not run again until the next outermost job script starts. Never throws; a failure is logged, shown in an error alert
    // when the parameters ask for it, and returned. A run given no output writes where the run
    // around it writes. A file is compiled once and then run from its compiled form until its
    // text, or that of a file it includes, changes (its text, since a modification time can miss
    // an edit made within the file system's timestamp granularity).
    ScriptResult RunFile(const std::string& path, const RunScriptParams& params);
    // Runs script text as RunFile runs a file, without preprocessing and without keeping its
    // compiled form; name stands for the file in errors and handler bookkeeping.
    ScriptResult RunText(const std::string& name, const std::string& text, const RunScriptParams& params);
    // How many runs are under way (nested runs count each).
    int RunDepth() const { return depth_; }

private:
    // A script as its files made it: the preprocessed text and, once run, its compiled form.
    struct CompiledScript {
        ScriptSource source;
        std::string bytecode;  // empty until the first run compiled it
    };
    // The kept script of the path while its files give the same text, else one made anew; null
    // with the reason when the file cannot be preprocessed.
    std::shared_ptr<CompiledScript> Compile(const std::string& path, std::string& error);
    // The run of RunFile and RunText: prepare makes the script (null with the reason) once the
    // deadline and nesting allow the run.
    ScriptResult Run(const std::string& name, const RunScriptParams& params,
                     const std::function<std::shared_ptr<CompiledScript>(std::string&)>& prepare);

    HostApp& app_;
    std::vector<ScriptElement> elements_;
    std::map<ClassID, IPMUnknown*> providers_;    // provider bosses by class
    std::map<ClassID, IPMUnknown*> preferences_;  // preference objects by their script class
    std::string scriptsFolder_;
    double handlerTimeout_ = kDefaultHandlerTimeout;
    size_t memoryLimit_ = kDefaultMemoryLimit;
    int depth_ = 0;
    // The earliest deadline of the runs under way, which nested runs keep to.
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::set<std::string> stoppedHandlers_;  // handler scripts stopped at their deadline in this job
    std::function<void(const std::string&)> output_;  // of the innermost run
    std::map<std::string, std::shared_ptr<CompiledScript>> compiled_;
};
