// The wrapper of a numeric edit box.
#include "inVORNNumberEditWidget.h"

void inVORNNumberEditWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(tv, IID_ITEXTVALUE, "tv");
}

void inVORNNumberEditWidget::deactivate() {
    inVORNWidget::deactivate();
    tv.reset();
}

double inVORNNumberEditWidget::getValue() const {
    return isActive() && tv ? tv->GetTextAsValue() : 0;
}

void inVORNNumberEditWidget::setValue(double value, bool notify) {
    if (!isActive() || !tv || (!tv->IsBlank() && tv->GetTextAsValue() == value)) return;
    tv->SetTextFromValue(value, true, notify);
}

void inVORNNumberEditWidget::clearValue() {
    if (isActive() && tv) tv->SetBlank();
}
