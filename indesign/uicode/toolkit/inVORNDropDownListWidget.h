#pragma once
// The wrapper of a drop-down list: its entries, its selection (by index or text, set only when it
// differs; an index past the entries deselects; a disabled entry is never selected) and the enabled
// state of its entries. Its text is the selected entry's.

#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "inVORNTextWidget.h"

class inVORNDropDownListWidget : public inVORNTextWidget {
public:
    using inVORNTextWidget::inVORNTextWidget;

    // Appends at the end, with redraw and a change message.
    void addString(const std::u16string& text);
    void clear();
    int32_t getLength() const { return lengthOf(getControlView()); }
    // -1 when nothing is selected.
    int32_t getSelection() const { return selectionOf(getControlView()); }
    void select(int32_t index, bool notify) { selectIndex(getControlView(), index, notify); }
    void select(const std::u16string& text, bool notify);
    void deselect(bool notify) { select(-1, notify); }
    void enableItem(int32_t index, bool enable, bool notify) { enableIndex(getControlView(), index, enable, notify); }

    // What both drop-down kinds do on a widget (none: nothing, 0 or -1).
    static int32_t lengthOf(IControlView* widget);
    static int32_t selectionOf(IControlView* widget);
    static void selectIndex(IControlView* widget, int32_t index, bool notify);
    static void enableIndex(IControlView* widget, int32_t index, bool enable, bool notify);

protected:
    PMIID defaultProtocol() const override { return IID_ISTRINGLISTCONTROLDATA; }
};
