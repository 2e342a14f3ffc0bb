// The task panel's stage filter and its stored form.
#include "dtpTaskFilter.h"

#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"

namespace {

constexpr char16_t kStageSeparator = u'|';
constexpr char16_t kStageEscape = u'\\';

bool isEscapedInStages(char16_t c) { return c == kStageSeparator || c == kStageEscape; }

}  // namespace

dtpTaskFilter& dtpTaskFilter::getInstance() {
    static dtpTaskFilter filter;
    return filter;
}

dtpTaskFilter::dtpTaskFilter() { fromString(dtpUIDBFacade::hostAppData().TKF); }

// try_emplace leaves an existing entry alone, so asking about a hidden name cannot turn it back to
// shown.
bool dtpTaskFilter::isShown(const std::u16string& name) { return shown_.try_emplace(name, true).first->second; }

void dtpTaskFilter::fromString(const std::u16string& text) {
    shown_.clear();
    std::u16string name;
    // The loop runs one step past the last character so that the final name, which no separator
    // follows, is stored too: "a\|b|c" gives the names "a|b" and "c".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == kStageSeparator) {
            if (!name.empty()) shown_[name] = false;
            name.clear();
        } else if (text[i] == kStageEscape && i + 1 < text.size() && isEscapedInStages(text[i + 1])) {
            name += text[++i];
        } else {
            // A lone "\" (an older setting's) stays part of the name.
            name += text[i];
        }
    }
}

std::u16string dtpTaskFilter::toString() const {
    std::u16string text;
    for (const auto& [name, shown] : shown_) {
        // Shown names are not written; after a reload they are unknown until isShown meets them
        // again and adds them as shown.
        if (shown) continue;
        if (!text.empty()) text += kStageSeparator;
        for (char16_t c : name) {
            if (isEscapedInStages(c)) text += kStageEscape;
            text += c;
        }
    }
    return text;
}

// The rows are copies, so ticking them changes no flag before applyItems, and a dialog that is
// cancelled needs no undo.
void dtpTaskFilter::initItems() { rows_.assign(shown_.begin(), shown_.end()); }

void dtpTaskFilter::applyItems() {
    // Only names that have a row are written; a stage added by isShown after initItems keeps its
    // flag.
    for (const auto& [name, checked] : rows_) shown_[name] = checked;
}

std::u16string dtpTaskFilter::getItemName(int32_t index) const { return isRow(index) ? rows_[index].first : u""; }

bool dtpTaskFilter::isItemChecked(int32_t index) const { return isRow(index) && rows_[index].second; }

void dtpTaskFilter::setItemChecked(int32_t index, bool checked) {
    if (isRow(index)) rows_[index].second = checked;
}
