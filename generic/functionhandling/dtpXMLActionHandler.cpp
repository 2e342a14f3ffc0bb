// The two XML action dispatchers, their tables and the document actions whose requests they read
// themselves.

#include "dtpXMLActionHandler.h"

#include "dtpAutoPlaceHandler2.h"
#include "dtpConvertToVORNLinksHandler.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFileTransferActions.h"
#include "dtpFlatPlanEntry.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpJustifyPageHandler.h"
#include "dtpLog.h"
#include "dtpLogControlActions.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPagePlanState.h"
#include "dtpPerformance.h"
#include "dtpReapplyPubTemplateHandler.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "dtpXMLLayerVersionController.h"
#include "dtpXMLReadLimit.h"

#include <exception>
#include <vector>

namespace {

// One request as a dispatcher read it: the text as it arrived, and the element (the global
// perform reads only the start tag, the document perform the whole tree).
struct ActionRequest {
    const std::u16string& text;
    const dtpXMLElement& element;
};

// A handler that is not installed yet is a null entry: its action replies kNotMapped.
using GlobalAction = std::u16string (*)(const ActionRequest& request);
using DocumentAction = std::u16string (*)(dtpDocument& document, const ActionRequest& request);

template <class Action>
struct ActionEntry {
    const char16_t* name;
    Action run;
};

std::u16string notInstalled(const std::u16string& name) {
    DTP_LOG_CATEGORY(dtpLog::kWarning, dtpXMLActionHandler::kLogCategory,
                     "No handler is installed for the action %ls\n", name.c_str());
    return dtpXMLActionHandler::kNotMapped;
}

std::u16string okOrError(bool succeeded) { return succeeded ? u"OK" : u"Error"; }

// ---- document actions read here

std::u16string updateOptions(dtpDocument& document, const ActionRequest& request) {
    return okOrError(document.prefetchUpdateData(dtpUpdateOptions(request.element)));
}

std::u16string changePlacedItem(dtpDocument& document, const ActionRequest& request) {
    const dtpXMLElement& root = request.element;
    if (root.children.size() != 1) return u"error in xml";
    const dtpVORNObjectRef object(root.children.front());
    return okOrError(document.unplace(object, root.getBoolAttribute(u"isGalley"), root.getBoolAttribute(u"replace"),
                                      root.getAttribute(u"version"), root.getAttribute(u"mountSource"),
                                      root.getIntAttribute(u"mountType")));
}

std::u16string relinkDocument(dtpDocument& document, const ActionRequest& request) {
    const dtpXMLElement& root = request.element;
    dtpDocument::NameMap versions, plans, sections;
    for (const dtpXMLElement& child : root.children) {
        dtpDocument::NameMap* map = child.name == u"VersionChange" ? &versions
                                    : child.name == u"PlanChange"  ? &plans
                                    : child.name == u"SectionChange" ? &sections
                                                                     : nullptr;
        // A later change of the same old ID wins.
        if (map) (*map)[child.getAttribute(u"oldID")] = child.getAttribute(u"newID");
    }
    const bool updateAllValues = !root.hasAttribute(u"updateAllValues") || root.getBoolAttribute(u"updateAllValues");
    return okOrError(document.relinkDocument(versions, plans, sections, root.getBoolAttribute(u"deleteUnmappedVersion"),
                                             updateAllValues, root.getBoolAttribute(u"tryTableContentUpdate")));
}

std::u16string relinkAssets(dtpDocument& document, const ActionRequest&) {
    std::u16string reply;
    return dtpRelinkAssetHandler::getInstance().perform(reply, document, false);
}

std::u16string saveDocumentToDB(dtpDocument& document, const ActionRequest& request) {
    dtpSaveDocToDBHandler* handler = dtpSaveDocToDBHandler::getInstance();
    if (!handler) return notInstalled(request.element.name);
    const dtpXMLElement& root = request.element;
    const std::u16string& sectionID = root.getAttribute(u"sectionID");
    dtpSaveDocToDBHandler::Request save;
    save.mode = root.getIntAttribute(u"dataChoice");
    save.parent = root.getBoolAttribute(u"templateDocument")
                      ? dtpVORNObjectRef::Factory::createPublicationGroupRef(sectionID)
                      : dtpVORNObjectRef::Factory::createPublicationSectionRef(sectionID);
    save.context = root.getContextIDAttribute(u"contextID");
    save.beforePage = root.getAttribute(u"beforePage");
    save.adopt = root.getBoolAttribute(u"adopt");
    save.checkMode = root.hasAttribute(u"checkMode") ? root.getIntAttribute(u"checkMode") : 0;
    save.checkStructurePoints =
        root.hasAttribute(u"validateStructurePoint") && root.getBoolAttribute(u"validateStructurePoint");
    std::u16string reply;
    save.reply = &reply;
    std::vector<dtpPagePlanState> states;
    const bool saved = handler->performSave(document, save, states);
    // The document goes whatever the outcome: the caller asked for it.
    if (root.getBoolAttribute(u"closeAndDelete")) document.close(true);
    if (!reply.empty()) return reply;
    return saved ? u"OK" : u"Unknown error";
}

std::u16string closeDocument(dtpDocument& document, const ActionRequest& request) {
    document.close(request.element.getBoolAttribute(u"andDelete"));
    return u"OK";
}

// One "planUpdate" child: its plan read from the server, then its node pickups, deleted and
// changed cells in order. False when the plan could not be read or a cell action failed.
bool updatePlan(dtpDocument& document, dtpFlatPlanEntry& plans, const dtpXMLElement& child) {
    const std::u16string& planID = child.getAttribute(u"planID");
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (!DTP_ASSERT(retrieval) || !DTP_ASSERT(helper)) return false;
    const dtpContextID context = child.getContextIDAttribute(u"contextID");
    const dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context,
                                         dtpVORNObjectRef::Factory::createPlannedPageRef(planID), context, u"", u"");
    dtpObjectDetail plan = retrieval->getSingleObjectDetail(request, true);
    if (!dtpDBInterface::isStatusOK(plan)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "Unable to find plan for ID: %ls\n",
                         planID.c_str());
        return false;
    }
    const std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> mounted = helper->getItemsMountedFromPlan(planID);
    bool succeeded = true;
    dtpPagePlan& pagePlan = plan.pagePlan;
    for (const dtpXMLElement& change : child.children) {
        const std::u16string& cellID = change.getAttribute(u"cellID");
        if (change.name == u"nodePickup") {
            const dtpVORNObjectRef node(change.getAttribute(u"nodeID"), change.getAttribute(u"nodeType"));
            const dtpVORNObjectRef pickup(change.getAttribute(u"pickupDocumentID"), change.getAttribute(u"pickupType"));
            for (int32_t cell = 0; cell < pagePlan.getCellCount(); ++cell) {
                const int32_t entry = pagePlan.cells[static_cast<size_t>(cell)].findNode(node);
                if (entry >= 0) pagePlan.setPickup(cell, entry, pickup, change.getAttribute(u"pickupRevision"));
            }
        } else if (change.name == u"pageDelete") {
            for (const dtpVORNPlaceDataHolder::MountedItemInfo& items : mounted) {
                if (items.cellID != cellID || plans.deleteCellItems(document, items)) continue;
                DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory,
                                 "Items of cell %ls of plan %ls not deleted\n", cellID.c_str(), planID.c_str());
                succeeded = false;
            }
        } else if (change.name == u"planChangeCell") {
            for (int32_t cell = 0; cell < pagePlan.getCellCount(); ++cell) {
                if (pagePlan.cells[static_cast<size_t>(cell)].cellID != cellID || plans.planChangeCell(document, plan, cell))
                    continue;
                DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory,
                                 "Cell %ls of plan %ls not mounted again\n", cellID.c_str(), planID.c_str());
                succeeded = false;
            }
        }
    }
    return succeeded;
}

std::u16string plansUpdate(dtpDocument& document, const ActionRequest& request) {
    dtpFlatPlanEntry* plans = dtpFlatPlanEntry::getInstance();
    if (!plans) return notInstalled(request.element.name);
    bool succeeded = true;
    for (const dtpXMLElement& child : request.element.children) {
        const std::u16string& planID = child.getAttribute(u"planID");
        if (child.name != u"planUpdate" || planID.empty()) {
            DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "Invalid element %ls/%ls\n",
                             child.name.c_str(), planID.c_str());
            continue;
        }
        if (!updatePlan(document, *plans, child)) succeeded = false;
    }
    return okOrError(succeeded);
}

std::u16string customEvent(dtpDocument& document, const ActionRequest& request) {
    dtpVORNLogicEvent::getInstance().customEvent(&document, request.element.getAttribute(u"eventName"));
    return u"OK";
}

std::u16string displayErrorsOnDocument(dtpDocument& document, const ActionRequest&) {
    if (dtpDocumentHelper* helper = document.getDocumentHelper()) helper->displayErrorsOnDocument();
    return u"OK";
}

// ---- the tables, in the order the names are tested

const ActionEntry<GlobalAction> kGlobalActions[] = {
    {u"autopage2",
     [](const ActionRequest& request) { return dtpAutoPlaceHandler2::performDocumentRun(request.text); }},
    {u"log",
     [](const ActionRequest& request) -> std::u16string {
         std::u16string unused;
         dtpLog::getInstance().xmlAction_log(unused, request.text);
         return u"OK";
     }},
    {u"fetchAndUploadDocument",
     [](const ActionRequest& request) { return dtpFileTransferActions::xmlAction_fetchAndUploadDocument(request.text); }},
    {u"uploadPackage",
     [](const ActionRequest& request) { return dtpFileTransferActions::xmlAction_uploadPackage(request.text); }},
    {u"downloadFile",
     [](const ActionRequest& request) { return dtpFileTransferActions::xmlAction_downloadFile(request.text); }},
    {u"clearPackageDirectory",
     [](const ActionRequest&) { return dtpXMLActionHandler::xmlAction_clearPackageDirectory(); }},
    {u"logMonitoring",
     [](const ActionRequest& request) { return dtpLogControlActions::xmlAction_logMonitoring(request.element); }},
    {u"uploadFolio", [](const ActionRequest&) { return dtpFileTransferActions::xmlAction_uploadFolio(); }},
    {u"performance",
     [](const ActionRequest& request) { return dtpXMLActionHandler::xmlAction_performance(request.element); }},
    {u"connectToDatabase",
     [](const ActionRequest& request) { return dtpXMLActionHandler::xmlAction_connectToDatabase(request.element); }},
    {u"setLogConfig",
     [](const ActionRequest& request) { return dtpLogControlActions::xmlAction_setLogConfig(request.text); }},
    {u"getLogConfig", [](const ActionRequest&) { return dtpLogControlActions::xmlAction_getLogConfig(); }},
    {u"uploadLogFile",
     [](const ActionRequest& request) { return dtpLogControlActions::xmlAction_uploadLogFile(request.text); }},
    {u"getLogFileNames", [](const ActionRequest&) { return dtpLogControlActions::xmlAction_getLogFileNames(); }},
};

const ActionEntry<DocumentAction> kDocumentActions[] = {
    {u"updateOptions", updateOptions},
    {dtpXMLLayerVersionController::getActionName(),
     [](dtpDocument& document, const ActionRequest& request) {
         std::u16string reply;
         return dtpXMLLayerVersionController::getInstance().perform(reply, &document, request.text);
     }},
    {u"checkDBUpdate",
     [](dtpDocument& document, const ActionRequest& request) {
         return dtpFrameUpdateDataManipulator::getInstance().perform(document, request.text);
     }},
    {u"changePlacedItem", changePlacedItem},
    {dtpJustifyPageHandler::getActionName(),
     [](dtpDocument& document, const ActionRequest& request) {
         return dtpJustifyPageHandler::perform(document, request.text);
     }},
    {u"relinkDocument", relinkDocument},
    {dtpRelinkAssetHandler::getActionName(), relinkAssets},
    {u"saveDocumentToDB", saveDocumentToDB},
    {u"closeDocument", closeDocument},
    {dtpReapplyPubTemplateHandler::getActionName(),
     [](dtpDocument& document, const ActionRequest&) {
         std::u16string reply;
         return dtpReapplyPubTemplateHandler::getInstance().perform(reply, document);
     }},
    {u"plansUpdate", plansUpdate},
    {u"customEvent", customEvent},
    {u"displayErrorsOnDocument", displayErrorsOnDocument},
    {dtpConvertToVORNLinksHandler::getActionName(),
     [](dtpDocument& document, const ActionRequest& request) {
         return dtpConvertToVORNLinksHandler::perform(document, request.text);
     }},
};

// The first entry of the root's name runs, timed under that name.
template <class Action, size_t N, class... Arguments>
std::u16string dispatch(const ActionEntry<Action> (&table)[N], const dtpXMLElement& element, Arguments&... arguments) {
    dtpPerformance::Item timing(dtpPerformance::kScriptAction, element.name, u"");
    for (const ActionEntry<Action>& entry : table) {
        if (element.name != entry.name) continue;
        if (!entry.run) return notInstalled(element.name);
        // Scripts and server jobs wait for a text: a handler's exception becomes an error reply.
        try {
            return entry.run(arguments...);
        } catch (const std::exception& e) {
            DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "Action %ls failed: %s\n",
                             element.name.c_str(), e.what());
            return u"Error";
        }
    }
    return dtpXMLActionHandler::kNotMapped;
}

// A request whose root element has no name is no action at all: an error that says where its text
// stops being XML, never "not mapped".
std::u16string notAnElement(const std::u16string& text) {
    const size_t at = text.find_first_not_of(u" \t\r\n");
    std::u16string where = u"it is empty";
    if (at != std::u16string::npos) {
        const std::u16string position = dtpVORNStringUtils::toString(static_cast<int32_t>(at + 1), false);
        where = text[at] == u'<' ? u"the element at character " + position + u" has no name"
                                 : u"character " + position + u" starts no element";
    }
    const std::u16string reply = u"Error: the request is not XML: " + where;
    DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "%ls\n", reply.c_str());
    return reply;
}

}  // namespace

std::u16string dtpXMLActionHandler::perform(const std::u16string& text) {
    if (std::string refused; !dtpXMLReadLimit::admits(text, refused)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "global action refused: %s\n",
                         refused.c_str());
        return u"Error: " + dtpVORNStringUtils::fromUTF8(refused);
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "global perform action\n %ls\n", text.c_str());
    dtpXMLElement element;
    element.startTagFromString(text);
    if (element.name.empty()) return notAnElement(text);
    const ActionRequest request{text, element};
    return dispatch(kGlobalActions, element, request);
}

std::u16string dtpXMLActionHandler::perform(dtpDocument& document, const std::u16string& text) {
    if (std::string refused; !dtpXMLReadLimit::admits(text, refused)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "document action refused: %s\n",
                         refused.c_str());
        return u"Error: " + dtpVORNStringUtils::fromUTF8(refused);
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "document perform action\n %ls\n",
                     text.c_str());
    dtpXMLElement element;
    element.fromString(text);
    if (element.name.empty()) return notAnElement(text);
    const ActionRequest request{text, element};
    return dispatch(kDocumentActions, element, document, request);
}
