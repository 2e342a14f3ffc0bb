#pragma once
// The logic plug-in's session object of the scripting DOM, app.vornLogicPlugin: log in, load and
// read the application settings, open server documents, create documents from page plans and send
// global XML actions. It is the entry of server jobs; it holds no state.

#include "PrefsScriptProvider.h"

class dtpDocument;

class inVORNLogicCmdScriptProvider : public PrefsScriptProvider {
public:
    explicit inVORNLogicCmdScriptProvider(Boss* boss);

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;

    // Appends the document's script object as the method's answer; kOperationFailed when
    // the document has no host document or script object.
    static ErrorCode setDocScriptReturnValue(dtpDocument* pDoc, IScriptRequestData* data, IScript* script,
                                             ScriptID method);

private:
    ErrorCode handleEvent_ConnectToDatabase(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_LoadPreferences(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_GetPreference(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_SetPreference(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_OpenDBDoc(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_MountPlannedPage(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_XMLAction(IScriptRequestData* data, IScript* script);
};
