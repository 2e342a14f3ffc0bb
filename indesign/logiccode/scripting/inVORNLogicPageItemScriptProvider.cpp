// Page items' script methods: xmlAction and property place, each place in an abortable sequence.
#include "inVORNLogicPageItemScriptProvider.h"

#include "IScriptRequestData.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"
#include "inVORNCommandSequence.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptCall.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNLogicUtils.h"

namespace {

using ScriptUtils = inVORNLogicScriptUtils;
using inVORNScriptIDs::id;

constexpr const char* kPlaceSequence = "0xa7a00kinVORNLogicStringKeyDragDropCommand";

// The text type each property-place method places with: as text, as a graphic, as a table.
int32_t textTypeOf(ScriptID method) {
    // 'iSpg' gives 2 and 'iSpt' gives 3. The remaining 1 is for 'iSpa', the one other method that
    // HandleMethod sends to property place.
    if (method == ScriptIDOf("iSpg")) return 2;
    if (method == ScriptIDOf("iSpt")) return 3;
    return 1;
}

// Places the request into the item; the sequence keeps what was placed only when it succeeded.
bool placeInto(dtpPageItem& item, dtpPlaceData& request) {
    // Must be opened before place is called, so that its changes fall inside the sequence. On
    // failure the method returns without a commit, and the sequence is aborted when it goes out of
    // scope.
    inVORNCommandSequence sequence(PMString(kPlaceSequence), true);
    if (!item.place(request)) return false;
    sequence.commit();
    return true;
}

}  // namespace

ErrorCode inVORNLogicPageItemScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    if (method == id("iSaq"))
        return inVORNLogicScriptCall::run("Page Item", method, data,
                                          [&] { return HandleEvent_XMLAction(method, data, script); });
    // The three methods take the same parameters and share a handler. The method's code is passed
    // on because the handler derives the text type from it.
    if (method == id("iSpa") || method == id("iSpg") || method == id("iSpt"))
        return inVORNLogicScriptCall::run("Page Item", method, data,
                                          [&] { return HandleEvent_PropertyPlace(method, data, script); });
    return CScriptProvider::HandleMethod(method, data, script);
}

ErrorCode inVORNLogicPageItemScriptProvider::HandleEvent_PropertyPlace(ScriptID method, IScriptRequestData* data,
                                                                       IScript* script) {
    UIDRef target;
    if (ErrorCode code = inVORNLogicScriptCall::target(data, script, target)) return code;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string objectID, typeID, attributeID, versionID;
    double x = 0, y = 0;
    // All of these are required and reading stops at the first that fails, so nothing is looked up
    // or placed with incomplete parameters.
    if (!ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result) ||
        !ScriptUtils::getWideText(id("iSaD"), data, attributeID, result) || !ScriptUtils::getDouble(id("iSxc"), data, x, result) ||
        !ScriptUtils::getDouble(id("iSyc"), data, y, result) || !ScriptUtils::getWideText(id("iSvD"), data, versionID, result))
        return result;
    // Can come back null when no page item is made for the target; this is logged and ends the
    // call before a request is built.
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(target);
    if (!item) {
        DTP_LOG(dtpLog::kError, "item not found for property place\n");
        return result;
    }
    dtpPlaceData request;
    request.setVersion(ScriptUtils::versionDetail(versionID));
    // The request holds one attribute of one object. For a call of 'iSpt', for example, it is
    // added with text type 3.
    request.addAttribPlace(dtpVORNObjectRef(objectID, typeID), dtpAttribID(attributeID), textTypeOf(method));
    request.setPosition(x, y);
    ScriptData placed;
    // A failed place is answered with the value false; the error code returned below concerns
    // appending that value.
    placed.SetBoolean(placeInto(*item, request) ? 1 : 0);
    return data->AppendReturnData(script, method, placed);
}

// Has two uses, told apart by the root element: a place-data element asks for the item's own place
// data, other XML is read as a place request and carried out.
ErrorCode inVORNLogicPageItemScriptProvider::HandleEvent_XMLAction(ScriptID method, IScriptRequestData* data,
                                                                   IScript* script) {
    UIDRef target;
    std::u16string text;
    if (ErrorCode code = inVORNLogicScriptCall::xmlActionRequest(data, script, target, text)) return code;
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(target);
    if (!item) {
        DTP_LOG(dtpLog::kError, "item not found for xml action\n");
        return ScriptUtils::kOperationFailed;
    }
    // Parsed first to learn the tag. In the query case the item's data is returned as text, with
    // no sequence opened and nothing placed.
    dtpXMLElement element;
    element.fromString(text);
    if (element.name == dtpVORNPlaceDataHolder::getTagName())
        return ScriptUtils::appendText(data, script, method, item->getPlaceDataHolder().toString());
    // Built from the whole text again, not from the parsed element, which served the check of the
    // tag.
    dtpPlaceData request(text);
    // One version: its detail goes with the request (the version list stays as read).
    if (request.versionIDs.size() == 1) request.versionDetail = ScriptUtils::versionDetail(request.versionIDs.front());
    // The outcome is a word in the reply, so a script has to compare the text: a failed place
    // still returns a success code if the reply could be appended.
    return ScriptUtils::appendText(data, script, method, placeInto(*item, request) ? u"OK" : u"failed");
}

// Ties the class to the implementation ID by which the object model creates it.
CREATE_PMINTERFACE(inVORNLogicPageItemScriptProvider, kinVORNLogicPageItemScriptProviderImpl);
