// The shared part of the server-filled drop-downs.
#include "inVORNServerDropDownWidget.h"

#include "dtpUIChangeSubjects.h"

// Listens to the server connection from construction on, so update can come before activate; that
// is why buildList has to tolerate an inactive wrapper. Subclasses call startList first, which
// empties the list so that the extra entry lands on top.
inVORNServerDropDownWidget::inVORNServerDropDownWidget(WidgetID widgetID, const std::u16string& extraFirstEntry)
    : inVORNDropDownListWidget(widgetID), extraFirstEntry_(extraFirstEntry) {
    attach(&DbConnectionChange::instance());
}

void inVORNServerDropDownWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNDropDownListWidget::activate(adaptor);
    buildList();
}

void inVORNServerDropDownWidget::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance()) buildList();
}

void inVORNServerDropDownWidget::startList() {
    clear();
    if (!extraFirstEntry_.empty()) addString(extraFirstEntry_);
}
