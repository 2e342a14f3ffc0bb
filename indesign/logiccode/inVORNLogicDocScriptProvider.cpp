// The document object's script methods and property: dispatch, xmlAction with the own actions,
// and the document-data property.
#include "inVORNLogicDocScriptProvider.h"

#include "IScriptRequestData.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptCall.h"

namespace {

// Serves script calls on a document. HandleMethod looks the method ID up in a static table and
// runs the handler inside inVORNLogicScriptCall::run; AccessProperty reads or replaces the
// document's stored data record as text. For xmlAction the name of the request's root element
// decides the path: a name in fOwnActions runs a function of this class, and other names go to the
// general dtpXMLActionHandler. Both paths run inside one command sequence, which is committed for
// the general handler alone.
constexpr ScriptID kXMLActionMethod = ScriptIDOf("iSaq");
constexpr ScriptID kDocDataProperty = ScriptIDOf("iSdd");

}  // namespace

// The list is static and constant, so the entry addresses kept in fOwnActions stay valid for every
// provider. An entry with a null function still claims its name: createFolio is answered with
// kVORNScriptNoResultError and does not reach the general handler.
const std::vector<inVORNLogicDocScriptProvider::OwnActionEntry>& inVORNLogicDocScriptProvider::ownActions() {
    static const std::vector<OwnActionEntry> actions{
        {u"getProof", &inVORNLogicDocScriptProvider::xmlAction_getProof},
        {u"getDocInfo", &inVORNLogicDocScriptProvider::xmlAction_getDocInfo},
        {u"savePDFToPath", &inVORNLogicDocScriptProvider::xmlAction_savePDFToPath},
        {u"createFolio", nullptr},
    };
    return actions;
}

// The IDs here have to match those the scripting table lists for documents. An ID missing here
// falls through to the base class in HandleMethod.
const std::vector<inVORNLogicDocScriptProvider::Method>& inVORNLogicDocScriptProvider::methods() {
    static const std::vector<Method> table{
        {kXMLActionMethod, &inVORNLogicDocScriptProvider::handleEvent_XMLAction},
        {ScriptIDOf("iSej"), &inVORNLogicDocScriptProvider::handleEvent_ExportJPEG},
        {ScriptIDOf("iSep"), &inVORNLogicDocScriptProvider::handleEvent_ExportPDF},
    };
    return table;
}

inVORNLogicDocScriptProvider::inVORNLogicDocScriptProvider(Boss* boss) : CScriptProvider(boss) {
    for (const OwnActionEntry& action : ownActions()) fOwnActions.emplace(action.name, &action);
}

ErrorCode inVORNLogicDocScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    for (const Method& entry : methods()) {
        if (entry.id != method) continue;
        return inVORNLogicScriptCall::run("Doc", method, data,
                                          [&] { return (this->*entry.handler)(method, data, script); });
    }
    return CScriptProvider::HandleMethod(method, data, script);
}

ErrorCode inVORNLogicDocScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) {
    if (property != kDocDataProperty) return CScriptProvider::AccessProperty(property, data, script);
    UIDRef document;
    // The target is resolved before get and put are told apart, so both fail alike when there is
    // no document to work on.
    if (inVORNLogicScriptCall::target(data, script, document) != kSuccess) return kVORNScriptFailedError;
    if (data->IsPropertyGet()) {
        InterfacePtr<IinVORNLogicDocPersistData> itemData(document, IID_IINVORNLOGICDOCPERSISTDATA);
        if (!DTP_ASSERT(itemData)) return kVORNScriptFailedError;
        return inVORNLogicScriptCall::returnText(data, script, property, itemData->get()->toString());
    }
    // A request that is neither a get nor a put succeeds without touching the record.
    if (!data->IsPropertyPut()) return kSuccess;
    if (!data->HasData(property)) return kVORNScriptFailedError;
    InterfacePtr<IinVORNLogicDocPersistData> itemData(document, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(itemData)) return kVORNScriptFailedError;
    ScriptData value;
    std::u16string text;
    if (data->ExtractRequestData(property, value) != kSuccess || value.GetWString(text) != kSuccess)
        return kVORNScriptFailedError;
    // The text is read into a fresh record, not over the stored one, so set receives a complete
    // replacement.
    dtpVORNDocDataHolder record;
    record.fromString(text);
    // An equal record leaves the document unmarked; no command: a script's own undo covers it.
    itemData->set(record);
    return kSuccess;
}

ErrorCode inVORNLogicDocScriptProvider::handleEvent_XMLAction(ScriptID method, IScriptRequestData* data,
                                                              IScript* script) {
    UIDRef documentRef;
    std::u16string text;
    // Relies on kSuccess being zero: a nonzero code ends the call before a sequence is opened.
    if (ErrorCode code = inVORNLogicScriptCall::xmlActionRequest(data, script, documentRef, text)) return code;
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(documentRef));
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicGeneralCmdKey"), true);
    dtpXMLElement request;
    request.fromString(text);
    // The parsed element serves to choose the path and as input for the own actions; the general
    // handler gets the original text. A root named getProof runs the own action of that name.
    auto own = fOwnActions.find(request.name);
    if (own == fOwnActions.end()) {
        // The reply carries the outcome; what the handler changed stays whatever it says.
        const ErrorCode result =
            inVORNLogicScriptCall::returnText(data, script, method, dtpXMLActionHandler::perform(document, text));
        // The action has already run while the argument of returnText was evaluated. Committing
        // without looking at result keeps its changes even when handing back the text fails.
        sequence.commit();
        return result;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpXMLActionHandler", "xml data\n (%ls)\n", text.c_str());
    // The sequence is aborted when it goes: an own action's changes served only its output.
    const OwnAction run = own->second->run;
    return run ? run(data, script, method, document, request) : kVORNScriptNoResultError;
}

CREATE_PMINTERFACE(inVORNLogicDocScriptProvider, kinVORNLogicDocScriptProviderImpl);
