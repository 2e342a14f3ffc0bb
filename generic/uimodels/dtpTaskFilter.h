#pragma once
// The stage filter of the task panel: every workflow stage name met, each shown or hidden, and the
// working rows of the task filter dialog. The hidden names are kept in the application setting
// "TKF", joined by "|"; a "|" or "\" inside a name is written "\|" or "\\".
//
// @code
//   dtpTaskFilter& filter = dtpTaskFilter::getInstance();     // reads "TKF" on first use
//   if (filter.isShown(task.vornDescription)) ...             // a new name is added as shown
//   filter.initItems();  filter.setItemChecked(0, false);  filter.applyItems();
//   settings.TKF = filter.toString();
// @endcode

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class dtpTaskFilter {
public:
    // The process-wide filter, loaded from the settings' "TKF" when first used.
    static dtpTaskFilter& getInstance();

    // Loaded from the settings' "TKF".
    dtpTaskFilter();

    // The name's flag; a name not yet known is added as shown.
    bool isShown(const std::u16string& name);
    // Forgets every name, then adds each non-empty name of the stored form as hidden.
    void fromString(const std::u16string& text);
    // The hidden names in code-unit order, escaped and joined by "|"; empty when none is hidden.
    std::u16string toString() const;

    // The dialog's rows: one per known name, in code-unit order, checked when shown.
    void initItems();
    void clearItems() { rows_.clear(); }
    // Each row's checked state becomes its name's flag.
    void applyItems();
    int32_t getItemCount() const { return static_cast<int32_t>(rows_.size()); }
    // An index outside the rows gives an empty name, false, or changes nothing.
    std::u16string getItemName(int32_t index) const;
    bool isItemChecked(int32_t index) const;
    void setItemChecked(int32_t index, bool checked);

private:
    bool isRow(int32_t index) const { return index >= 0 && index < getItemCount(); }

    std::map<std::u16string, bool> shown_;
    std::vector<std::pair<std::u16string, bool>> rows_;
};
