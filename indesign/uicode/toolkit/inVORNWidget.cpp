// The base of the widget wrappers: activation, observer attachment and the control's frame.
#include "inVORNWidget.h"

#include "IPanelControlData.h"
#include "ISubject.h"
#include "CObserver.h"
#include "inVORNPanelControlDataAdaptor.h"

#include <cmath>

// Wraps one panel control whose pointer is looked up by widget ID on activation and dropped on
// deactivation. Attaching an observer activates the wrapper first and then records the protocol,
// which detachDefaultObserver uses later. The state and frame methods all work on that borrowed
// pointer and test it first, so they may be called at any time.
void inVORNWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    IPanelControlData* panel = adaptor.getPanelControlData();
    if (!panel) return;
    // A failed search overwrites the earlier pointer with null, so the wrapper becomes inactive
    // and does not keep a control from another panel.
    fControlView = panel->FindWidget(widgetID_, IPanelControlData::kMaxFindDepth);
    DTP_ASSERT(fControlView);
}

void inVORNWidget::deactivate() {
    fControlView = nullptr;
}

void inVORNWidget::attachObserver(const inVORNPanelControlDataAdaptor& adaptor, PMIID protocol) {
    activate(adaptor);
    if (!adaptor.isValid()) return;
    InterfacePtr<ISubject> subject(fControlView, IID_ISUBJECT);
    if (!DTP_ASSERT(subject)) return;
    subject->AttachObserver(adaptor.getObserver(), protocol);
    // Recorded only once the observer is attached, so that detachDefaultObserver names the same
    // protocol again.
    observedProtocol_ = protocol;
}

void inVORNWidget::detachObserver(const inVORNPanelControlDataAdaptor& adaptor, PMIID protocol) {
    if (adaptor.isValid() && isActive()) {
        InterfacePtr<ISubject> subject(fControlView, IID_ISUBJECT);
        if (!DTP_ASSERT(subject)) return;
        subject->DetachObserver(adaptor.getObserver(), protocol);
    }
    // This also runs with an invalid adaptor, because the panel owns the control and the pointer
    // must not outlive it.
    deactivate();
    observedProtocol_ = PMIID(0);
}

void inVORNWidget::setVisible(bool visible) {
    if (fControlView) fControlView->Show(visible);
}

bool inVORNWidget::isVisible() const {
    return fControlView && fControlView->IsVisible() == true;
}

void inVORNWidget::setEnabled(bool enabled) {
    if (fControlView) fControlView->Enable(enabled, true);
}

bool inVORNWidget::isEnabled() const {
    return fControlView && fControlView->IsEnabled();
}

void inVORNWidget::invalidate() {
    if (fControlView) fControlView->Invalidate();
}

double inVORNWidget::getLeft() const { return fControlView ? fControlView->GetFrame().left : 0; }
double inVORNWidget::getTop() const { return fControlView ? fControlView->GetFrame().top : 0; }
double inVORNWidget::getRight() const { return fControlView ? fControlView->GetFrame().right : 0; }
double inVORNWidget::getBottom() const { return fControlView ? fControlView->GetFrame().bottom : 0; }
double inVORNWidget::getHeight() const { return fControlView ? fControlView->GetFrame().Height() : 0; }

// Changes one edge and leaves the other three, so the control is resized, not moved: a frame from
// 10 to 110 whose left is set to 30 becomes 80 wide. Use moveTo to keep the size.
template <class Edit>
void inVORNWidget::editFrame(Edit edit) {
    if (!fControlView) return;
    PMRect frame = fControlView->GetFrame();
    edit(frame);
    fControlView->SetFrame(frame, true);
}

void inVORNWidget::setLeft(double value) { editFrame([&](PMRect& frame) { frame.left = value; }); }
void inVORNWidget::setRight(double value) { editFrame([&](PMRect& frame) { frame.right = value; }); }
void inVORNWidget::setBottom(double value) { editFrame([&](PMRect& frame) { frame.bottom = value; }); }

void inVORNWidget::moveTo(double value, bool horizontal) {
    if (!fControlView) return;
    const PMRect frame = fControlView->GetFrame();
    PMPoint topLeft{frame.left, frame.top};
    double& coordinate = horizontal ? topLeft.x : topLeft.y;
    // Setting 10.000000001 on a control at 10 differs by 1e-9, below the tolerance of 1e-8, so it
    // is neither hidden nor moved.
    if (std::fabs(coordinate - value) < kMoveTolerance) return;
    coordinate = value;
    // Remembered so that a control that was hidden before the move stays hidden after it.
    const bool visible = fControlView->IsVisible();
    if (visible) fControlView->Show(false);
    fControlView->MoveTo(topLeft, true);
    if (visible) fControlView->Show(true);
}

PMPoint inVORNWidget::atLeast(const PMPoint& size, double minWidth, double minHeight) {
    PMPoint raised = size;
    // With a minimum of 200, a width of 199.9 is raised to 200, while 199.999999995 is within the
    // tolerance and is returned unchanged.
    if (raised.x < minWidth - kMoveTolerance) raised.x = minWidth;
    if (raised.y < minHeight - kMoveTolerance) raised.y = minHeight;
    return raised;
}
