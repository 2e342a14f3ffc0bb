#pragma once
// How one script runs: its arguments (app.scriptArgs), its deadline, where its output goes, and
// whether an uncaught error is also shown in an error alert.

#include <functional>
#include <map>
#include <string>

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
};
