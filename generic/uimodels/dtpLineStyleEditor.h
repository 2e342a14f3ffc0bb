#pragma once
// The line styles dialogs' working state: a copy of a document's line-style map that the dialogs
// edit, and the host's colour names the styles choose from. Process-wide; the line styles dialog
// copies the front document's map in when it opens and writes it back only when confirmed.
//
// @code
//   dtpLineStyleEditor& editor = dtpLineStyleEditor::getInstance();
//   editor.replaceLineStyles(record.lineStyles);
//   editor.removeStyles({2, 0, 2});   // the first and the third style, whatever the order
//   if (editor.checkNewStyle(u"Thin", u"Black") == dtpLineStyleEditor::NewStyle::kAccepted) ...
// @endcode

#include "dtpLineStyleMap.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpLineStyleEditor {
public:
    // Why a new style is refused.
    enum class NewStyle { kAccepted, kNameTaken, kNoColour };

    static dtpLineStyleEditor& getInstance();

    const dtpLineStyleMap& getMap() const { return map_; }
    dtpLineStyleMap& getMap() { return map_; }
    // The working map becomes a copy of the map.
    void replaceLineStyles(const dtpLineStyleMap& map) { map_ = map; }

    const std::vector<std::u16string>& getColourNames() const { return colourNames_; }
    void setColourNames(std::vector<std::u16string> names) { colourNames_ = std::move(names); }

    int32_t getStyleCount() const { return static_cast<int32_t>(map_.styles.size()); }
    // The style at the index; null outside the map.
    const dtpLineStyleMap::LineStyle* getStyle(int32_t index) const;
    // The style of that name (the key by which rows find their style); null when there is none.
    dtpLineStyleMap::LineStyle* findStyle(const std::u16string& name);

    // Removes the styles at the indexes (in the order the map had before the call): each once,
    // the last first, so that a selection made in any order removes exactly the selected styles.
    // Indexes outside the map are passed over.
    void removeStyles(std::vector<int32_t> indexes);

    // A new style needs a name no style has (an empty name counts as taken: rows find their style
    // by name) and a first colour.
    NewStyle checkNewStyle(const std::u16string& name, const std::u16string& colour) const;

private:
    dtpLineStyleMap map_;
    std::vector<std::u16string> colourNames_;
};
