// The content row of a repeat tag's paragraph style.
#include "VORNCTemplateROStyleRow.h"

#include "dtpPlaceData.h"

namespace VORNCTemplate {

ROStyleRow::ROStyleRow(WidgetID dropDown, WidgetID label, Entry entry)
    : RepeatBlockRow(entry), styles_(dropDown), label_(label) {
    widgets.bind(styles_, &label_);
}

void ROStyleRow::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    RepeatBlockRow::activate(adaptor);
    rebuild();
}

void ROStyleRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    styles_.activate(adaptor);
    rebuild();
    styles_.attachDefaultObserver(adaptor);
    label_.activate(adaptor);
}

void ROStyleRow::loadValue(const dtpPlaceData& request) {
    styles_.select(request.repeatSeparators[entry_], false);
}

void ROStyleRow::rebuild() {
    // A host may attach after the dialog showed the request: the rebuilt list keeps what it showed.
    const std::u16string shown = styles_.getSelection() >= 0 ? styles_.getString() : std::u16string();
    styles_.buildList();
    if (!shown.empty()) styles_.select(shown, false);
}

}  // namespace VORNCTemplate
