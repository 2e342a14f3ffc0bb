#pragma once
// Runs a script file, as the plug-ins run their event-handler scripts, or script text, with the
// switches of RunScriptParams. The host's script utilities give the runner of a file; the default
// engine of a language's script manager carries the runner of text.
//
// @code
//   InterfacePtr<IScriptManager> manager(Utils<IScriptUtils>()->QueryScriptManager(kJavaScriptMgrBoss));
//   InterfacePtr<IScriptEngine> engine(manager ? manager->QueryDefaultEngine() : nullptr);
//   InterfacePtr<IScriptRunner> runner(engine, IID_ISCRIPTRUNNER);
//   RunScriptParams params;
//   if (runner && runner->RunScript(u"1 + 1", params) == kSuccess)
//       for (const ScriptReturnData& data : params.requestData->GetReturnData(params.target)) ...
// @endcode

#include "IPMUnknown.h"
#include "RunScriptParams.h"
#include "ScriptingIDs.h"

#include <string>

class IScriptRunner : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTRUNNER.value };
    // kSuccess when the script ran to its end without an uncaught error.
    virtual ErrorCode RunFile(const std::string& path, const RunScriptParams& params) = 0;
    // As RunFile, for the text as it is (no preprocessor lines); fills the params' request data and
    // target with the script's answer when it ran to its end.
    virtual ErrorCode RunScript(const std::u16string& script, RunScriptParams& params) = 0;
};
