// The invalid transformations dialog's list: rows of the process-wide list and their remove boxes.
#include "inVORNUIITComposite.h"

#include "CObserver.h"
#include "IControlView.h"
#include "ISubject.h"
#include "ITriStateControlData.h"
#include "PlugInRegistration.h"
#include "dtpInvalidTransformationList.h"
#include "dtpLog.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUISaveDocID.h"

#include <array>

namespace {

// The widget of a row that its observer hears.
constexpr std::array<WidgetID, 1> kRemoveBox{kinVORNITRowRemoveWidgetID};

// The entry index of a row's node; -1 for a path that is not one index.
int32_t entryIndex(const inVORNUIIntNodePtr& node) {
    // A path of {3} gives 3, while the root's empty path or a path such as {3, 1} gives -1.
    const dtpIntPath& path = node->getPath();
    return path.size() == 1 ? path[0] : -1;
}

}  // namespace

IControlView* inVORNUIITComposite::createWidgetForNode(const NodeID&) const {
    // Names the same box and interface as nodeObserverAttach and nodeObserverDetach below; the
    // three have to agree for a click in a row to be heard.
    return inVORNUICompositeRows::create(kinVORNUIITRowView, kRemoveBox, IID_ITRISTATECONTROLDATA);
}

void inVORNUIITComposite::getWidgetTypeForNode(const NodeID&, WidgetID& widgetType) const {
    widgetType = kinVORNITRowWidgetID;
}

bool inVORNUIITComposite::applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpInvalidTransformationList& list = dtpInvalidTransformationList::getInstance();
    const int32_t index = entryIndex(nodeID);
    // The pointer is null when the list has no entry for the index. The row is then left unfilled,
    // yet true is returned, so it does not count as a failure.
    const dtpAttribID* entry = list.entry(index);
    if (!entry) return true;  // a row outside the entries stays empty
    IControlViewIPanelControlDataAdaptor row(widget);
    inVORNTextWidget attribute(kinVORNITRowAttributeWidgetID), transformation(kinVORNITRowTransformationWidgetID);
    inVORNCheckBoxWidget remove(kinVORNITRowRemoveWidgetID);
    // The widgets are local and know only their IDs; activating them on this row binds them to its
    // controls, so it has to come before the values are set.
    for (inVORNWidget* part : std::initializer_list<inVORNWidget*>{&attribute, &transformation, &remove})
        part->activate(row);
    attribute.setString(entry->id, false);
    transformation.setString(entry->transformation.id, false);
    // The box is set from the list, which holds the choice. A row applied again therefore shows
    // what was chosen before.
    remove.setChecked(list.isChosen(index), false);
    return true;
}

int32_t inVORNUIITComposite::getNumChildren(const dtpIntPath& path) const {
    // The list is flat: with three entries the root has the children {0}, {1} and {2}, and these
    // have none. entryIndex relies on such one-index paths.
    return path.isRoot() ? dtpInvalidTransformationList::getInstance().size() : 0;
}

int32_t inVORNUIITComposite::getNodeType() const { return kinVORNUIITTreeType; }

void inVORNUIITComposite::nodeObserverAttach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kRemoveBox, IID_ITRISTATECONTROLDATA, true);
}

void inVORNUIITComposite::nodeObserverDetach(CObserver* observer) {
    // Must use the same widgets and interface as the attach, or the observer would stay attached
    // to a box.
    inVORNUICompositeRows::listen(observer, kRemoveBox, IID_ITRISTATECONTROLDATA, false);
}

void inVORNUIITComposite::nodeObserverUpdate(CObserver* observer, ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    // The row is identified through the observer's own widget, since the changed box does not say
    // which entry it belongs to.
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(observer);
    if (!treeNode) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (controlView->GetWidgetID() != kinVORNITRowRemoveWidgetID || !box) return;
    dtpInvalidTransformationList& list = dtpInvalidTransformationList::getInstance();
    // Any state other than selected takes the entry out of the choice. Only the process-wide list
    // changes here.
    if (box->GetState() == ITriStateControlData::kSelected)
        list.choose(entryIndex(treeNode));
    else
        list.unchoose(entryIndex(treeNode));
}

CREATE_PMINTERFACE(inVORNUIITComposite, kinVORNUIITCompositeImpl);
