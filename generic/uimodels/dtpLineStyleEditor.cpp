// The working line-style map of the line styles dialogs.
#include "dtpLineStyleEditor.h"

#include <algorithm>
#include <functional>
#include <iterator>

// Keeps a working copy of a line-style map and finds, removes and vets styles in it, by position
// or by name. A pointer from getStyle or findStyle refers into that map, so it must not be used
// after its style is removed.
dtpLineStyleEditor& dtpLineStyleEditor::getInstance() {
    static dtpLineStyleEditor instance;
    return instance;
}

const dtpLineStyleMap::LineStyle* dtpLineStyleEditor::getStyle(int32_t index) const {
    if (index < 0 || index >= getStyleCount()) return nullptr;
    return &*std::next(map_.styles.begin(), index);
}

dtpLineStyleMap::LineStyle* dtpLineStyleEditor::findStyle(const std::u16string& name) {
    const auto found = map_.find(name);
    return found == map_.styles.end() ? nullptr : &*found;
}

void dtpLineStyleEditor::removeStyles(std::vector<int32_t> indexes) {
    // Descending order keeps the indexes still to come valid, and sorting lets unique drop
    // repeats: {2, 0, 2} becomes {2, 0}.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int32_t index : indexes)
        if (index >= 0 && index < getStyleCount()) map_.styles.erase(std::next(map_.styles.begin(), index));
}

dtpLineStyleEditor::NewStyle dtpLineStyleEditor::checkNewStyle(const std::u16string& name,
                                                               const std::u16string& colour) const {
    // The name is tested first, so with both texts empty the answer is kNameTaken.
    if (name.empty() || map_.find(name) != map_.styles.end()) return NewStyle::kNameTaken;
    if (colour.empty()) return NewStyle::kNoColour;
    return NewStyle::kAccepted;
}
