#pragma once
// A host object as scripts see it: documents, pages, page items, table frames, the application and
// the plug-ins' preference objects. A provider is handed the object a script called, and hands
// objects back to scripts in ScriptData. Script objects of persistent objects hold only the
// object's UIDRef, so that an object a script keeps after its document closed answers "object no
// longer exists" instead of reaching freed memory.

#include "IPMUnknown.h"
#include "ScriptingIDs.h"

class IScript : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISCRIPT.value };
    // The class under which the scripting tables list the object's methods and properties: the
    // boss's class for persistent objects (a class inherits its ancestors' entries).
    virtual ClassID GetScriptClass() const = 0;
};
