#pragma once
// How one script runs: its arguments (app.scriptArgs), its deadline, where its output goes, and
// whether an uncaught error is also shown in an error alert; after a run of script text, what the
// script answered.

#include "ScriptData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One value a run answered for its target.
class ScriptReturnData {
public:
    ScriptReturnData(ScriptID id, ScriptData value) : id_(id), value_(std::move(value)) {}
    ScriptID GetID() const { return id_; }
    const ScriptData& GetReturnValue() const { return value_; }

private:
    ScriptID id_;
    ScriptData value_;
};

// The request data of a run of script text: the values it answered, each for a target object.
class ScriptRunRequestData {
public:
    void AppendReturnData(const IScript* target, ScriptReturnData data) { returns_.emplace_back(target, std::move(data)); }
    // The target's values in the order they were answered.
    std::vector<ScriptReturnData> GetReturnData(const IScript* target) const {
        std::vector<ScriptReturnData> found;
        for (const auto& [of, data] : returns_)
            if (of == target) found.push_back(data);
        return found;
    }

private:
    std::vector<std::pair<const IScript*, ScriptReturnData>> returns_;
};

struct RunScriptParams {
    // Deadlines in seconds: the host's setting for handler scripts (ScriptManager), or none.
    static constexpr double kHandlerTimeout = -1;
    static constexpr double kNoTimeout = 0;

    bool showErrorAlert = true;
    // A headless host has no debugger: a run asked for one says so in the log and runs as usual.
    bool invokeDebugger = false;
    std::map<std::u16string, std::u16string> arguments;
    double timeoutSeconds = kHandlerTimeout;
    // What $.write, $.writeln and alert write (UTF-8); standard output when empty.
    std::function<void(const std::string&)> output;
    // Told why a run failed (the file and line with the error, a deadline...), besides the host's log.
    std::function<void(const std::string&)> error;

    // Filled by IScriptRunner::RunScript: the run's request data, whose return data for the target
    // (the application's script object, which lives as long as the host) is the script's
    // completion value, none when that is undefined. Null before a run and after a failed one.
    std::shared_ptr<ScriptRunRequestData> requestData;
    const IScript* target = nullptr;
};
