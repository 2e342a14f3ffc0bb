// The save-to-server dialog's page plan state rows and their choose buttons.
#include "inVORNUIPagePlanStateComposite.h"

#include "CObserver.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpSaveDocToDBWidgetSupport.h"
#include "dtpTreeModel.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNStringUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUISaveDocID.h"

#include <string>

#include <array>

namespace {

// The widget of a row that its observer hears.
constexpr std::array<WidgetID, 1> kChooseButton{kinVORNPagePlanStateChooseWidgetID};

// The state a wrong plan has: the user starts from the target instead of its planned page.
constexpr int32_t kWrongPlan = 1;

// The state of a row's node; null (logged as the caller says) for a node outside the states.
dtpPagePlanState* stateOf(const inVORNUIIntNodePtr& node) {
    // A row's path is its index in the shared vector: exactly one element, at least 0 and below
    // the number of states. With three states, path {2} gives the last one, while {3}, {-1} and a
    // path of two elements give null. The sign is tested before the cast, because a negative index
    // would turn into a huge unsigned one.
    std::vector<dtpPagePlanState>& states = dtpSaveDocToDBWidgetSupport::pagePlanStates();
    const dtpIntPath& path = node->getPath();
    return path.size() == 1 && path[0] >= 0 && static_cast<size_t>(path[0]) < states.size()
               ? &states[static_cast<size_t>(path[0])]
               : nullptr;
}

// The outermost widget above the row that holds widgets: the dialog's panel.
IPMUnknown* outermostPanel(IPMUnknown* row) {
    // Climbs the chain of parents and remembers the latest widget that has panel data, going on
    // past it so that the outermost one wins. The climb ends at a widget without IWidgetParent or
    // with a null parent; if no widget on the way has panel data, the result is null.
    IPMUnknown* root = nullptr;
    for (IPMUnknown* at = row; at;) {
        if (InterfacePtr<IPanelControlData>(at, IID_IPANELCONTROLDATA)) root = at;
        InterfacePtr<IWidgetParent> up(at, IID_IWIDGETPARENT);
        at = up ? up->GetParent() : nullptr;
    }
    return root;
}

}  // namespace

const char* inVORNUIPagePlanStateComposite::stateKey(int32_t state) {
    switch (state) {
        case 0: return "0xa7b00kinVORNDoc2DBPlanOKKey";
        case 1: return "0xa7b00kinVORNDoc2DBPlanBadKey";
        case 2: return "0xa7b00kinVORNDoc2DBPlanUserKey";
        case 3: return "0xa7b00kinVORNDoc2DBPlanServerKey";
        default: return nullptr;
    }
}

IControlView* inVORNUIPagePlanStateComposite::createWidgetForNode(const NodeID&) const {
    // The button list and the interface are the same ones nodeObserverAttach and
    // nodeObserverDetach pass to listen, so a change to one belongs in all three.
    return inVORNUICompositeRows::create(kinVORNUIPagePlanStateRowView, kChooseButton,
                                         IID_IBOOLEANCONTROLDATA);
}

void inVORNUIPagePlanStateComposite::getWidgetTypeForNode(const NodeID&, WidgetID& widgetType) const {
    widgetType = kinVORNPagePlanStateRowWidgetID;
}

bool inVORNUIPagePlanStateComposite::applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpPagePlanState* state = stateOf(nodeID);
    if (!state) {
        // A node without a state is logged and its widgets stay untouched, yet the result is true;
        // false is returned only when the node is not of the expected type.
        DTP_LOG(dtpLog::kError, "Apply node to widget - node is not in model");
        return true;
    }
    IControlViewIPanelControlDataAdaptor row(widget);
    // Every row uses the same widget IDs, so the three texts are bound to this row's own panel
    // before they are set.
    inVORNTextWidget number(kinVORNPagePlanStateNumberWidgetID), path(kinVORNPagePlanStatePathWidgetID),
        shown(kinVORNPagePlanStateStateWidgetID);
    for (inVORNTextWidget* text : {&number, &path, &shown}) text->activate(row);
    number.setString(dtpVORNStringUtils::fromUTF8(std::to_string(state->pageNumber)), false);
    path.setString(state->planPath, false);
    // A state outside 0 to 3 has no key, and the text then stays as it was.
    if (const char* key = stateKey(state->state)) shown.setString(inVORNRecordAccess::translateStringKey(key), false);
    return true;
}

int32_t inVORNUIPagePlanStateComposite::getNumChildren(const dtpIntPath& path) const {
    // The list is flat: the root has one child per state and a row has none. The count comes from
    // the same vector stateOf indexes, so each index below it finds a state.
    return path.isRoot() ? static_cast<int32_t>(dtpSaveDocToDBWidgetSupport::pagePlanStates().size()) : 0;
}

int32_t inVORNUIPagePlanStateComposite::getNodeType() const { return kinVORNUIPagePlanStateTreeType; }

void inVORNUIPagePlanStateComposite::nodeObserverAttach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kChooseButton, IID_IBOOLEANCONTROLDATA, true);
}

void inVORNUIPagePlanStateComposite::nodeObserverDetach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kChooseButton, IID_IBOOLEANCONTROLDATA, false);
}

void inVORNUIPagePlanStateComposite::nodeObserverUpdate(CObserver* observer, ClassID change, ISubject* subject, PMIID,
                                                        void*) {
    InterfacePtr<IControlView> cv(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(cv)) return;
    // Both tests must pass: another widget of the row, or a change of the button other than to its
    // true state, opens nothing.
    if (cv->GetWidgetID() != kinVORNPagePlanStateChooseWidgetID || change != kTrueStateMessage) return;
    // A copy of the row's node: the choice dialog may fill the rows anew while it is open.
    if (const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(observer))
        choosePlan(observer, NodeID(treeNode->Clone()));
}

void inVORNUIPagePlanStateComposite::choosePlan(CObserver* row, const NodeID& node) {
    inVORNUIIntNodePtr treeNode(node);
    if (!DTP_ASSERT(treeNode)) return;
    dtpPagePlanState* state = stateOf(treeNode);
    if (!state) {
        DTP_LOG(dtpLog::kError, "Key is invalid %s with data size %d\n", treeNode->getPath().toString().c_str(),
                static_cast<int>(dtpSaveDocToDBWidgetSupport::pagePlanStates().size()));
        return;
    }
    // The target tree and the list of states lie outside the row, so both are looked up from the
    // outermost panel.
    IPMUnknown* rootPanel = outermostPanel(row);
    if (!DTP_ASSERT(rootPanel)) return;
    inVORNPanelControlDataAdaptor panel(InterfacePtr<IPanelControlData>(rootPanel, IID_IPANELCONTROLDATA).get());
    // By default the choice starts at the row's planned page, or at an empty reference when the
    // state has no plan ID.
    dtpVORNObjectRef start =
        state->planID.empty() ? dtpVORNObjectRef() : dtpVORNObjectRef::Factory::createPlannedPageRef(state->planID);
    if (state->state == kWrongPlan) {
        // A wrong plan starts at the target the dialog has selected; without one the tree opens unselected.
        inVORNStructureTreeWidget target(kinVORNDoc2DBTreeWidgetID);
        target.activate(panel);
        std::vector<dtpIntPath> selected;
        target.getSelectedNodes(selected);
        const dtpTreeModel& model = dtpTreeModel::getInstance();
        // This replaces the planned page even when nothing usable is selected. A row in state 1
        // with a plan ID starts at the target if exactly one valid node is selected; with none,
        // several or a path the model does not know, it starts at an empty reference.
        start = selected.size() == 1 && model.isValid(selected.front()) ? model.getNode(selected.front()).objectRef
                                                                         : dtpVORNObjectRef();
    }
    dtpUIDTPAdaptor::choosePlan(start, *state);
    // Without an accepted choice the row is not drawn again.
    if (!dtpUIDTPAdaptor::planChoiceAccepted()) return;
    InterfacePtr<ITreeViewMgr> rows(panel.getPanelControlData()->FindWidget(kinVORNDoc2DBPlanStatesWidgetID),
                                    IID_ITREEVIEWMGR);
    // Only this one node is reported as changed, so the list is not rebuilt from its root.
    if (DTP_ASSERT(rows)) rows->NodeChanged(node);
}

CREATE_PMINTERFACE(inVORNUIPagePlanStateComposite, kinVORNUIPagePlanStateCompositeImpl);
