#pragma once
// The manager of one scripting language, made by the host's script utilities for the language's
// class (kJavaScriptMgrBoss): it gives the engine scripts of that language run in.

#include "IPMUnknown.h"
#include "ScriptingIDs.h"

class IScriptEngine;

class IScriptManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPTMANAGER.value };
    // The engine a script runs in unless it names another; counted, null when there is none.
    virtual IScriptEngine* QueryDefaultEngine() const = 0;
};
