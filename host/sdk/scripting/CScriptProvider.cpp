// The base provider serves no ID of its own.
#include "CScriptProvider.h"

ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*) { return kScriptElementNotServedError; }

ErrorCode CScriptProvider::AccessProperty(ScriptID, IScriptRequestData*, IScript*) {
    return kScriptElementNotServedError;
}
