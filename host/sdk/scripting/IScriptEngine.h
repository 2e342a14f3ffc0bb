#pragma once
// One engine of a scripting language; its boss carries the IScriptRunner that runs script text in it.

#include "IPMUnknown.h"
#include "PMString.h"
#include "ScriptingIDs.h"

class IScriptEngine : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTENGINE.value };
    virtual PMString GetEngineName() const = 0;
};
