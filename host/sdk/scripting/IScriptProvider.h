#pragma once
// A script provider: serves the methods and properties a plug-in's scripting table binds to it.
// Each call answers an error code; a code other than kSuccess becomes a JavaScript Error with the
// code's text.

#include "IPMUnknown.h"
#include "ScriptData.h"
#include "ScriptingIDs.h"

class IScript;
class IScriptRequestData;

class IScriptProvider : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTPROVIDER.value };
    virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) = 0;
    virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) = 0;
};
