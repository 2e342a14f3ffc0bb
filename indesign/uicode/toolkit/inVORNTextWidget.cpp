// The wrapper of a text widget.
#include "inVORNTextWidget.h"

#include "inVORNStringConversions.h"

// Reads and writes the widget's string through control data that activate takes and deactivate
// drops. setString converts and hands over to setText, which compares first, so an equal text
// causes no SetString and no notification. While inactive, writes do nothing.
void inVORNTextWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNWidget::activate(adaptor);
    takeControlData(tcd, IID_ITEXTCONTROLDATA, "tcd");
}

void inVORNTextWidget::deactivate() {
    inVORNWidget::deactivate();
    tcd.reset();
}

std::u16string inVORNTextWidget::getString() const {
    return textData() ? textData()->GetString().GetText() : std::u16string();
}

void inVORNTextWidget::setString(const std::u16string& text, bool notify) {
    setText(toPMString(text), notify);
}

void inVORNTextWidget::setText(const PMString& text, bool notify) {
    if (textData() && textData()->GetString().GetText() != text.GetText()) textData()->SetString(text, true, notify);
}
