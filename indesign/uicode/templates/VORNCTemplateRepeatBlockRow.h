#pragma once
// The base of the content rows that edit one string of a repeat tag's block (a paragraph style or
// the node filter) through a drop-down whose first entry is the blank one. They apply to repeat
// tags only.

#include "VORNCTemplateWidgetRow.h"

#include <cstddef>

class inVORNDropDownListWidget;

namespace VORNCTemplate {

class RepeatBlockRow : public WidgetRow {
public:
    // The strings of the repeat block, in the order the request keeps them.
    enum Entry : size_t { kL1S = 0, kELS, kOLS, kLLES, kLLOS, kNF };

    explicit RepeatBlockRow(Entry entry) : entry_(entry) {}

    bool isApplicable(int32_t tagKind) const override { return tagKind == kRepeatTag; }
    // The selected entry's text; the empty string for the blank entry or no selection. The other
    // strings of the block stay as they are.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

protected:
    virtual const inVORNDropDownListWidget& list() const = 0;

    const Entry entry_;
};

}  // namespace VORNCTemplate
