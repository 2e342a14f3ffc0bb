// The UI-flow step of the object tree panel.
#include "inVORNUIObjectTreeFlowSteps.h"

#include "ITreeViewHierarchyAdapter.h"
#include "IinVORNLogicDocCmd.h"
#include "dtpTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNUIID.h"
#include "inVORNUIUtils.h"

#include <cstdio>

namespace {

// The shown rows are filled anew (the opened nodes stay open).
void redrawTree() {
    InterfacePtr<IPanelControlData> panelData = dtpVORNTreeViewUtils::queryPanelData();
    // Without a shown panel there are no rows to redraw, and the calling step still succeeds.
    if (!panelData) return;
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    tree.activate(inVORNPanelControlDataAdaptor(panelData.get()));
    InterfacePtr<ITreeViewHierarchyAdapter> hierAdaptor(tree.getControlView(), IID_ITREEVIEWHIERARCHYADAPTER);
    if (hierAdaptor) tree.refreshNode(hierAdaptor->GetRootNode());
}

// Changes one flag in a copy of the settings and stores the whole copy, so the other settings keep
// their values. The rows are redrawn only after storing succeeded; otherwise the step fails and
// the tree stays as it was.
bool setIdentifiers(bool on) {
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.SIDAN = on;
    if (!inVORNRecordAccess::setVORNAppDataHolder(settings)) return false;
    redrawTree();
    return true;
}

// As the menu action does: the front document's placed objects when the filter is now on.
bool setFilter(bool on) {
    dtpTreeController& tree = dtpTreeController::getInstance();
    // The controller offers a toggle, so it is called only when the state differs: "filter on"
    // given twice leaves the filter on.
    if (dtpTreeModel::getInstance().documentFilter() != on) tree.toggleDocumentFilter();
    if (!on) return true;
    InterfacePtr<IinVORNLogicDocCmd> document(inVORNUIUtils::queryDocCommand());
    // Without a front document the list is empty. It is set on each "on", even if the filter was
    // on already, so repeating the step picks up objects placed since.
    tree.setFilterList(document ? document->getPlacedObjects() : std::vector<dtpObjectDetailRequest>());
    return true;
}

bool reveal(const std::string& where, const dtpVORNObjectRef& object) {
    // A failed request and an answer without paths are treated alike: the step prints a message,
    // starting with the caller's text, and fails.
    const dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths =
        dtpUIDBInterface::getPathsToObject(getUIDBFacade().makeObjectRequest(object));
    if (paths.failed || paths.value.empty()) {
        std::fprintf(stderr, "%sui-object-tree reveal: the server has no path to %s\n", where.c_str(),
                     dtpVORNStringUtils::toUTF8(object.objectID).c_str());
        return false;
    }
    // The chain starts at an object the tree shows at its top (the server's path starts above).
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // Compares the object with the root's direct children in the model; the empty path is the root
    // and {i} its child number i.
    auto topLevel = [&model](const dtpVORNObjectRef& ref) {
        for (int32_t i = 0; i < model.getNode({}).childCount; ++i)
            if (model.isValid({i}) && model.getNode({i}).objectRef == ref) return true;
        return false;
    };
    std::vector<dtpVORNObjectRef> chain;
    // Only the first path is used. Steps are skipped until one is at the tree's top, and from
    // there on all are kept: for the path A, B, C, D with B at the top, the chain is B, C, D.
    for (const dtpObjectDetail& step : paths.value.front())
        if (!chain.empty() || topLevel(step.objectRef)) chain.push_back(step.objectRef);
    dtpVORNTreeViewUtils::showObject(chain);
    return true;
}

}  // namespace

namespace inVORNUIObjectTreeFlowSteps {

// Also ends the error text of read, so a new form of the step has to be described here as well.
const char* const kUsage =
    "ui-object-tree identifiers on|off | filter on|off | reveal OBJECT TYPE\n"
    "                      the object tree panel: identifiers after the names, the document\n"
    "                      filter, or the object opened along its server path and selected";

// Only parses the words: on success it stores the action in run for later and returns true.
// Otherwise it fills error and leaves run untouched.
bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // The word count is checked first, so words[2] is read only when it exists.
    const bool onOff = words.size() == 3 && (words[2] == "on" || words[2] == "off");
    if (onOff && words[1] == "identifiers") {
        // Captures the bool by value, so the action does not depend on the word list still
        // existing when it runs.
        run = [on = words[2] == "on"](const std::string&) { return setIdentifiers(on); };
        return true;
    }
    if (onOff && words[1] == "filter") {
        run = [on = words[2] == "on"](const std::string&) { return setFilter(on); };
        return true;
    }
    if (words.size() == 4 && words[1] == "reveal") {
        // Converted from UTF-8 once, here; the action keeps its own copy of the reference.
        const dtpVORNObjectRef object(dtpVORNStringUtils::fromUTF8(words[2]), dtpVORNStringUtils::fromUTF8(words[3]));
        run = [object](const std::string& where) { return reveal(where, object); };
        return true;
    }
    error = std::string("ui-object-tree takes ") + kUsage;
    return false;
}

}  // namespace inVORNUIObjectTreeFlowSteps
