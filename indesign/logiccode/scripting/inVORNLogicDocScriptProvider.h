#pragma once
// The system's methods and its document-data property ('iSdd') on every document object of the
// scripting DOM. Each method turns its parameters into the records of the document façade and
// calls one of its operations; xmlAction runs one of the provider's own actions or hands the XML
// to the document form of the XML action interface.
//
// An own action is registered by one entry of ownActions(): its name and the function that runs
// it. It runs inside xmlAction's command sequence, which is aborted afterwards, so what
// it changes for its output (layers shown, recomposition) never stays in the document.

#include "CScriptProvider.h"

#include <map>
#include <string>
#include <vector>

class dtpDocument;
class dtpXMLElement;

class inVORNLogicDocScriptProvider : public CScriptProvider {
public:
    // Appends the reply for the method and answers a script error code.
    using OwnAction = ErrorCode (*)(IScriptRequestData* data, IScript* script, ScriptID method, dtpDocument& document,
                                    const dtpXMLElement& request);
    struct OwnActionEntry {
        const char16_t* name;
        OwnAction run;  // null: the action does nothing and answers kOperationFailed
    };
    // Every own action, the one place where one is added.
    static const std::vector<OwnActionEntry>& ownActions();

    explicit inVORNLogicDocScriptProvider(Boss* boss);

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;

private:
    using Handler = ErrorCode (inVORNLogicDocScriptProvider::*)(ScriptID, IScriptRequestData*, IScript*);
    struct Method {
        ScriptID id;
        Handler handler;
    };
    static const std::vector<Method>& methods();

    ErrorCode handleEvent_XMLAction(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_ChangePlacedItem(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_LayerAction(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_RelinkDocument(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_MountPlannedPage(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_SaveToDB(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_Update(ScriptID method, IScriptRequestData* data, IScript* script);
    // 'iSej' and 'iSep', and the own actions of proofs and exports
    // (inVORNLogicDocScriptProviderExport.cpp).
    ErrorCode handleEvent_ExportJPEG(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_ExportPDF(ScriptID method, IScriptRequestData* data, IScript* script);
    static ErrorCode xmlAction_getProof(IScriptRequestData* data, IScript* script, ScriptID method,
                                        dtpDocument& document, const dtpXMLElement& request);
    static ErrorCode xmlAction_getDocInfo(IScriptRequestData* data, IScript* script, ScriptID method,
                                          dtpDocument& document, const dtpXMLElement& request);
    static ErrorCode xmlAction_savePDFToPath(IScriptRequestData* data, IScript* script, ScriptID method,
                                             dtpDocument& document, const dtpXMLElement& request);

    // Own actions by name, compared code unit by code unit.
    std::map<std::u16string, const OwnActionEntry*> fOwnActions;
};
