// Lookups of a relink's version mapping.

#include "dtpVersionMapping.h"

// Answers which new version replaces an old one, by exact identifier first and then by weaker
// matches on the layer. Results point into the map, so they stay owned by it and must not outlive
// it.
const dtpVersionDetail* dtpVersionMapping::find(const std::u16string& oldVersionID) const {
    const auto found = fMap.find(oldVersionID);
    return found == fMap.end() ? nullptr : &found->second;
}

const dtpVersionDetail* dtpVersionMapping::lookup(const std::u16string& oldVersionID,
                                                  const std::u16string& layerName) const {
    if (const dtpVersionDetail* exact = find(oldVersionID))
        return exact;
    for (const auto& [key, detail] : fMap)
        if (detail.mappings.count(layerName) > 0)
            return &detail;
    // With several entries, none is guessed: a lone entry is used only if it names no layers.
    if (fMap.size() == 1 && fMap.begin()->second.mappings.empty())
        return &fMap.begin()->second;
    return nullptr;
}

std::u16string dtpVersionMapping::joinKeys(const std::u16string& separator) const {
    std::u16string text;
    for (const auto& [key, detail] : fMap) {
        if (!text.empty())
            text += separator;
        text += key;
    }
    return text;
}
