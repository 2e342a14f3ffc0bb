// The session object of the scripting DOM: log-in, settings, server documents, documents from page
// plans and global XML actions.
#include "inVORNLogicCmdScriptProvider.h"

#include "HostSession.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "IWorkspace.h"
#include "IinVORNLogicAppPersistData.h"
#include "IinVORNLogicCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ScriptingIDs.h"
#include "dtpBoundedRead.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptCall.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNUtils.h"

#include <algorithm>

namespace {

using ScriptUtils = inVORNLogicScriptUtils;
using inVORNScriptIDs::id;

// The file name that stands for "config.xml" in the data folder.
constexpr const char16_t* kLocalConfig = u"Local_HOME_config";

// How openDocumentFromVornDb opens the document.
enum DocumentOption : int32_t {
    // The numbers are what scripts pass as the option argument, so changing one changes the
    // meaning of existing scripts.
    kServerDocument = 0,       // the object's document, kept by the cache
    kDetailDocument = 1,       // the document of the object's detail, kept, DL reset
    kDetailDocumentCopy = 2,   // a copy of option 1's document, DL reset on the copy
    kPublicationTemplate = 3,  // a copy of the version's publication template, DL reset
    kServerDocumentKind1 = 4,  // like 0 with open kind 1
};

// Whether the settings are there to be read and stored.
bool haveAppData() {
    ISession* session = GetExecutionContextSession();
    // The query hands over a reference that the InterfacePtr releases; without a session the
    // pointer is simply null and the check below answers false.
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    if (!DTP_ASSERT(workspace)) return false;
    InterfacePtr<IinVORNLogicAppPersistData> logicAppData(workspace, IID_IINVORNLOGICAPPPERSISTDATA);
    return DTP_ASSERT(logicAppData);
}

void resetDocumentKind(dtpDocument& document) {
    // The record is changed as a local copy, so it takes effect on the document only through the
    // set call at the end.
    dtpVORNDocDataHolder record = document.getVORNDocData();
    record.documentKind = dtpVORNDocDataHolder::kNoKind;
    document.setVORNDocData(record);
}

// The one variant of a variant plan that holds the version, as the mount of a new document takes
// it: a variant of that version alone, else the first parent of a child of that version with only
// that child (the version then becoming the parent's). Nothing matching leaves the list.
void narrowVariants(dtpPagePlan& plan, std::u16string& versionID) {
    // With variants A (children B and C) and D, version D leaves only D. Version C leaves A with
    // the single child C and turns versionID into A. Version X leaves both the list and versionID
    // as they were.
    std::vector<dtpVariantInfo>& variants = plan.planVariants;
    for (dtpVariantInfo& variant : variants) {
        if (variant.versionObjectID != versionID) continue;
        // The copy has to be made before the list is replaced, because variant refers to an
        // element of that list. For the same reason the method returns straight after the
        // assignment and does not go on with the loop.
        dtpVariantInfo alone = variant;
        alone.priceVariants.clear();
        variants = {alone};
        return;
    }
    // Runs only after no top-level variant matched, so a version that is both a variant of its own
    // and a child elsewhere is taken as the variant.
    for (dtpVariantInfo& variant : variants) {
        for (const dtpVariantInfo& child : variant.priceVariants) {
            if (child.versionObjectID != versionID) continue;
            dtpVariantInfo parent = variant;
            parent.priceVariants = {child};
            // The caller's versionID changes too, so that the variant it builds next names the
            // parent and not the child.
            versionID = parent.versionObjectID;
            variants = {parent};
            return;
        }
    }
}

}  // namespace

inVORNLogicCmdScriptProvider::inVORNLogicCmdScriptProvider(Boss* boss) : PrefsScriptProvider(boss) {
    DefinePreference(id("iSLc"), id("iSlc"), kApplicationScriptClass);
}

// Finds the handler by the method's ID in one table and runs it inside the shared script-call
// wrapper. A new method needs a row here as well as its handler; an ID without a row ends in
// kExtractError.
ErrorCode inVORNLogicCmdScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    using Handler = ErrorCode (inVORNLogicCmdScriptProvider::*)(IScriptRequestData*, IScript*);
    // Static, so the table is built once, at the first call, and shared by all instances; it holds
    // member pointers, and the instance is supplied at the call.
    static const std::pair<ScriptID, Handler> kMethods[] = {
        {id("iSdc"), &inVORNLogicCmdScriptProvider::handleEvent_ConnectToDatabase},
        {id("iSlp"), &inVORNLogicCmdScriptProvider::handleEvent_LoadPreferences},
        {id("iSgp"), &inVORNLogicCmdScriptProvider::handleEvent_GetPreference},
        {id("Stsv"), &inVORNLogicCmdScriptProvider::handleEvent_SetPreference},
        {id("iSod"), &inVORNLogicCmdScriptProvider::handleEvent_OpenDBDoc},
        {id("iSmp"), &inVORNLogicCmdScriptProvider::handleEvent_MountPlannedPage},
        {id("iSaq"), &inVORNLogicCmdScriptProvider::handleEvent_XMLAction},
    };
    return inVORNLogicScriptCall::run("Cmd", method, data, [&]() -> ErrorCode {
        for (const auto& [served, handler] : kMethods)
            if (served == method) return (this->*handler)(data, script);
        return ScriptUtils::kExtractError;
    });
}

ErrorCode inVORNLogicCmdScriptProvider::handleEvent_ConnectToDatabase(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kParameterError;
    ErrorCode result = kSuccess;
    std::u16string server, user, password, proxyServer, proxyUser, proxyPassword;
    // The reads stop at the first one that fails, and its error code in result goes back to the
    // script before any log-in is tried.
    if (!ScriptUtils::getWideText(id("iSsr"), data, server, result) || !ScriptUtils::getWideText(id("iSus"), data, user, result) ||
        !ScriptUtils::getWideText(id("iSpw"), data, password, result))
        return result;
    int32_t proxyPort = 0;
    // The proxy's port and credentials count only with a proxy; their failures are ignored.
    ErrorCode ignored = kSuccess;
    // Without a proxy server the port stays 0 and the user and password stay empty, even if the
    // script passed them.
    if (ScriptUtils::getWideText(id("iSps"), data, proxyServer, ignored)) {
        ScriptUtils::getInt32(id("iSpn"), data, proxyPort, ignored);
        ScriptUtils::getWideText(id("iSpu"), data, proxyUser, ignored);
        ScriptUtils::getWideText(id("iSpp"), data, proxyPassword, ignored);
    }
    // A job that logs in collects its errors from here on, for the error texts of its calls.
    dtpLog::getInstance().startMonitoring();
    Utils<IinVORNLogicCmd> logicCmd;
    if (!DTP_ASSERT(logicCmd)) return ScriptUtils::kExtractError;
    const bool connected =
        logicCmd->authenticate(server, user, dtpVORNStringUtils::toUTF8(password), proxyServer, proxyPort, proxyUser,
                               dtpVORNStringUtils::toUTF8(proxyPassword));
    ScriptData answer;
    // A refused log-in is an answer and not an error: the script gets false, while the returned
    // code only tells whether the answer could be appended.
    answer.SetBoolean(connected ? 1 : 0);
    return data->AppendReturnData(script, id("iSdc"), answer);
}

ErrorCode inVORNLogicCmdScriptProvider::handleEvent_GetPreference(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kParameterError;
    // Tested before the arguments are read, so missing settings give kFailure whatever the script
    // passed.
    if (!haveAppData()) return kFailure;
    ErrorCode result = kSuccess;
    std::u16string name, value;
    if (!ScriptUtils::getWideText(id("iSpf"), data, name, result)) return result;
    // An attribute the record does not write reads as the empty text.
    inVORNUtils::getVORNAppDataHolder().getAttributeValue(name, value);
    return ScriptUtils::appendText(data, script, id("iSgp"), value);
}

ErrorCode inVORNLogicCmdScriptProvider::handleEvent_SetPreference(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kOperationFailed;
    ErrorCode result = kSuccess;
    std::u16string name, value;
    if (!ScriptUtils::getWideText(id("pnam"), data, name, result) || !ScriptUtils::getWideText(id("Xatv"), data, value, result))
        return result;
    // The setting is changed by way of the record's XML form: copy the record, edit one attribute,
    // read the record back from the element, store it. This lets a script address a setting by its
    // attribute name without a case for each one here.
    dtpVORNAppDataHolder settings = inVORNUtils::getVORNAppDataHolder();
    dtpXMLElement element = settings.toXML();
    // A value equal to the present one ends here with success, so setting "2" over "2" stores
    // nothing.
    if (element.getAttribute(name) == value) return kSuccess;
    // An empty value takes the attribute away, so the record reads its default.
    if (value.empty())
        element.attributes.erase(name);
    else
        element.setAttribute(name, value);
    // Until this call the change exists only in the element; storing settings without it would
    // write back the old values.
    settings.fromXML(element);
    inVORNUtils::setVORNAppDataHolder(settings);
    return kSuccess;
}

// Replaces the settings by those of a file. The file is read, parsed and checked for its element
// name before anything is stored, so a failure up to that point leaves the present settings
// untouched.
ErrorCode inVORNLogicCmdScriptProvider::handleEvent_LoadPreferences(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kParameterError;
    if (!haveAppData()) return kFailure;
    ErrorCode result = kSuccess;
    std::u16string path;
    if (!ScriptUtils::getWideText(id("iSfn"), data, path, result)) return result;
    // A copy from before the store. It supplies the folder for the local file name and later tells
    // whether the data folder has moved.
    const dtpVORNAppDataHolder current = inVORNUtils::getVORNAppDataHolder();
    if (path == kLocalConfig) path = current.getWorkingFile(dtpVORNAppDataHolder::kDataFolder, u"config.xml");
    std::string bytes, error;
    // The read is limited in size, and a failure is logged with its reason while the script gets
    // only the error code.
    if (!dtpBoundedRead::readFile(dtpVORNStringUtils::toUTF8(path), dtpLimits::kSettingsFile, bytes, error)) {
        DTP_LOG(dtpLog::kError, "Cannot read the settings file: %s\n", error.c_str());
        return ScriptUtils::kExtractError;
    }
    // Line feeds can be removed before decoding because in UTF-8 the byte never occurs inside a
    // longer character. Carriage returns stay.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
    dtpXMLElement element;
    element.fromString(dtpVORNStringUtils::fromUTF8(bytes));
    // Anything but the settings element would reset every setting to its default.
    if (element.name != u"VORNAPPDATA") {
        DTP_LOG(dtpLog::kError, "The settings file %ls holds no VORNAPPDATA element\n", path.c_str());
        return ScriptUtils::kExtractError;
    }
    dtpVORNAppDataHolder settings;
    settings.fromXML(element);
    // A failed store returns before the cache and the plugin folders are touched, as they still
    // belong to the settings in force.
    if (!inVORNUtils::setVORNAppDataHolder(settings)) return kFailure;
    // Cached documents and plugin folders are dropped only when the data folder differs. The
    // comparison needs the earlier copy: settings fetched again here would already be the new
    // ones.
    if (!settings.hasSameDataFolder(current)) {
        dtpCachedDoc::clearCache();
        inVORNUtils::cleanPluginFolders();
    }
    return kSuccess;
}

// Opens a document by one of five options and returns its script object. Options 0, 1 and 4 hand
// out the cached document, 2 and 3 a copy of it; 1, 2 and 3 also reset the document kind. At most
// one of cached and copy is set once the copy step is done, and the rest works on whichever it is.
ErrorCode inVORNLogicCmdScriptProvider::handleEvent_OpenDBDoc(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kParameterError;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string contextID, workspaceID, objectID, typeID;
    int32_t option = 0;
    if (!ScriptUtils::getWideText(id("iScD"), data, contextID, result) ||
        !ScriptUtils::getWideText(id("iSwD"), data, workspaceID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result) ||
        !ScriptUtils::getInt32(id("iSdo"), data, option, result))
        return result;
    const dtpVORNObjectRef object(objectID, typeID);
    const dtpContextID context(contextID);
    const dtpWorkspaceID workspace(workspaceID);
    ScriptUtils::serverLog(u"Enter open db doc", false);
    std::unique_ptr<dtpCachedDoc> cached;
    std::unique_ptr<dtpDocument> copy;
    switch (option) {
        case kServerDocument:
        case kServerDocumentKind1:
            // Option 0 opens with kind 0 and option 4 with kind 1. The workspace is not used here,
            // but the script must pass it for every option.
            cached = dtpCachedDoc::Factory::open(context, u"", object, option == kServerDocument ? 0 : 1);
            break;
        case kDetailDocument:
        // Both detail options open the same way; they part below, where option 2 goes on with a
        // copy.
        case kDetailDocumentCopy: cached = dtpCachedDoc::Factory::openFromObjectDetail(context, workspace, object); break;
        case kPublicationTemplate:
            cached = dtpCachedDoc::Factory::openPublicationTemplateFromVersion(context, u"", object);
            break;
        // Both pointers stay null, so the steps below are passed over and no document is returned.
        default: DTP_LOG(dtpLog::kError, "invalid docOption %d\n", option); break;
    }
    if (cached && (option == kDetailDocumentCopy || option == kPublicationTemplate)) {
        // The copy is taken while the cached document is still held, which is then let go before
        // the keep mark is set. So for options 2 and 3 the original is not marked as kept.
        copy = cached->openCopy();
        cached.reset();
    }
    // Has to come before the wrapper is reset below, since there is no later chance to mark the
    // document.
    if (cached) cached->markKeep();
    // A borrowed pointer: copy or cached still owns the document, so it must not be used after the
    // reset further down.
    dtpDocument* opened = copy ? copy.get() : cached.get();
    if (opened && option != kServerDocument && option != kServerDocumentKind1) resetDocumentKind(*opened);
    // The script object is fetched while the wrapper still exists. If nothing was opened, result
    // goes back as the argument reads left it.
    if (opened) result = setDocScriptReturnValue(opened, data, script, id("iSod"));
    // The document stays open; only the cache's wrapper goes.
    cached.reset();
    ScriptUtils::serverLog(u"Done open db doc", false);
    return result;
}

// Makes a new document from an object's page plan. The detail is fetched, its plan is narrowed in
// place to the wanted version, and one of two creation calls takes it, depending on whether the
// plan works with markets.
ErrorCode inVORNLogicCmdScriptProvider::handleEvent_MountPlannedPage(IScriptRequestData* data, IScript* script) {
    if (!data) return ScriptUtils::kExtractError;
    if (!script) return ScriptUtils::kParameterError;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string contextID, workspaceID, objectID, typeID, versionID;
    if (!ScriptUtils::getWideText(id("iScD"), data, contextID, result) ||
        !ScriptUtils::getWideText(id("iSwD"), data, workspaceID, result) ||
        !ScriptUtils::getWideText(id("iSoD"), data, objectID, result) || !ScriptUtils::getWideText(id("iSot"), data, typeID, result))
        return result;
    ErrorCode ignored = kSuccess;
    // The version is optional, so its error goes to a separate variable and cannot spoil the code
    // returned later.
    ScriptUtils::getWideText(id("iSvD"), data, versionID, ignored);
    const dtpContextID context(contextID);
    const dtpWorkspaceID workspace(workspaceID);
    const dtpObjectDetailRequest request(workspace, context, dtpVORNObjectRef(objectID, typeID), context, versionID,
                                         u"");
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    Utils<IinVORNLogicCmd> logicCmd;
    if (!DTP_ASSERT(retrieval) || !DTP_ASSERT(logicCmd)) return ScriptUtils::kExtractError;
    dtpObjectDetail detail = retrieval->getSingleObjectDetail(request, true);
    // A reference into detail, not a copy: the creation calls receive detail, and the narrowing
    // below reaches them only this way.
    dtpPagePlan& plan = detail.pagePlan;
    std::vector<std::u16string>& versions = plan.versionObjectIDs;
    // Versions 10, 11 and 12 with 11 asked for become just 11. A version that is not listed leaves
    // the list whole. This comes before narrowVariants, which may turn versionID into the
    // parent's, so the list is matched against the version the script gave.
    if (!versionID.empty() && std::find(versions.begin(), versions.end(), versionID) != versions.end())
        versions = {versionID};
    UIDRef document;
    if (plan.useMarkets) {
        narrowVariants(plan, versionID);
        dtpVariantInfo variant;
        // Set after narrowVariants, so for a child version it holds the parent's ID. A version
        // found nowhere in the plan is still passed on as given.
        variant.versionObjectID = versionID;
        // Without a version the plan's first variant makes the document, as the first one ticked
        // does in the publication view: a document for no variant would have no version to mount.
        if (versionID.empty() && !plan.planVariants.empty()) {
            variant = plan.planVariants.front();
            DTP_LOG(dtpLog::kInfo, "createDocumentFromPlan: no version given, plan %ls made for its first variant %ls\n",
                    objectID.c_str(), variant.versionObjectID.c_str());
        }
        document = logicCmd->createDocFromVariantPlan(detail, variant);
    } else {
        // Takes no version of its own; the choice is carried by the version list in the detail and
        // by the request that fetched it.
        document = logicCmd->createDocFromPlan(detail, context, workspace);
    }
    // The null reference means no document was made, and the script gets no return value.
    if (document == UIDRef()) return result;
    InterfacePtr<IScript> docScript(document, IID_ISCRIPT);
    if (!DTP_ASSERT(docScript)) return result;
    ScriptData value;
    value.SetObject(docScript.get());
    return data->AppendReturnData(script, id("iSmp"), value);
}

ErrorCode inVORNLogicCmdScriptProvider::handleEvent_XMLAction(IScriptRequestData* data, IScript* script) {
    if (!data) return ScriptUtils::kExtractError;
    if (!script) return ScriptUtils::kParameterError;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string text;
    if (!ScriptUtils::getWideText(id("iSxs"), data, text, result)) return result;
    // The outcome of the action reaches the script only as the returned text; the error code tells
    // just whether that text could be appended.
    return ScriptUtils::appendText(data, script, id("iSaq"), dtpXMLActionHandler::perform(text));
}

// Returns the host document's script object, not the dtpDocument, so a script can go on using it
// after the wrapper is gone. The document must have an inVORNDocumentHelper, because the host
// reference comes from there.
ErrorCode inVORNLogicCmdScriptProvider::setDocScriptReturnValue(dtpDocument* pDoc, IScriptRequestData* data,
                                                               IScript* script, ScriptID method) {
    // The cast gives null both for a missing helper and for one of another type, so the single
    // check below covers these and a null document.
    auto* helper = pDoc ? dynamic_cast<inVORNDocumentHelper*>(pDoc->getDocumentHelper()) : nullptr;
    if (!DTP_ASSERT(pDoc != 0 && helper != 0)) return ScriptUtils::kOperationFailed;
    InterfacePtr<IScript> docScript(helper->getDocument(), IID_ISCRIPT);
    if (!DTP_ASSERT(docScript)) return ScriptUtils::kOperationFailed;
    ScriptData value;
    value.SetObject(docScript.get());
    return data->AppendReturnData(script, method, value);
}

// Binds the class to its implementation ID, by which the host creates it; the ID has to match the
// one in the plug-in's resources.
CREATE_PMINTERFACE(inVORNLogicCmdScriptProvider, kinVORNLogicCmdScriptProviderImpl);
