#pragma once
// The host's script error utilities: a provider tells them of a parameter of the wrong type and
// answers the code they give, whose text then names the parameter.

#include "IPMUnknown.h"
#include "ScriptData.h"
#include "ScriptingIDs.h"

class IScriptRequestData;

class IScriptErrorUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTERRORUTILS.value };
    // The type code is the script type the parameter should have had (0x770d: a list). Answers
    // kScriptWrongParameterTypeError.
    virtual ErrorCode SetWrongParameterTypeErrorData(IScriptRequestData* data, ScriptID parameter,
                                                     int32_t expectedType) = 0;
};
