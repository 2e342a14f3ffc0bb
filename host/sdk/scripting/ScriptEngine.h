#pragma once
// One run of a preprocessed script on an engine of its own: a duktape heap with the host's fatal
// handler, a memory cap, the run's deadline, the host objects and the providers' methods and
// properties. The heap is dropped when the run ends, also after a fatal engine error.

#include "RunScriptParams.h"
#include "ScriptManager.h"
#include "ScriptPreprocessor.h"

class ScriptEngine {
public:
    // timeoutSeconds 0: no deadline.
    ScriptEngine(ScriptManager& manager, const RunScriptParams& params, double timeoutSeconds)
        : manager_(manager), params_(params), timeoutSeconds_(timeoutSeconds) {}
    // Runs the compiled form when bytecode holds one; otherwise compiles the source and leaves its
    // compiled form in bytecode for the next run.
    ScriptResult Run(const ScriptSource& source, std::string& bytecode);

private:
    ScriptManager& manager_;
    const RunScriptParams& params_;
    double timeoutSeconds_;
};
