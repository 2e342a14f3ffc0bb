#pragma once
// The wrapper of a drop-down list whose entries carry IDs: it keeps the (text, ID) entries in the
// order of the host list and selects by index or by ID.

#include "inVORNWidget.h"

#include <string>
#include <utility>
#include <vector>

class inVORNDropDownListWithIDWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;

    void addString(const std::u16string& text, const std::u16string& id);
    void clear();
    int32_t getLength() const;
    int32_t getSelection() const;
    // Empty when the selection lies outside the entries.
    std::u16string getSelectedID() const;
    void select(int32_t index, bool notify);
    // The first entry with the ID (exact); nothing changes when none has it.
    void selectID(const std::u16string& id, bool notify);
    void deselect(bool notify) { select(-1, notify); }
    void enableItem(int32_t index, bool enable, bool notify);

protected:
    PMIID defaultProtocol() const override;

private:
    std::vector<std::pair<std::u16string, std::u16string>> entries_;
};
