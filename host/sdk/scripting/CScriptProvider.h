#pragma once
// Base of the script providers: an ID its subclass does not serve comes here and is answered with
// kScriptElementNotServedError.

#include "CPMUnknown.h"
#include "IScriptProvider.h"

class CScriptProvider : public CPMUnknown<IScriptProvider> {
public:
    explicit CScriptProvider(Boss* boss) : CPMUnknown<IScriptProvider>(boss) {}
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;
};
