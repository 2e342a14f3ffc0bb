// The wrapper of a drop-down list with IDs.
#include "inVORNDropDownListWithIDWidget.h"

#include "IStringListControlData.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNStringConversions.h"

// Wraps a drop-down list whose entries have IDs, which the host list cannot hold. entries_ runs
// parallel to the host list, so an index means the same entry in both; adding and clearing must
// therefore go through this class. Selection and enabling use the shared rules of
// inVORNDropDownListWidget.
PMIID inVORNDropDownListWithIDWidget::defaultProtocol() const { return IID_ISTRINGLISTCONTROLDATA; }

void inVORNDropDownListWithIDWidget::addString(const std::u16string& text, const std::u16string& id) {
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    // Without a host list to append to, entries_ gets nothing either, which keeps the indexes
    // aligned.
    if (!isActive() || !DTP_ASSERT(stringListControl)) return;
    stringListControl->AddString(toPMString(text), IStringListControlData::kEnd, true, true);
    entries_.emplace_back(text, id);
}

void inVORNDropDownListWithIDWidget::clear() {
    entries_.clear();
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    if (isActive() && DTP_ASSERT(stringListControl)) stringListControl->Clear();
}

int32_t inVORNDropDownListWithIDWidget::getLength() const {
    return inVORNDropDownListWidget::lengthOf(getControlView());
}

int32_t inVORNDropDownListWithIDWidget::getSelection() const {
    return inVORNDropDownListWidget::selectionOf(getControlView());
}

// The sign is tested before the cast, since -1 as a size_t would be a huge index.
std::u16string inVORNDropDownListWithIDWidget::getSelectedID() const {
    const int32_t selected = getSelection();
    return selected >= 0 && size_t(selected) < entries_.size() ? entries_[size_t(selected)].second : std::u16string();
}

void inVORNDropDownListWithIDWidget::select(int32_t index, bool notify) {
    inVORNDropDownListWidget::selectIndex(getControlView(), index, notify);
}

void inVORNDropDownListWithIDWidget::selectID(const std::u16string& id, bool notify) {
    // When several entries share the ID and a later one is selected, it stays selected. An empty
    // ID with nothing selected also ends here.
    if (!isActive() || getSelectedID() == id) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].second == id) return select(static_cast<int32_t>(i), notify);
}

void inVORNDropDownListWithIDWidget::enableItem(int32_t index, bool enable, bool notify) {
    inVORNDropDownListWidget::enableIndex(getControlView(), index, enable, notify);
}
