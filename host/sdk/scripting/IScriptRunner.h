#pragma once
// Runs a script file, as the plug-ins run their event-handler scripts, with the switches of
// RunScriptParams. The host's script utilities give the runner of a file.

#include "IPMUnknown.h"
#include "RunScriptParams.h"
#include "ScriptingIDs.h"

#include <string>

class IScriptRunner : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTRUNNER.value };
    // kSuccess when the script ran to its end without an uncaught error.
    virtual ErrorCode RunFile(const std::string& path, const RunScriptParams& params) = 0;
};
