// Template layer to document layers for the versions of a placement.

#include "dtpVersionLayerMap.h"

// Decides which document layers receive the content of a template layer, as a full one-to-many map
// or cut down to one target per layer, and gives a version detail without mappings one of its own.
dtpTemplateLayerMap getVersionLayerMap(const std::vector<dtpVersionDetail>& details,
                                       const std::set<std::u16string>& layers) {
    dtpTemplateLayerMap map;
    if (details.size() == 1 && details.front().mappings.empty()) {
        for (const std::u16string& layer : layers)
            map[layer].insert(layer);
        return map;
    }
    // In a list of several details, one without mappings adds nothing.
    for (const dtpVersionDetail& detail : details)
        for (const auto& [templateLayer, mapping] : detail.mappings)
            map[templateLayer].insert(mapping.documentLayer);
    return map;
}

std::map<std::u16string, std::u16string> firstLayerOf(const dtpTemplateLayerMap& map) {
    std::map<std::u16string, std::u16string> names;
    // The set is sorted, so the first layer is the smallest name: B and A give A.
    for (const auto& [templateLayer, documentLayers] : map)
        if (!documentLayers.empty())
            names.emplace(templateLayer, *documentLayers.begin());
    return names;
}

dtpVersionDetail versionDetailForLayer(const dtpVersionDetail& detail, const std::u16string& layer) {
    dtpVersionDetail own = detail;
    if (own.mappings.empty())
        own.mappings[layer] = {layer, detail.versionID, detail.context, detail.workspace};
    return own;
}
