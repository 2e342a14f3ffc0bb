// Per-run memory of template-section parts.

#include "dtpSectionPartCache.h"

#include "dtpRunContext.h"

// Reaches the section memory of the current run and looks up or drops its entries.
dtpSectionPartCache* dtpSectionPartCache::current() {
    dtpRunContext* run = dtpRunContext::current();
    return run ? &run->sectionParts : nullptr;
}

const std::vector<dtpPageItemIDData>* dtpSectionPartCache::find(const Key& key) const {
    const auto found = fParts.find(key);
    return found == fParts.end() ? nullptr : &found->second;
}

// Once the parts are erased, find returns null and the section needs another scan.
void dtpSectionPartCache::markActed(const Key& key) {
    fParts.erase(key);
    fActed.insert(key);
}
