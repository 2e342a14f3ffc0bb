// Command processing, error checks, documents, layers, spreads and frames for the logic plug-in.
#include "inVORNLogicUtils.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ISpreadList.h"
#include "IStructureCmdData.h"
#include "IXMLElement.h"
#include "IXMLElementCommands.h"
#include "HostSession.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "XMLStructure.h"
#include "dtpDocument.h"
#include "dtpXMLElement.h"
#include "inVORNPageItemIdentity.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

// Runs the command and reports success as a bool. On failure it logs the host's global error and
// clears it, because the host does not process further commands normally while a global error is
// set. Callers therefore learn of the failure from the return value only; the global error code no
// longer shows it.
bool inVORNLogicUtils::processCommand(ICommand* command) {
    if (CmdUtils::ProcessCommand(command) == kSuccess) return true;
    // Code and text are copied before the reset below, so that the log line still has the details
    // of the failure.
    ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    std::string text = ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    DTP_ERROR_MESSAGE("Process Command failed (%d : %s)\n", code, text.c_str());
    return false;
}

// Wraps processCommand for callers that pass a dtpStatus on. The host's own code and text are in
// the log, not in the status.
dtpStatus inVORNLogicUtils::runCommand(ICommand* command) {
    if (processCommand(command)) return dtpStatus::ok();
    return {dtpStatus::kHost, "the host command failed"};
}

// For calls that return an error code directly. The format must hold exactly one integer
// conversion such as %d, since the code is its only argument. As in processCommand, the global
// error is cleared so that it does not spill over into later commands.
bool inVORNLogicUtils::chkSuccess(ErrorCode code, const char* format) {
    if (code == kSuccess) return true;
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    DTP_ERROR_MESSAGE(format, code);
    return false;
}

UIDRef inVORNLogicUtils::getDocumentUIDRef(const UIDRef& object) {
    IDataBase* database = object.GetDataBase();
    if (!DTP_ASSERT(database)) return UIDRef();
    // A document is the root object of its database, so any object in that database leads to it
    // without walking a hierarchy.
    UID root = database->GetRootUID();
    return root != kInvalidUID ? UIDRef(database, root) : UIDRef();
}

UIDRef inVORNLogicUtils::getDocumentUIDRef(const IPMUnknown* object) { return getDocumentUIDRef(GetUIDRef(object)); }

IDocument* inVORNLogicUtils::queryDocument(const UIDRef& object) {
    // The database is tested here first because getDocumentUIDRef asserts on a missing one; for
    // this method that is an ordinary case answered with null.
    UIDRef document = object.GetDataBase() ? getDocumentUIDRef(object) : UIDRef();
    if (document == UIDRef()) return nullptr;
    // forget() hands the reference over instead of releasing it, so the caller owns it and must
    // release it, for instance by holding it in an InterfacePtr.
    return InterfacePtr<IDocument>(document, IID_IDOCUMENT).forget();
}

UID inVORNLogicUtils::getLayerUID(const UIDRef& document, const std::u16string& name, bool create) {
    InterfacePtr<ILayerList> layerList(document, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return kInvalidUID;
    PMString layerName(name, false);
    UID layer = layerList->FindByName(layerName);
    // An existing layer is returned whatever create says, so asking twice for a name does not add
    // a second layer. Without create, a missing layer comes back as kInvalidUID and the document
    // stays untouched.
    if (layer != kInvalidUID || !create) return layer;
    InterfacePtr<ICommand> newLayerCmd(CmdUtils::CreateCommand(kNewLayerCmdBoss));
    if (!DTP_ASSERT(newLayerCmd)) return kInvalidUID;
    InterfacePtr<INewLayerCmdData> newLayerData(newLayerCmd, IID_INEWLAYERCMDDATA);
    if (!DTP_ASSERT(newLayerData)) return kInvalidUID;
    // The arguments are positional and mostly bare booleans, so a swapped pair still compiles. The
    // only one that depends on the layer is the negated isNoteLayer.
    newLayerData->Set(document, layerName, true, false, true, false, 0, !dtpDocument::isNoteLayer(name), true);
    // The new layer's UID is found by a second search by name once the command has succeeded.
    return processCommand(newLayerCmd.get()) ? layerList->FindByName(layerName) : kInvalidUID;
}

// Finds the spread whose pasteboard bounds hold the rectangle's top left corner. On success parent
// is that spread and rect has been converted to the spread's inner coordinates; on failure both
// keep their values. Since rect changes its coordinate system, passing the same one in again would
// convert it twice.
bool inVORNLogicUtils::getPageItemCreateData(UIDRef& parent, PMRect& rect, UID documentLayer, const UIDRef& document) {
    InterfacePtr<ISpreadList> spreadList(document, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    IDataBase* db = document.GetDataBase();
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i) {
        InterfacePtr<IGeometry> nthSpreadGeom(db, spreadList->GetNthSpreadUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(nthSpreadGeom)) return false;
        // Only the corner decides: a rectangle that starts on one spread and reaches into the next
        // belongs to the first.
        if (!PasteboardBounds(nthSpreadGeom.get()).PointIn({rect.left, rect.top})) continue;
        InterfacePtr<ILayerList> layerList(document, IID_ILAYERLIST);
        // The layer is checked before parent and rect are written, which keeps the outputs
        // unchanged on failure.
        if (!DTP_ASSERT(layerList && layerList->GetLayerIndex(documentLayer) >= 0)) return false;
        parent = UIDRef(db, spreadList->GetNthSpreadUID(i));
        TransformPasteboardRectToInner(nthSpreadGeom.get(), &rect);
        return true;
    }
    return false;
}

dtpStatus inVORNLogicUtils::getNewItemPlace(const UIDRef& document, const std::u16string& layerName, bool create,
                                            UIDRef& parent, PMRect& rect, UID& layer) {
    // The layer has to be settled first, because its UID is needed both for the lock check and for
    // the search for the spread.
    layer = getLayerUID(document, layerName, create);
    if (layer == kInvalidUID) return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "no layer %ls", layerName.c_str());
    InterfacePtr<IDocumentLayer> docLayer(document.GetDataBase(), layer, IID_IDOCUMENTLAYER);
    if (!docLayer) return DTP_FAIL_ASSERT(docLayer);
    if (docLayer->IsLocked())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kInvalidInput, "layer %ls is locked", layerName.c_str());
    // The rectangle is still in pasteboard coordinates when this fails, so the message shows the
    // position the caller gave.
    if (!getPageItemCreateData(parent, rect, layer, document))
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "no spread under %f, %f", rect.left, rect.top);
    return dtpStatus::ok();
}

UIDRef inVORNLogicUtils::getEnclosingFrame(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    // The walk starts at the item itself, so a spline item is its own enclosing frame. It climbs
    // parent by parent and ends with an empty UIDRef when there is no database, no hierarchy or no
    // further parent.
    for (UID uid = item.GetUID(); db && uid != kInvalidUID;) {
        if (db->GetClass(uid) == kSplineItemBoss) return UIDRef(db, uid);
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return UIDRef();
}

UIDRef inVORNLogicUtils::getUIDRef(const dtpPageItemIDData& id) { return toUIDRef(id); }

dtpXMLElement inVORNLogicUtils::copyHostXMLElement(const UIDRef& hostElement) {
    dtpXMLElement element;
    InterfacePtr<IXMLElement> pElem(hostElement, IID_IXMLELEMENT);
    // Without the host interface the caller gets an element with neither name nor attributes.
    if (!DTP_ASSERT(pElem)) return element;
    element.name = XMLStructure::TagName(hostElement.GetDataBase(), hostElement.GetUID());
    // The host keeps its attributes in the element's own name order: each is appended, unsearched.
    // Empty values are left out, as setAttribute leaves them out.
    const IXMLElement::Attributes& attributes = pElem->GetAttributes();
    element.attributes.reserve(attributes.size());
    for (const auto& [name, value] : attributes)
        if (!value.empty()) element.attributes.emplace_hint(element.attributes.end(), name, value);
    return element;
}

// Makes the given attributes the element's wanted set and sends it to the host as one command, if
// it differs from what the element has. Failures are logged and not returned.
void inVORNLogicUtils::setElementAttributes(const UIDRef& element, const dtpXMLElement& attributes) {
    InterfacePtr<IXMLElement> pElem(element, IID_IXMLELEMENT);
    if (!DTP_ASSERT(pElem)) return;
    InterfacePtr<IXMLElementCommands> xmlAttrUtils(GetUtilsBoss(), IID_IXMLELEMENTCOMMANDS);
    if (!DTP_ASSERT(xmlAttrUtils)) return;
    IXMLElement::Attributes wanted;
    // Empty values are dropped before the comparison, so they cannot cause a command by
    // themselves: a="1" with an empty b equals a host element that has only a="1".
    for (const auto& [name, value] : attributes.attributes)
        if (!value.empty()) wanted[name] = value;
    // Rewriting the same attributes would still be a command: an unchanged item issues none.
    if (pElem->GetAttributes() == wanted) return;
    chkSuccess(xmlAttrUtils->SetAttributes(element, wanted), "SetAttributeValue %d\n");
}
