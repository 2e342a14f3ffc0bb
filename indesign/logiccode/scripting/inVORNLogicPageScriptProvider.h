#pragma once
// The system's property and methods on pages of the scripting DOM: the page's place record
// ("VORNPLACE") as text, xmlAction with a place request (the entry the place replay script calls),
// and object place at a point measured from the page's margin box.

#include "CScriptProvider.h"

class inVORNLogicPageScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;

private:
    ErrorCode handleEvent_ObjectPlace(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_XMLAction(ScriptID method, IScriptRequestData* data, IScript* script);
};
