// The diagnostic panel's trace tree: rows of stages with their break check boxes.
#include "inVORNUIDiagnosticCompositeTree.h"

#include "CObserver.h"
#include "HostUI.h"
#include "IControlView.h"
#include "ISubject.h"
#include "ITriStateControlData.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpDiagnosticDisplay.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNWidget.h"
#include "inVORNUIDiagnosticID.h"

#include <array>

namespace {

using dtpDiagnosticDisplay::Controller;
using dtpDiagnosticDisplay::Model;

// A row's check boxes by break flag index.
constexpr std::array<WidgetID, 3> kBreakBoxes{kinVORNUIDiagnosticBreakOnEnterWidgetID,
                                              kinVORNUIDiagnosticBreakOnMessageWidgetID,
                                              kinVORNUIDiagnosticBreakOnExitWidgetID};

}  // namespace

// Supplies the rows of the trace tree from the diagnostic model and sends ticks in them back to
// the controller of the diagnostic display. A node's integer path is the key in both directions:
// it finds the stage when a row is filled, and names the stage when a box in that row changes. The
// three break boxes are known by their index in kBreakBoxes, which filling, listening and updating
// share, so its order must match the order of the break flags.
IControlView* inVORNUIDiagnosticCompositeTree::createWidgetForNode(const NodeID&) const {
    return inVORNUICompositeRows::create(kinVORNUIDiagnosticTreeNodeView, kBreakBoxes, IID_ITRISTATECONTROLDATA);
}

void inVORNUIDiagnosticCompositeTree::getWidgetTypeForNode(const NodeID&, WidgetID& widgetType) const {
    widgetType = kinVORNUIDiagnosticTreeWidgetID;
}

// Fills a row from the stage at the node's path, then places the expander by depth and the title
// right after it. It returns false only for a node of the wrong type; a path the model doesn't
// have is logged, the row is still laid out, and the result is true.
bool inVORNUIDiagnosticCompositeTree::applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    IControlViewIPanelControlDataAdaptor row(widget);
    inVORNTextWidget title(kinVORNUIDiagnosticNodeTitleWidgetID);
    title.activate(row);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    expander.activate(row);
    const Model& model = Model::getInstance();
    const dtpIntPath& path = nodeID->getPath();
    if (const dtpDiagnosticDisplay::NodeValue* stage = model.getNode(path)) {
        title.setString(stage->title, false);
        // The index serves both as the place in kBreakBoxes and as the flag number, so box 1,
        // break on message, shows flag 1.
        for (size_t index = 0; index < kBreakBoxes.size(); ++index) {
            inVORNCheckBoxWidget box(kBreakBoxes[index]);
            box.activate(row);
            box.setChecked(stage->flag(static_cast<int32_t>(index)), false);
        }
        // A stage without children hides its expander, but the expander is still moved below,
        // because the title's position is taken from it.
        expander.setVisible(model.getNumChildren(path) > 0);
    } else {
        DTP_LOG(dtpLog::kError, "Apply node to widget - node is not in model");
    }
    double indent = 0;
    getIndentForNode(node, indent);
    expander.moveToX(indent);
    // This must follow the move, since the title starts at the expander's new right edge; titles
    // of one level line up whether or not their expander shows.
    title.setLeft(expander.getRight());
    return true;
}

// The depth is the length of the path: a row at {0} is indented by 10 and one at {0, 2} by 20. A
// node of another type gets the indent of one level.
void inVORNUIDiagnosticCompositeTree::getIndentForNode(const NodeID& node, double& indent) const {
    inVORNUIIntNodePtr nodeID(node);
    indent = DTP_ASSERT(nodeID) ? kIndentPerLevel * static_cast<double>(nodeID->getPath().size()) : kIndentPerLevel;
}

int32_t inVORNUIDiagnosticCompositeTree::getNumChildren(const dtpIntPath& path) const {
    return Model::getInstance().getNumChildren(path);
}

int32_t inVORNUIDiagnosticCompositeTree::getNodeType() const { return kinVORNUIDiagnosticTreeType; }

// Listens on the same boxes and interface as nodeObserverDetach; the two must stay in step, or a
// box would be left observed.
void inVORNUIDiagnosticCompositeTree::nodeObserverAttach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kBreakBoxes, IID_ITRISTATECONTROLDATA, true);
}

void inVORNUIDiagnosticCompositeTree::nodeObserverDetach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kBreakBoxes, IID_ITRISTATECONTROLDATA, false);
}

void inVORNUIDiagnosticCompositeTree::nodeObserverUpdate(CObserver* observer, ClassID, ISubject* subject, PMIID,
                                                         void*) {
    InterfacePtr<IControlView> cv(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(cv)) return;
    // The subject is the box that changed, while the observer belongs to the row, so the row's
    // node comes from the observer. A row that has no node yet is ignored.
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(observer);
    if (!treeNode) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (!DTP_ASSERT(box)) return;
    // The box's ID gives the break index: 0xa7b2f is entry 2, so ticking it sets break 2, on exit,
    // for this stage. An ID that is not in the table changes nothing.
    for (size_t index = 0; index < kBreakBoxes.size(); ++index)
        if (cv->GetWidgetID() == kBreakBoxes[index])
            Controller::setBreak(static_cast<int32_t>(index), treeNode->getPath(),
                                 box->GetState() == ITriStateControlData::kSelected);
}

CREATE_PMINTERFACE(inVORNUIDiagnosticCompositeTree, kinVORNUIDiagnosticCompositeTreeImpl);
