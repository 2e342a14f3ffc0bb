#pragma once
// Keeps the parts of each template section found during one document run, so that a run scans
// the document once per section instead of once per part, and remembers the sections that have
// acted, so that a part added by a section's update does not make the section act again. The
// cache belongs to the run context (dtpRunContext) the document opens for an update or a layer
// action, and ends with it; outside a run there is none and every question scans afresh.

#include "dtpPageItemIDData.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class dtpSectionPartCache {
public:
    // A section: the document's database, the section number, the layer and the parent object.
    using Key = std::tuple<const void*, int32_t, std::u16string, dtpVORNObjectRef>;

    // The cache of the run going on; null outside a run.
    static dtpSectionPartCache* current();

    // The parts found for the section in this run, in walk order.
    const std::vector<dtpPageItemIDData>* find(const Key& key) const;
    void store(const Key& key, std::vector<dtpPageItemIDData> parts) { fParts[key] = std::move(parts); }
    // The section acted in this run; its parts may have changed.
    void markActed(const Key& key);
    bool hasActed(const Key& key) const { return fActed.count(key) > 0; }

private:
    std::map<Key, std::vector<dtpPageItemIDData>> fParts;
    std::set<Key> fActed;
};
