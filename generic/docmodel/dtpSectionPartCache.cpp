// Per-run memory of template-section parts.

#include "dtpSectionPartCache.h"

dtpSectionPartCache& dtpSectionPartCache::getInstance() {
    static dtpSectionPartCache instance;
    return instance;
}

dtpSectionPartCache::RunScope::RunScope() { ++getInstance().fRunDepth; }

dtpSectionPartCache::RunScope::~RunScope() {
    dtpSectionPartCache& cache = getInstance();
    if (--cache.fRunDepth == 0) {
        cache.fParts.clear();
        cache.fActed.clear();
    }
}

const std::vector<dtpPageItemIDData>* dtpSectionPartCache::find(const Key& key) const {
    const auto found = fParts.find(key);
    return found == fParts.end() ? nullptr : &found->second;
}

void dtpSectionPartCache::store(const Key& key, std::vector<dtpPageItemIDData> parts) {
    if (inRun())
        fParts[key] = std::move(parts);
}

void dtpSectionPartCache::markActed(const Key& key) {
    if (!inRun())
        return;
    fParts.erase(key);
    fActed.insert(key);
}
