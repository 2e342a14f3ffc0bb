// Pages' script property and methods: the place record, xmlAction and object place, placed
// through the document façade.
#include "inVORNLogicPageScriptProvider.h"

#include "IGeometry.h"
#include "IPageList.h"
#include "IScriptRequestData.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNLogicPlaceDataHolder.h"
#include "PlugInRegistration.h"
#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicScriptCall.h"
#include "inVORNLogicScriptUtils.h"

#include <set>

namespace {

using ScriptUtils = inVORNLogicScriptUtils;
using inVORNScriptIDs::id;

// What placing on a page needs of its document: the pasteboard position of the page's margin box
// and the document façade. ScriptUtils::kExtractError (asserted) when the host lacks one of them.
struct PageContext {
    // Both stay 0 when pageContext() runs without margins. The values are pasteboard coordinates,
    // added to positions that a script measures from the margin box.
    double top = 0;
    double left = 0;
    InterfacePtr<IinVORNLogicDocCmd> docCmd;
};

// Fills the context step by step and stops at the first part the host does not give. The margin
// step is left out for a position that is already on the pasteboard, so such a call needs neither
// the page list nor the page's geometry. The façade is fetched in both cases, since both handlers
// place through it.
ErrorCode pageContext(const UIDRef& page, PageContext& context, bool withMargins) {
    const UIDRef documentRef = inVORNLogicUtils::getDocumentUIDRef(page);
    if (withMargins) {
        InterfacePtr<IPageList> pageList(documentRef, IID_IPAGELIST);
        if (!DTP_ASSERT(pageList)) return ScriptUtils::kExtractError;
        InterfacePtr<IGeometry> pageGeom(page, IID_IGEOMETRY);
        if (!DTP_ASSERT(pageGeom)) return ScriptUtils::kExtractError;
        // These two exist to satisfy the call below; placing needs the top left corner alone.
        double right = 0, bottom = 0;
        inVORNDocumentHelper document(documentRef);
        // Page dimensions are looked up by index, while the script call gives the page as a UID,
        // so the page list translates one into the other.
        if (!document.getPageDimensions(context.top, context.left, right, bottom,
                                        pageList->GetPageIndex(page.GetUID())))
            return ScriptUtils::kExtractError;
    }
    // The façade is an interface of the document, not of the page, hence the document reference
    // worked out at the start.
    context.docCmd = InterfacePtr<IinVORNLogicDocCmd>(documentRef, IID_IINVORNLOGICDOCCMD);
    InterfacePtr<IinVORNLogicDocCmd>& inVORNLogicDocCmd = context.docCmd;
    return DTP_ASSERT(inVORNLogicDocCmd) ? kSuccess : ScriptUtils::kExtractError;
}


}  // namespace

// Both own methods go through run(), which turns a generic kFailure into kExtractError; any other
// method goes to the base class and its code is returned unchanged. The lambdas capture by
// reference, which holds because run() calls them before it returns.
ErrorCode inVORNLogicPageScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    if (method == id("iSaq"))
        return inVORNLogicScriptCall::run("Page", method, data,
                                          [&] { return handleEvent_XMLAction(method, data, script); });
    if (method == id("iStp"))
        return inVORNLogicScriptCall::run("Page", method, data,
                                          [&] { return handleEvent_ObjectPlace(method, data, script); });
    return CScriptProvider::HandleMethod(method, data, script);
}

// Reads or writes the page's place record as text. Unlike the methods, property access does not
// pass through run(), so it is neither timed nor logged here.
ErrorCode inVORNLogicPageScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) {
    if (property != id("iSpd")) return CScriptProvider::AccessProperty(property, data, script);
    UIDRef page;
    if (ErrorCode code = inVORNLogicScriptCall::target(data, script, page)) return code;
    // A read takes the record straight from the page's own interface and answers its text form
    // under the property's ID.
    if (data->IsPropertyGet()) {
        InterfacePtr<IinVORNLogicPlaceDataHolder> itemData(page, IID_IINVORNLOGICPLACEDATAHOLDER);
        if (!DTP_ASSERT(itemData)) return ScriptUtils::kExtractError;
        return ScriptUtils::appendText(data, script, property, itemData->get()->toString());
    }
    // A write parses the text into a new record and stores it through the set-data command instead
    // of touching the page's interface, so the change runs as a host command.
    ErrorCode result = kSuccess;
    std::u16string text;
    if (!ScriptUtils::getWideText(property, data, text, result)) return result;
    return inVORNLogicScriptCall::setDataByCommand<IinVORNLogicPlaceDataHolder>(
        kinVORNLogicSetPlaceDataHolderCmdBoss, dtpVORNPlaceDataHolder(text), page);
}

// Builds a place request for one object from eleven separate parameters, places it and answers the
// resulting vertical position. The XML method below does the same job from one text and answers
// the whole request.
ErrorCode inVORNLogicPageScriptProvider::handleEvent_ObjectPlace(ScriptID method, IScriptRequestData* data,
                                                                 IScript* script) {
    ScriptUtils::serverLog(u"Enter place object", false);
    UIDRef page;
    ErrorCode result = inVORNLogicScriptCall::target(data, script, page);
    if (result != kSuccess) return result;
    std::u16string contextID, workspaceID, objectID, typeID, mountSource, versionID;
    bool useFreeSpace = false, inGalley = false, mountTypeTwo = false;
    double x = 0, y = 0;
    // The chain stops at the first parameter that cannot be read, and result then holds that
    // reader's code. All eleven must be present: a missing one gives kParameterError, not a
    // default.
    if (!ScriptUtils::getWideText(id("iScD"), data, contextID, result) ||
        !ScriptUtils::getWideText(id("iSwD"), data, workspaceID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result) ||
        !ScriptUtils::getBool(id("iSfo"), data, useFreeSpace, result) ||
        !ScriptUtils::getBool(id("iSpG"), data, inGalley, result) ||
        !ScriptUtils::getWideText(id("iStn"), data, mountSource, result) ||
        !ScriptUtils::getBool(id("iSst"), data, mountTypeTwo, result) || !ScriptUtils::getDouble(id("iSxc"), data, x, result) ||
        !ScriptUtils::getDouble(id("iSyc"), data, y, result) || !ScriptUtils::getWideText(id("iSvD"), data, versionID, result)) {
        ScriptUtils::serverLog(u"Done place object", false);
        return result;
    }
    PageContext context;
    if (ErrorCode code = pageContext(page, context, true)) return code;
    dtpPlaceData request;
    // An empty mount source keeps the default template. Otherwise the template is overridden, with
    // type 2 when the flag is set and 3 when it is not.
    if (!mountSource.empty()) {
        request.overrideDefaultTemplate = true;
        request.setMountSource(mountSource, mountTypeTwo ? 2 : 3);
    }
    // The version has to be set before the workspace test further down, because that test compares
    // with the workspace in request.versionDetail.
    request.setVersion(ScriptUtils::versionDetail(versionID));
    request.addObjectPlace(dtpVORNObjectRef(objectID, typeID));
    // Moves the point from margin box to pasteboard. With the margin box at left 36 and top 48, a
    // script's x 10 and y 20 become 46 and 68.
    request.setPosition(context.left + x, context.top + y);
    request.placeInGalley = inGalley;
    request.useFreeSpace = useFreeSpace;
    // The context is the version's; a workspace of its own replaces the version's.
    if (dtpWorkspaceID(workspaceID) != request.versionDetail.workspace)
        request.workspaceID = dtpWorkspaceID(workspaceID);
    // A failed placement is shown on the document and does not end the call; the position is
    // answered all the same.
    if (!context.docCmd->place(request)) ScriptUtils::displayErrorsOnTargetDocument(script);
    ScriptData position;
    // The answer is the request's y as it stands after place(). It starts from top + y, so it is a
    // pasteboard value and not the y the script passed.
    position.SetReal(request.position.y);
    result = data->AppendReturnData(script, method, position);
    ScriptUtils::serverLog(u"Done place object", false);
    return result;
}

// Turns the XML into a place request, places it and answers the request as XML that can be sent
// again. The steps between parsing and placing complete the request: position first, then version
// details, then further versions.
ErrorCode inVORNLogicPageScriptProvider::handleEvent_XMLAction(ScriptID method, IScriptRequestData* data,
                                                               IScript* script) {
    UIDRef page;
    ErrorCode result = inVORNLogicScriptCall::target(data, script, page);
    if (result != kSuccess) return result;
    std::u16string text;
    if (!ScriptUtils::getWideText(id("iSxs"), data, text, result)) return result;
    dtpXMLElement element;
    element.fromString(text);
    dtpPlaceData request(element);
    // A position not yet converted is measured from the page's margin box.
    const bool onPasteboard = element.getBoolAttribute(u"isPasteboardLocation");
    PageContext context;
    // The margins are fetched just for a position that still has to be converted.
    if (ErrorCode code = pageContext(page, context, !onPasteboard)) return code;
    // With margins at left 36 and top 48, a position of 10, 20 becomes 46, 68. Converting an
    // already converted position would shift it again, to 82, 116.
    if (!onPasteboard) request.setPosition(request.position.x + context.left, request.position.y + context.top);
    // Details are loaded when the request names exactly one version; with none or several,
    // versionDetail stays as the request was built. This runs before the multiversion IDs are
    // added, so they do not count here.
    if (request.versionIDs.size() == 1) request.versionDetail = ScriptUtils::versionDetail(request.versionIDs.front());
    // The set drops repeated IDs and hands the rest on in sorted order, not in the order of the
    // XML.
    std::set<std::u16string> multiVersions;
    for (const dtpXMLElement& child : element.children)
        if (child.name == u"multiversionid") multiVersions.insert(child.getAttribute(u"versionid"));
    for (const std::u16string& version : multiVersions) request.addVersionID(version);
    // After a failed placement the script gets an empty text, and the method's code is that of
    // appending it. Callers tell failure by the empty answer.
    if (!context.docCmd->place(request)) {
        ScriptUtils::displayErrorsOnTargetDocument(script);
        return ScriptUtils::appendText(data, script, method, u"");
    }
    // The reply is written from the request after placing. Its position is on the pasteboard by
    // now, so the flag must be set, or a replay of this text would add the margins a second time.
    dtpXMLElement reply;
    request.toXML(reply);
    reply.setBoolAttribute(u"isPasteboardLocation", true);
    return ScriptUtils::appendText(data, script, method, reply.toString(dtpXMLElement::kSingleTag));
}

// Ties the class to its implementation ID, through which the host's object model creates it.
CREATE_PMINTERFACE(inVORNLogicPageScriptProvider, kinVORNLogicPageScriptProviderImpl);
