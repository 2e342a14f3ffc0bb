#pragma once
// The system's methods on page items of the scripting DOM: xmlAction (the item's place record, or
// a place request placed into the item) and property place, which places one attribute value of
// a server object into the item as text, graphic or table.

#include "CScriptProvider.h"

class inVORNLogicPageItemScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;

private:
    ErrorCode HandleEvent_PropertyPlace(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode HandleEvent_XMLAction(ScriptID method, IScriptRequestData* data, IScript* script);
};
