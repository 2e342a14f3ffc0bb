// The wrapper of a check box.
#include "inVORNCheckBoxWidget.h"

#include "ITextControlData.h"
#include "inVORNStringConversions.h"

// Wraps a check box whose tri-state data is held from activate to deactivate, while the label's
// text data is queried at each call. The base class activates first, since the control data is
// taken from the widget it finds.
void inVORNCheckBoxWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(tscd, IID_ITRISTATECONTROLDATA, "tscd");
}

void inVORNCheckBoxWidget::deactivate() {
    inVORNWidget::deactivate();
    tscd.reset();
}

// isChecked() is true for kSelected alone, so setting false leaves every other state as it is.
void inVORNCheckBoxWidget::setChecked(bool checked, bool notify) {
    if (isChecked() != checked) setState(checked ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected, notify);
}

// Reads as unselected while the wrapper is inactive or has no control data, so callers need no
// check of their own.
int32_t inVORNCheckBoxWidget::getState() const {
    return isActive() && tscd ? tscd->GetState() : ITriStateControlData::kUnselected;
}

void inVORNCheckBoxWidget::setState(int32_t state, bool notify) {
    if (!isActive() || !tscd || tscd->GetState() == state) return;
    tscd->SetState(static_cast<ITriStateControlData::TriState>(state), true, notify);
}

void inVORNCheckBoxWidget::setString(const std::u16string& label, bool notify) {
    if (!isActive()) return;
    InterfacePtr<ITextControlData> tcd(getControlView(), IID_ITEXTCONTROLDATA);
    if (!DTP_ASSERT(tcd)) return;
    if (tcd->GetString().GetText() != label) tcd->SetString(toPMString(label), true, notify);
}
