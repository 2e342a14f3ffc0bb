#pragma once
// What the scripting tables say of script IDs: the JavaScript name of a method or property.

#include "PMString.h"
#include "ScriptData.h"

class IScriptInfoManager {
public:
    enum ElementKind : int32_t { kPropertyElement = 3, kMethodElement = 4 };
    // The name of the first entry of that ID and kind; empty when no table has one.
    virtual PMString GetName(ScriptID id, ElementKind kind) const = 0;

protected:
    ~IScriptInfoManager() = default;
};
