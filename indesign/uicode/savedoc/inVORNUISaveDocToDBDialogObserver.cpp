// The save-to-server dialog's observer.
#include "inVORNUISaveDocToDBDialogObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUISaveDocID.h"

// Keeps the dialog's layout and page plan states in step with two widgets: a new data choice
// redoes the layout, and a new target also refreshes the plan states. Both paths use the support
// object the controller made current, and do nothing without one. Attaching hooks up the widgets
// and the base class first, then runs both updates once, so the display does not wait for a first
// change.
void inVORNUISaveDocToDBDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    choices_.attachDefaultObserver(adaptor);
    tree_.attachDefaultObserver(adaptor);
    CDialogObserver::AutoAttach();
    updateLayout();
    refreshPlanStates();
}

void inVORNUISaveDocToDBDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    choices_.detachDefaultObserver(adaptor);
    tree_.detachDefaultObserver(adaptor);
    CDialogObserver::AutoDetach();
}

void inVORNUISaveDocToDBDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() == kinVORNDoc2DBChoiceWidgetID)
        updateLayout();
    else if (controlView->GetWidgetID() == kinVORNDoc2DBTreeWidgetID)
        refreshPlanStates();
    else
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

void inVORNUISaveDocToDBDialogObserver::updateLayout() {
    const inVORNSaveDocToDBWidgetSupport* support = inVORNSaveDocToDBWidgetSupport::current();
    if (!support) return;
    const dtpSaveDocToDBWidgetSupport::OptionStates options = support->getOptionStates();
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNCheckBoxWidget close(kinVORNDoc2DBCloseWidgetID);
    close.activate(adaptor);
    close.setEnabled(options.closeDocument);
    // A disabled box is also unticked, because the controller reads its tick on applying without
    // asking whether it is enabled.
    if (!options.closeDocument) close.setChecked(false, false);
    auto show = [&adaptor](std::initializer_list<WidgetID> ids, bool visible) {
        for (WidgetID id : ids) {
            inVORNWidget widget(id);
            widget.activate(adaptor);
            widget.setVisible(visible);
        }
    };
    show({kinVORNDoc2DBMinWidthWidgetID, kinVORNDoc2DBMaxWidthWidgetID, kinVORNDoc2DBMinHeightWidgetID,
          kinVORNDoc2DBMaxHeightWidgetID, kinVORNDoc2DBWidthLabelWidgetID, kinVORNDoc2DBHeightLabelWidgetID,
          kinVORNDoc2DBSizesHeadingWidgetID, kinVORNDoc2DBSizesNoteWidgetID},
         options.templateSizes);
    show({kinVORNDoc2DBPlanStatesWidgetID, kinVORNDoc2DBPlanStatesHeadingWidgetID, kinVORNDoc2DBPlanLabelWidgetID,
          kinVORNDoc2DBStateLabelWidgetID},
         options.pagePlanStates);
    // The tree takes the room the option groups leave.
    inVORNWidget lastField(kinVORNDoc2DBMaxHeightWidgetID), heading(kinVORNDoc2DBSizesHeadingWidgetID),
        firstLabel(kinVORNDoc2DBWidthLabelWidgetID);
    for (inVORNWidget* widget : {&lastField, &heading, &firstLabel}) widget->activate(adaptor);
    tree_.activate(adaptor);
    // With both groups hidden the tree reaches down to the bottom of the last size field.
    // Otherwise it ends above the heading, at the same distance as lies between the heading and
    // the first label. With a heading from 200 to 216 and the label's top at 222, the bottom is
    // 200 + 216 - 222 = 194, which is 6 above the heading.
    tree_.setBottom(!options.templateSizes && !options.pagePlanStates
                        ? lastField.getBottom()
                        : heading.getTop() + heading.getBottom() - firstLabel.getTop());
}

void inVORNUISaveDocToDBDialogObserver::refreshPlanStates() {
    inVORNSaveDocToDBWidgetSupport* support = inVORNSaveDocToDBWidgetSupport::current();
    if (!support) return;
    // The states are refreshed before the list gets its root anew, because the list takes its
    // number of rows from them.
    support->refreshPagePlanState();
    inVORNTreeViewWidget planStates(kinVORNDoc2DBPlanStatesWidgetID);
    planStates.activate(ObserverIPanelControlDataAdaptor(this));
    planStates.changeRoot(true);
    // The layout comes last, so that the option states are read after the refresh.
    updateLayout();
}

CREATE_PMINTERFACE(inVORNUISaveDocToDBDialogObserver, kinVORNUISaveDocToDBDialogObserverImpl);
