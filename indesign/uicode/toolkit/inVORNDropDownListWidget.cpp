// The wrapper of a drop-down list, and the selection rules both drop-down kinds share.
#include "inVORNDropDownListWidget.h"

#include "inVORNStringConversions.h"

// Wraps the host's drop-down list, with the selection and enabling rules in static functions that
// take the widget, so that the drop-down with IDs can share them without deriving from this class.
// The string list data holds the entries and the controller holds the selection; both are queried
// at each call and nothing is cached here.
void inVORNDropDownListWidget::addString(const std::u16string& text) {
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    if (isActive() && DTP_ASSERT(stringListControl))
        stringListControl->AddString(toPMString(text), IStringListControlData::kEnd, true, true);
}

void inVORNDropDownListWidget::clear() {
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    if (isActive() && DTP_ASSERT(stringListControl)) stringListControl->Clear();
}

// Compares texts first, so an entry with the same text as the selected one is not selected in its
// place. The index found goes through selectIndex and obeys its rules.
void inVORNDropDownListWidget::select(const std::u16string& text, bool notify) {
    if (!isActive() || getString() == text) return;
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(stringListControl)) return;
    select(stringListControl->GetIndex(toPMString(text)), notify);
}

int32_t inVORNDropDownListWidget::lengthOf(IControlView* widget) {
    InterfacePtr<IStringListControlData> list(widget, IID_ISTRINGLISTCONTROLDATA);
    return list ? list->Length() : 0;
}

int32_t inVORNDropDownListWidget::selectionOf(IControlView* widget) {
    InterfacePtr<IDropDownListController> control(widget, IID_IDROPDOWNLISTCONTROLLER);
    return control ? control->GetSelected() : -1;
}

void inVORNDropDownListWidget::selectIndex(IControlView* widget, int32_t index, bool notify) {
    if (!widget) return;
    InterfacePtr<IDropDownListController> control(widget, IID_IDROPDOWNLISTCONTROLLER);
    if (!DTP_ASSERT(control)) return;
    // With three entries, index 2 stays and index 3 becomes -1, which deselects.
    if (index >= lengthOf(widget)) index = -1;
    if (control->GetSelected() == index) return;
    // The -1 of a deselection names no entry, so it skips the enabled test; a disabled entry
    // leaves the old selection standing.
    if (index != -1 && !control->IsItemEnabled(index)) return;
    control->Select(index, true, notify);
}

// Acts only when the entry's state differs, so a repeated call sends no second change message.
void inVORNDropDownListWidget::enableIndex(IControlView* widget, int32_t index, bool enable, bool notify) {
    if (!widget) return;
    InterfacePtr<IDropDownListController> control(widget, IID_IDROPDOWNLISTCONTROLLER);
    if (!DTP_ASSERT(control)) return;
    const bool enabled = control->IsItemEnabled(index);
    if (enable && !enabled) control->EnableItem(index, true, notify);
    if (!enable && enabled) control->DisableItem(index, true, notify);
}
