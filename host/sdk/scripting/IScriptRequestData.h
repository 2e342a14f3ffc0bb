#pragma once
// One call of a script into a provider: the parameters by their script IDs (or, for a property
// put, the new value under the property's ID), whether a property is read or written, and the
// return data the provider appends.

#include "ScriptData.h"

class IScript;

class IScriptRequestData {
public:
    // Whether the script gave a value for the ID.
    virtual bool HasData(ScriptID id) const = 0;
    // kFailure when there is none.
    virtual ErrorCode ExtractRequestData(ScriptID id, ScriptData& data) const = 0;
    // The answer of the method or property ID for the target object.
    virtual ErrorCode AppendReturnData(IScript* target, ScriptID id, const ScriptData& data) = 0;
    virtual bool IsPropertyGet() const = 0;
    virtual bool IsPropertyPut() const = 0;

protected:
    ~IScriptRequestData() = default;
};
