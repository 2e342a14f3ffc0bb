// The wrapper of a scroll bar.
#include "inVORNScrollBarWidget.h"

// Reads and writes the scroll bar's counter data, which activate takes once the base class is
// active and deactivate drops. The accessors go through counter(), so while the wrapper is
// inactive getValue gives 0 and the setters do nothing.
void inVORNScrollBarWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(ccd, IID_ICOUNTERCONTROLDATA, "ccd");
}

void inVORNScrollBarWidget::deactivate() {
    inVORNWidget::deactivate();
    ccd.reset();
}

int32_t inVORNScrollBarWidget::getValue() const { return counter() ? counter()->GetValue() : 0; }

void inVORNScrollBarWidget::setValue(int32_t value) {
    if (counter()) counter()->SetValue(value, true, true);
}

void inVORNScrollBarWidget::setMinimum(int32_t value) {
    if (counter()) counter()->SetMinimum(value);
}

void inVORNScrollBarWidget::setMaximum(int32_t value) {
    if (counter()) counter()->SetMaximum(value);
}
