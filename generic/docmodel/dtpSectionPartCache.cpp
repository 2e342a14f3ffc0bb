// Per-run memory of template-section parts.

#include "dtpSectionPartCache.h"

dtpSectionPartCache*& dtpSectionPartCache::running() {
    static dtpSectionPartCache* cache = nullptr;
    return cache;
}

dtpSectionPartCache::RunScope::RunScope()
    : fOwned(running() ? nullptr : std::make_unique<dtpSectionPartCache>()),
      fCurrent(running(), fOwned ? fOwned.get() : running()) {}

const std::vector<dtpPageItemIDData>* dtpSectionPartCache::find(const Key& key) const {
    const auto found = fParts.find(key);
    return found == fParts.end() ? nullptr : &found->second;
}

void dtpSectionPartCache::markActed(const Key& key) {
    fParts.erase(key);
    fActed.insert(key);
}
