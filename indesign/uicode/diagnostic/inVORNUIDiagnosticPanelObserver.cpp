// The diagnostic panel's observer: its buttons and its refresh from the diagnostic display.
#include "inVORNUIDiagnosticPanelObserver.h"

#include "IBooleanControlData.h"
#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpDiagnosticDisplay.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIDiagnosticID.h"
#include "inVORNUIIntNodeID.h"

using dtpDiagnosticDisplay::Controller;
using dtpDiagnosticDisplay::Model;

// Connects the diagnostic panel to the model and controller of the diagnostic display. The adaptor
// observes the model from its construction on, but passes changes on only while panelObserver
// points at an attached panel. Presses go the other way, from Update to the controller, and
// refresh rebuilds both lists from the model's current state.
inVORNUIDiagnosticPanelObserver::ModelObserverAdaptor::ModelObserverAdaptor() { attach(&Model::getInstance()); }

// Between AutoDetach and the next AutoAttach the pointer is null, so changes of the model are
// dropped; a disabled observer ignores them too.
void inVORNUIDiagnosticPanelObserver::ModelObserverAdaptor::update(Subject* subject) {
    if (panelObserver && subject == &Model::getInstance() && panelObserver->IsEnabled()) panelObserver->refresh();
}

// The title buttons stand in the order enter, message, exit. Update passes their index on as the
// column number, so reordering them would change what a click does.
inVORNUIDiagnosticPanelObserver::inVORNUIDiagnosticPanelObserver(Boss* boss)
    : CObserver(boss),
      continueButton(kinVORNUIDiagnosticContinueWidgetID),
      titleButtons{inVORNButtonWidget(kinVORNUIDiagnosticEnterTitleWidgetID),
                   inVORNButtonWidget(kinVORNUIDiagnosticMessageTitleWidgetID),
                   inVORNButtonWidget(kinVORNUIDiagnosticExitTitleWidgetID)},
      traceTree(kinVORNUIDiagnosticTreeWidgetID),
      logList(kinVORNUIDiagnosticLogWidgetID) {}

void inVORNUIDiagnosticPanelObserver::AutoAttach() {
    modelAdaptor.panelObserver = this;
    ObserverIPanelControlDataAdaptor adaptor(this);
    continueButton.attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    for (inVORNButtonWidget& button : titleButtons) button.attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    traceTree.activate(adaptor);
    logList.activate(adaptor);
    // Catches up with whatever the model changed while no panel was attached.
    refresh();
}

void inVORNUIDiagnosticPanelObserver::AutoDetach() {
    // Cleared first, so that the model can no longer reach this panel while its buttons are being
    // detached.
    modelAdaptor.panelObserver = nullptr;
    ObserverIPanelControlDataAdaptor adaptor(this);
    continueButton.detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    for (inVORNButtonWidget& button : titleButtons) button.detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
}

void inVORNUIDiagnosticPanelObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> cv(subject, IID_ICONTROLVIEW);
    // Other messages from the buttons are ignored, so one press acts once, on the change to the
    // true state.
    if (!DTP_ASSERT(cv) || change != kTrueStateMessage) return;
    const WidgetID pressed = cv->GetWidgetID();
    if (pressed == continueButton.getWidgetID()) {
        Controller::continueAfterBreak();
        return;
    }
    // The index is the argument of titleClick: a press on the message title, the second button,
    // sends 1.
    for (size_t index = 0; index < titleButtons.size(); ++index)
        if (pressed == titleButtons[index].getWidgetID()) Controller::titleClick(static_cast<int32_t>(index));
}

void inVORNUIDiagnosticPanelObserver::refresh() {
    const Model& model = Model::getInstance();
    // The tree is rebuilt before a stage is selected in it, because the current path may belong to
    // a stage that was added since the last refresh.
    traceTree.changeRoot(true);
    const dtpIntPath& current = model.getCurrentPath();
    // The root has no row: a run back at the root shows no current stage.
    if (model.isBreakPending() && model.hasNode(current) && !current.isRoot())
        traceTree.showObject(current, true, true);
    else
        traceTree.deselectAll(true);
    // Continue can be pressed only while a break is pending, which is also when a run is waiting
    // for it.
    continueButton.setEnabled(model.isBreakPending());
    logList.changeRoot(true);
    const size_t lines = model.getLogLines().size();
    // Shows the newest line: with 5 lines the node is {4}. An empty log is skipped, as lines - 1
    // would name no row.
    if (lines > 0)
        logList.showNode(inVORNUIIntNodeID::create({static_cast<int32_t>(lines - 1)}, kinVORNUIDiagnosticLogTreeType));
}

CREATE_PMINTERFACE(inVORNUIDiagnosticPanelObserver, kinVORNUIDiagnosticPanelObserverImpl);
