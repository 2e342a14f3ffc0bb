// The document object's script methods and property: dispatch, xmlAction with the own actions,
// and the document-data property.
#include "inVORNLogicDocScriptProvider.h"

#include "IScript.h"
#include "IScriptRequestData.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVersionInterface.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptCall.h"
#include "inVORNLogicScriptUtils.h"

#include <algorithm>

namespace {

using ScriptUtils = inVORNLogicScriptUtils;
using inVORNScriptIDs::id;

// Code of the document-data property. AccessProperty handles this one itself and leaves other
// codes to the base class.
constexpr ScriptID kDocDataProperty = ScriptIDOf("iSdd");

// The common start of a method: the document the call is made on, and the method's preset result.
ErrorCode start(IScriptRequestData* data, IScript* script, UIDRef& document) {
    // The result is turned round: when the document is found the caller gets kOperationFailed, so
    // that it already holds the answer for a later failure. Callers therefore test for
    // kOperationFailed to go on, and return a different code as the error of target.
    ErrorCode code = inVORNLogicScriptCall::target(data, script, document);
    return code == kSuccess ? ScriptUtils::kOperationFailed : code;
}

// The value travels as the answer's data, and the error code tells whether it could be appended.
// An operation that reports false thus reaches the script as the value false, not as a script
// error.
ErrorCode returnBool(IScriptRequestData* data, IScript* script, ScriptID method, bool value) {
    ScriptData answer;
    answer.SetBoolean(value ? 1 : 0);
    return data->AppendReturnData(script, method, answer);
}

// Old identifier to new, pair by pair (a repeated old identifier keeps its last new one); false
// when the lists differ in length.
bool changeMap(const std::vector<std::u16string>& from, const std::vector<std::u16string>& to,
               IinVORNLogicDocCmd::NameMap& map) {
    // Checked before anything is written, so a mismatch leaves the map as it was. Two empty lists
    // pass and add nothing to it.
    if (from.size() != to.size()) return false;
    // With from {a, b, a} and to {x, y, z} the map ends as a to z and b to y, because the third
    // pair overwrites the first.
    for (size_t i = 0; i < from.size(); ++i) map[from[i]] = to[i];
    return true;
}

}  // namespace

const std::vector<inVORNLogicDocScriptProvider::OwnActionEntry>& inVORNLogicDocScriptProvider::ownActions() {
    // Built on the first call and kept from then on. The constructor stores pointers to these
    // entries, so the list has to stay constant: a vector that grew could move its elements and
    // leave those pointers dangling.
    static const std::vector<OwnActionEntry> actions{
        {u"getProof", &inVORNLogicDocScriptProvider::xmlAction_getProof},
        {u"getDocInfo", &inVORNLogicDocScriptProvider::xmlAction_getDocInfo},
        {u"savePDFToPath", &inVORNLogicDocScriptProvider::xmlAction_savePDFToPath},
        {u"createFolio", nullptr},
    };
    return actions;
}

const std::vector<inVORNLogicDocScriptProvider::Method>& inVORNLogicDocScriptProvider::methods() {
    // HandleMethod dispatches from this table, so a new script method needs an entry here besides
    // its handler. The handlers share one signature because they are stored as pointers to members
    // of the same type.
    static const std::vector<Method> table{
        {ScriptIDOf("iSaq"), &inVORNLogicDocScriptProvider::handleEvent_XMLAction},
        {ScriptIDOf("iScp"), &inVORNLogicDocScriptProvider::handleEvent_ChangePlacedItem},
        {ScriptIDOf("iSla"), &inVORNLogicDocScriptProvider::handleEvent_LayerAction},
        {ScriptIDOf("iSld"), &inVORNLogicDocScriptProvider::handleEvent_RelinkDocument},
        {ScriptIDOf("iSmp"), &inVORNLogicDocScriptProvider::handleEvent_MountPlannedPage},
        {ScriptIDOf("iSsd"), &inVORNLogicDocScriptProvider::handleEvent_SaveToDB},
        {ScriptIDOf("iSup"), &inVORNLogicDocScriptProvider::handleEvent_Update},
        {ScriptIDOf("iSej"), &inVORNLogicDocScriptProvider::handleEvent_ExportJPEG},
        {ScriptIDOf("iSep"), &inVORNLogicDocScriptProvider::handleEvent_ExportPDF},
    };
    return table;
}

inVORNLogicDocScriptProvider::inVORNLogicDocScriptProvider(Boss* boss) : CScriptProvider(boss) {
    // The loop variable is a reference, so the stored address is that of the entry in the static
    // list; the address of a copy would be invalid after the iteration. If two entries had the
    // same name, emplace would keep the first.
    for (const OwnActionEntry& action : ownActions()) fOwnActions.emplace(action.name, &action);
}

ErrorCode inVORNLogicDocScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    // The first entry with the method's code handles the call. A code that is not in the table
    // leaves the loop and goes to the base class.
    for (const Method& entry : methods()) {
        if (entry.id != method) continue;
        // The handler is given the method's code as well, because answers are appended under that
        // code.
        return inVORNLogicScriptCall::run("Doc", method, data,
                                          [&] { return (this->*entry.handler)(method, data, script); });
    }
    return CScriptProvider::HandleMethod(method, data, script);
}

// The value is the whole record as one text in both directions: a get turns the stored record into
// text, a put parses the text into a record and hands that to the document. Failures to reach or
// read the data are answered with kExtractError.
ErrorCode inVORNLogicDocScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) {
    if (property != kDocDataProperty) return CScriptProvider::AccessProperty(property, data, script);
    UIDRef document;
    // The code from target is replaced here, while the methods of this class pass it on to the
    // script.
    if (inVORNLogicScriptCall::target(data, script, document) != kSuccess) return ScriptUtils::kExtractError;
    if (data->IsPropertyGet()) {
        InterfacePtr<IinVORNLogicDocPersistData> itemData(document, IID_IINVORNLOGICDOCPERSISTDATA);
        if (!DTP_ASSERT(itemData)) return ScriptUtils::kExtractError;
        return ScriptUtils::appendText(data, script, property, itemData->get()->toString());
    }
    // An access that is neither a get nor a put does nothing and counts as success.
    if (!data->IsPropertyPut()) return kSuccess;
    if (!data->HasData(property)) return ScriptUtils::kExtractError;
    InterfacePtr<IinVORNLogicDocPersistData> itemData(document, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(itemData)) return ScriptUtils::kExtractError;
    // Two steps must succeed before the stored record is touched: taking the value out of the
    // request and getting it as wide text. If either fails, the document keeps its data.
    ScriptData value;
    std::u16string text;
    if (data->ExtractRequestData(property, value) != kSuccess || value.GetWString(text) != kSuccess)
        return ScriptUtils::kExtractError;
    // The text is read into a new record, not into the stored one, so nothing is merged here with
    // the data the document holds at present.
    dtpVORNDocDataHolder record;
    record.fromString(text);
    // An equal record leaves the document unmarked; no command: a script's own undo covers it.
    itemData->set(record);
    return kSuccess;
}

// The name of the request's root element decides the path: a name in fOwnActions runs that action
// with the parsed element, another name sends the raw text to dtpXMLActionHandler. Both paths run
// inside one command sequence and differ in whether it is committed.
ErrorCode inVORNLogicDocScriptProvider::handleEvent_XMLAction(ScriptID method, IScriptRequestData* data,
                                                              IScript* script) {
    UIDRef documentRef;
    std::u16string text;
    if (ErrorCode code = inVORNLogicScriptCall::xmlActionRequest(data, script, documentRef, text)) return code;
    // The own actions depend on this helper type: documentOf in the export code casts the
    // document's helper back to inVORNDocumentHelper to get the UIDRef.
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(documentRef));
    // Opened before the path is chosen, so that the changes of either path fall inside it. As a
    // local of this method it outlives the action it encloses.
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicGeneralCmdKey"), true);
    dtpXMLElement request;
    request.fromString(text);
    // The match is exact: a request named "getproof" does not find getProof and takes the general
    // path.
    auto own = fOwnActions.find(request.name);
    if (own == fOwnActions.end()) {
        // The reply carries the outcome; what the handler changed stays whatever it says.
        const ErrorCode result =
            ScriptUtils::appendText(data, script, method, dtpXMLActionHandler::perform(document, text));
        // Reached also when the reply could not be appended, since that code is kept in result and
        // returned after the commit. Returning early on it would abort what the handler changed.
        sequence.commit();
        return result;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpXMLActionHandler", "xml data\n (%ls)\n", text.c_str());
    // The sequence is aborted when it goes: an own action's changes served only its output.
    const OwnAction run = own->second->run;
    return run ? run(data, script, method, document, request) : ScriptUtils::kOperationFailed;
}

ErrorCode inVORNLogicDocScriptProvider::handleEvent_ChangePlacedItem(ScriptID method, IScriptRequestData* data,
                                                                     IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    std::u16string versionID, objectID, typeID, mountSource;
    bool useFreeSpace = false, inGalley = false, unused = false;
    // The terms are tested from left to right and reading stops at the first that fails; result is
    // then returned as it stands. The first term looks reversed because start answers
    // kOperationFailed when the document was found.
    if (result != ScriptUtils::kOperationFailed || !ScriptUtils::getWideText(id("iSvD"), data, versionID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result) ||
        !ScriptUtils::getBool(id("iSfo"), data, useFreeSpace, result) ||
        !ScriptUtils::getBool(id("iSpG"), data, inGalley, result) ||
        !ScriptUtils::getWideText(id("iStn"), data, mountSource, result) || !ScriptUtils::getBool(id("iSst"), data, unused, result))
        return result;
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicCmd(document, IID_IINVORNLOGICDOCCMD);
    // The operations are an interface of the document. Without it nothing can be run, and the
    // script gets an error instead of the value false.
    if (!DTP_ASSERT(inVORNLogicCmd)) return ScriptUtils::kExtractError;
    const bool changed =
        inVORNLogicCmd->changePlacedItem({dtpVORNObjectRef(objectID, typeID)}, mountSource, inGalley, useFreeSpace);
    return returnBool(data, script, method, changed);
}

// Assigns a version to one layer, given by name. The version's details supply the context, and
// also the workspace when the script leaves it empty.
ErrorCode inVORNLogicDocScriptProvider::handleEvent_LayerAction(ScriptID method, IScriptRequestData* data,
                                                                IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    std::u16string layerName, versionID, workspaceID;
    bool tryTable = false, contextOverride = false;
    if (result != ScriptUtils::kOperationFailed || !ScriptUtils::getWideText(id("iSln"), data, layerName, result) ||
        !ScriptUtils::getWideText(id("iSvD"), data, versionID, result) ||
        !ScriptUtils::getBool(id("iStt"), data, tryTable, result) ||
        !ScriptUtils::getBool(id("iSco"), data, contextOverride, result) ||
        !ScriptUtils::getWideText(id("iSwD"), data, workspaceID, result))
        return result;
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicCmd(document, IID_IINVORNLOGICDOCCMD);
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(inVORNLogicCmd) || !DTP_ASSERT(versions)) return ScriptUtils::kExtractError;
    // Looked up after the parameters have been read, so a call with an unreadable parameter ends
    // before this step.
    const dtpVersionDetail version = versions->getVersionDetail(versionID);
    dtpLayerVersion layer;
    layer.versionID = versionID;
    layer.contextID = version.context;
    // An empty workspace text selects the version's own workspace; with "W2" given, W2 is used
    // whatever the version says. The parameter must be readable even when empty, as its getter is
    // part of the chain above.
    layer.workspaceID = workspaceID.empty() ? version.workspace : dtpWorkspaceID(workspaceID);
    // The flag goes along with contextID and does not replace it: the context stays filled from
    // the version in either case.
    layer.clearContext = contextOverride;
    // The update takes layers by name; this call passes a single pair, so other layers are not
    // named in it.
    const bool applied = inVORNLogicCmd->performLayerVersionUpdates({{layerName, layer}}, tryTable, 0, false);
    return returnBool(data, script, method, applied);
}

// Builds two maps, old to new version and old to new plan, and passes both to one relink call.
// Nothing is relinked until all four lists have been read and paired.
ErrorCode inVORNLogicDocScriptProvider::handleEvent_RelinkDocument(ScriptID, IScriptRequestData* data,
                                                                   IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    std::vector<std::u16string> oldVersions, newVersions, oldPlans, newPlans;
    IinVORNLogicDocCmd::NameMap versionChanges, planChanges;
    if (result != ScriptUtils::kOperationFailed || !ScriptUtils::getWideTextList(id("iSov"), data, oldVersions, result) ||
        !ScriptUtils::getWideTextList(id("iSnv"), data, newVersions, result))
        return result;
    // Lists of unequal length cannot be paired, for example two old versions and one new. The call
    // ends here, before the plan lists are read.
    if (!changeMap(oldVersions, newVersions, versionChanges)) return ScriptUtils::kOperationFailed;
    if (!ScriptUtils::getWideTextList(id("iSop"), data, oldPlans, result) ||
        !ScriptUtils::getWideTextList(id("iSnp"), data, newPlans, result))
        return result;
    if (!changeMap(oldPlans, newPlans, planChanges)) return ScriptUtils::kOperationFailed;
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicDocCmd(document, IID_IINVORNLOGICDOCCMD);
    if (!DTP_ASSERT(inVORNLogicDocCmd)) return ScriptUtils::kExtractError;
    inVORNLogicDocCmd->relinkDocument(versionChanges, planChanges);
    // No data is appended, so the script gets the success code and no value.
    return kSuccess;
}

// Fetches the plan's details, mounts the whole plan or the part that belongs to one version, and
// answers with the document's script object. A mount that fails is not a script error: the object
// is returned all the same.
ErrorCode inVORNLogicDocScriptProvider::handleEvent_MountPlannedPage(ScriptID method, IScriptRequestData* data,
                                                                     IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    std::u16string contextID, workspaceID, objectID, typeID, versionID;
    // The version is missing from this chain because it is optional; it is read further down,
    // where a failure does not end the call.
    if (result != ScriptUtils::kOperationFailed || !ScriptUtils::getWideText(id("iScD"), data, contextID, result) ||
        !ScriptUtils::getWideText(id("iSwD"), data, workspaceID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result))
        return result;
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicDocCmd(document, IID_IINVORNLOGICDOCCMD);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(inVORNLogicDocCmd) || !DTP_ASSERT(retrieval)) return ScriptUtils::kExtractError;
    const dtpContextID context(contextID);
    const dtpObjectDetailRequest request(dtpWorkspaceID(workspaceID), context, dtpVORNObjectRef(objectID, typeID),
                                         context, u"", u"");
    std::vector<dtpObjectDetail> details = retrieval->fetchObjectDetails({request}, {}).value;
    // With no detail or more than one, nothing is mounted and no errors are put on the document;
    // the call goes straight to returning the document object.
    if (details.size() == 1) {
        dtpObjectDetail& detail = details.front();
        // A reference into detail, not a copy: narrowing the version list through plan changes the
        // detail that is passed to mountPlannedPage.
        dtpPagePlan& plan = detail.pagePlan;
        // Takes the getter's code so that a missing version does not overwrite result, which is
        // still needed as the answer below.
        ErrorCode ignored = kSuccess;
        ScriptUtils::getWideText(id("iSvD"), data, versionID, ignored);
        bool mounted = false;
        // No version given: the plan is mounted as it was fetched. Otherwise the version must be
        // in the plan's list, or mounted stays false and the errors are shown.
        if (versionID.empty()) {
            mounted = inVORNLogicDocCmd->mountPlannedPage(detail);
        } else if (std::find(plan.versionObjectIDs.begin(), plan.versionObjectIDs.end(), versionID) ==
                   plan.versionObjectIDs.end()) {
            DTP_ERROR_MESSAGE("Version %ls not found for Plan %ls\n", versionID.c_str(), objectID.c_str());
        } else if (!plan.useMarkets) {
            // A plan with versions {A, B, C} and a request for B is mounted with the list {B}.
            plan.versionObjectIDs = {versionID};
            mounted = inVORNLogicDocCmd->mountPlannedPage(detail);
        } else {
            // A variant of the version alone ends the walk; every parent of a child of the version
            // is mounted whole, in turn.
            for (const dtpVariantInfo& variant : plan.planVariants) {
                // Take version V and the variants P1 with child V, P2 without it, V itself, and P3
                // with child V. P1 is mounted, P2 is skipped, V is mounted and ends the walk, and
                // P3 is not reached. If no variant matches, mounted stays false.
                const bool own = variant.versionObjectID == versionID;
                const bool parent =
                    std::any_of(variant.priceVariants.begin(), variant.priceVariants.end(),
                                [&](const dtpVariantInfo& child) { return child.versionObjectID == versionID; });
                if (!own && !parent) continue;
                mounted = inVORNLogicDocCmd->mountPlanVariants(detail, {variant});
                if (own) break;
            }
        }
        // What the log collected while monitoring goes onto the document.
        if (!mounted) ScriptUtils::displayErrorsOnTargetDocument(script);
    }
    InterfacePtr<IScript> docScript(document, IID_ISCRIPT);
    // Without a script object there is nothing to return, so the failure code preset by start is
    // the answer.
    if (!DTP_ASSERT(docScript)) return result;
    ScriptData value;
    value.SetObject(docScript.get());
    return data->AppendReturnData(script, method, value);
}

ErrorCode inVORNLogicDocScriptProvider::handleEvent_SaveToDB(ScriptID method, IScriptRequestData* data,
                                                             IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    std::u16string contextID, objectID, typeID;
    int32_t dataChoice = 0;
    if (result != ScriptUtils::kOperationFailed || !ScriptUtils::getWideText(id("iScD"), data, contextID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result) ||
        !ScriptUtils::getInt32(id("iSst"), data, dataChoice, result))
        return result;
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicCmd(document, IID_IINVORNLOGICDOCCMD);
    if (!DTP_ASSERT(inVORNLogicCmd)) return ScriptUtils::kExtractError;
    // Needed as an argument of saveDocToDB. Nothing is read from it afterwards, as the script's
    // answer is the Boolean alone.
    std::vector<dtpPagePlanState> discarded;
    const bool saved = inVORNLogicCmd->saveDocToDB(dataChoice, dtpVORNObjectRef(objectID, typeID),
                                                   dtpContextID(contextID), false, discarded);
    return returnBool(data, script, method, saved);
}

ErrorCode inVORNLogicDocScriptProvider::handleEvent_Update(ScriptID method, IScriptRequestData* data,
                                                           IScript* script) {
    UIDRef document;
    ErrorCode result = start(data, script, document);
    // Tested apart from the parameters, because an error of target is passed on as it is while
    // parameter failures below share one code.
    if (result != ScriptUtils::kOperationFailed) return result;
    bool allAttributes = false, allAssets = false, allTables = false, unused = false;
    bool forced = false, attributeGroups = false, templateSections = false, repeatAreas = false, tryTable = false;
    std::vector<std::u16string> attributes, assets, tables;
    // Every parameter failure is answered alike.
    ErrorCode failure = kSuccess;
    // The getters write to failure, whose content is not returned. The lists are required like the
    // flags: an unreadable one ends the call.
    if (!ScriptUtils::getBool(id("iSaa"), data, allAttributes, failure) ||
        !ScriptUtils::getBool(id("iSag"), data, allAssets, failure) ||
        !ScriptUtils::getBool(id("iSat"), data, allTables, failure) || !ScriptUtils::getBool(id("iSel"), data, unused, failure) ||
        !ScriptUtils::getWideTextList(id("iSal"), data, attributes, failure) ||
        !ScriptUtils::getWideTextList(id("iSgl"), data, assets, failure) ||
        !ScriptUtils::getWideTextList(id("iStl"), data, tables, failure) || !ScriptUtils::getBool(id("iSfu"), data, forced, failure) ||
        !ScriptUtils::getBool(id("iSug"), data, attributeGroups, failure) ||
        !ScriptUtils::getBool(id("iSts"), data, templateSections, failure) ||
        !ScriptUtils::getBool(id("iSra"), data, repeatAreas, failure) ||
        !ScriptUtils::getBool(id("iStt"), data, tryTable, failure))
        return ScriptUtils::kOperationFailed;
    dtpUpdateOptions options(allAttributes, allAssets, allTables, -1, -1);
    // The identifiers arrive as text and are converted one by one. An empty list leaves its set
    // without additions, so what is updated then rests on the flags.
    for (const std::u16string& text : attributes) options.attributes.insert(dtpAttribID(text));
    for (const std::u16string& text : assets) options.assets.insert(dtpAttribID(text));
    for (const std::u16string& text : tables) options.tables.insert(dtpAttribID(text));
    options.forced = forced;
    options.templateSection = templateSections;
    options.repeatArea = repeatAreas;
    options.tryTableContent = tryTable;
    options.attribGroup = attributeGroups;
    // An optional pair, read after the required parameters. The type is read only if the object
    // identifier was, and options.object is left alone unless both reads succeed.
    std::u16string objectID, typeID;
    ErrorCode ignored = kSuccess;
    // Both given: only that object's items are updated.
    if (ScriptUtils::getWideText(id("iSoD"), data, objectID, ignored) && ScriptUtils::getWideText(id("iSot"), data, typeID, ignored))
        options.object = dtpVORNObjectRef(objectID, typeID);
    InterfacePtr<IinVORNLogicDocCmd> inVORNLogicCmd(document, IID_IINVORNLOGICDOCCMD);
    if (!DTP_ASSERT(inVORNLogicCmd)) return ScriptUtils::kExtractError;
    return returnBool(data, script, method, inVORNLogicCmd->update(options, UIDRef()));
}

// Ties the class to its implementation ID, through which the InDesign object model creates it.
// Without this line the class would compile but could not be instantiated by that ID.
CREATE_PMINTERFACE(inVORNLogicDocScriptProvider, kinVORNLogicDocScriptProviderImpl);
