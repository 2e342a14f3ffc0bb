#pragma once
// Which document layers a template's layers go to for a placement's versions.

#include "dtpVersionDetail.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using dtpTemplateLayerMap = std::map<std::u16string, std::set<std::u16string>>;

// Each mapping's template layer to the set of its document layers; a single detail without
// mappings maps every given layer to itself.
dtpTemplateLayerMap getVersionLayerMap(const std::vector<dtpVersionDetail>& details,
                                       const std::set<std::u16string>& layers);
// The one-to-one form a copy takes: each template layer to the first of its document layers.
std::map<std::u16string, std::u16string> firstLayerOf(const dtpTemplateLayerMap& map);
// A copy of the detail; one without mappings gets one of the layer onto itself, owned by the
// detail's own version, context and workspace.
dtpVersionDetail versionDetailForLayer(const dtpVersionDetail& detail, const std::u16string& layer);
