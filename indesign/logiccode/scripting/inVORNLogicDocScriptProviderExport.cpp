// The document object's export methods (a page as JPEG, the document as PDF) and the provider's
// own XML actions getProof, getDocInfo and savePDFToPath, over inVORNDocumentExport.
#include "inVORNLogicDocScriptProvider.h"

#include "dtpDocument.h"
#include "dtpLog.h"
#include "inVORNDocumentExport.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicScriptCall.h"
#include "inVORNLogicScriptUtils.h"

#include <optional>

namespace {

using ScriptUtils = inVORNLogicScriptUtils;

// Parameter codes of the two export methods: the page index belongs to the JPEG export, the preset
// and the server path to the PDF export.
constexpr ScriptID kPageIndexParameter = ScriptIDOf("Pgnb");
constexpr ScriptID kPresetParameter = ScriptIDOf("iSpt");
constexpr ScriptID kServerPathParameter = ScriptIDOf("iSph");

// The action's code; its reply, when there is one, answered for the method.
ErrorCode answer(IScriptRequestData* data, IScript* script, ScriptID method, ErrorCode code,
                 const std::optional<std::u16string>& reply) {
    // An error is returned without a reply, even if one was filled in. Success without a reply
    // gives the script no data, whereas a reply that is present but empty is still appended.
    if (code != kSuccess || !reply) return code;
    return ScriptUtils::appendText(data, script, method, *reply);
}

UIDRef documentOf(const dtpDocument& document) {
    // The document knows its helper by a general type, so the cast is needed to reach the UIDRef.
    // With another kind of helper, or none, the result is an empty UIDRef.
    const auto* helper = dynamic_cast<const inVORNDocumentHelper*>(document.getDocumentHelper());
    return DTP_ASSERT(helper) ? helper->getDocument() : UIDRef();
}

using ExportAction = ErrorCode (*)(const UIDRef&, const dtpXMLElement&, std::optional<std::u16string>&);

// Adapts an export function to the signature of OwnAction: it turns the document into a UIDRef,
// lets the action fill the reply and appends that under the method's code. The three xmlAction
// functions below differ only in the function they pass.
ErrorCode ownAction(ExportAction action, IScriptRequestData* data, IScript* script, ScriptID method,
                    dtpDocument& document, const dtpXMLElement& request) {
    std::optional<std::u16string> reply;
    const ErrorCode code = action(documentOf(document), request, reply);
    return answer(data, script, method, code, reply);
}

}  // namespace

ErrorCode inVORNLogicDocScriptProvider::handleEvent_ExportJPEG(ScriptID method, IScriptRequestData* data,
                                                               IScript* script) {
    ScriptUtils::serverLog(u"Enter export to JPEG", false);
    UIDRef document;
    int32_t pageIndex = 0;
    ErrorCode result = inVORNLogicScriptCall::target(data, script, document);
    // The getter's own code is replaced, so an unreadable page index is answered with
    // kOperationFailed. Failures do not return early here, which lets the closing log line be
    // written on every path.
    if (result == kSuccess && !ScriptUtils::getInt32(kPageIndexParameter, data, pageIndex, result))
        result = ScriptUtils::kOperationFailed;
    if (result == kSuccess) {
        std::optional<std::u16string> reply;
        // The export fills reply while the arguments of answer are being evaluated. This works
        // because answer takes reply by const reference and reads it after the export has
        // finished; passed by value, it could be copied while still empty.
        result = answer(data, script, method,
                        inVORNDocumentExport::exportJPEG(document, pageIndex, inVORNDocumentExport::kDefaultZoom, reply),
                        reply);
    }
    ScriptUtils::serverLog(u"Done export to JPEG", false);
    return result;
}

ErrorCode inVORNLogicDocScriptProvider::handleEvent_ExportPDF(ScriptID method, IScriptRequestData* data,
                                                              IScript* script) {
    ScriptUtils::serverLog(u"Enter export to PDF", false);
    UIDRef document;
    if (const ErrorCode code = inVORNLogicScriptCall::target(data, script, document)) return code;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string preset, serverPath;
    // The preset is required. If it cannot be read, the failure is logged and no export is
    // started.
    if (!ScriptUtils::getWideText(kPresetParameter, data, preset, result)) {
        ScriptUtils::serverLog(u"Export to PDF failed - bad parameter", false);
        return result;
    }
    ErrorCode ignored = kSuccess;  // the server path is optional
    // The return value is not tested, and the code goes to ignored so that result is not affected.
    ScriptUtils::getWideText(kServerPathParameter, data, serverPath, ignored);
    std::optional<std::u16string> reply;
    // From here on result is the export's code; the value it was preset with served the parameter
    // check.
    result = inVORNDocumentExport::getPDFReturnData(document, preset, serverPath, {}, reply);
    result = answer(data, script, method, result, reply);
    ScriptUtils::serverLog(u"Done export to PDF", false);
    return result;
}

ErrorCode inVORNLogicDocScriptProvider::xmlAction_getProof(IScriptRequestData* data, IScript* script, ScriptID method,
                                                           dtpDocument& document, const dtpXMLElement& request) {
    // The action's function is chosen here and the rest is left to ownAction, so a further action
    // of this kind needs such a function and an entry in ownActions().
    return ownAction(&inVORNDocumentExport::getProof, data, script, method, document, request);
}

ErrorCode inVORNLogicDocScriptProvider::xmlAction_getDocInfo(IScriptRequestData* data, IScript* script,
                                                             ScriptID method, dtpDocument& document,
                                                             const dtpXMLElement& request) {
    return ownAction(&inVORNDocumentExport::getDocInfo, data, script, method, document, request);
}

ErrorCode inVORNLogicDocScriptProvider::xmlAction_savePDFToPath(IScriptRequestData* data, IScript* script,
                                                                ScriptID method, dtpDocument& document,
                                                                const dtpXMLElement& request) {
    return ownAction(&inVORNDocumentExport::savePDFToPath, data, script, method, document, request);
}
