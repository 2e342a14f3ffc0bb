// The wrapper of a push button.
#include "inVORNButtonWidget.h"

void inVORNButtonWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(bcd, IID_IBOOLEANCONTROLDATA, "bcd");
}

void inVORNButtonWidget::deactivate() {
    inVORNWidget::deactivate();
    bcd.reset();
}
