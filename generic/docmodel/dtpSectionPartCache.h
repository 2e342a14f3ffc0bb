#pragma once
// Keeps the parts of each template section found during one document run, so that a run scans
// the document once per section instead of once per part, and remembers the sections that have
// acted, so that a part added by a section's update does not make the section act again. Outside
// a run nothing is kept and every question scans afresh.

#include "dtpPageItemIDData.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class dtpSectionPartCache {
public:
    // A section: the document's database, the section number, the layer and the parent object.
    using Key = std::tuple<const void*, int32_t, std::u16string, dtpVORNObjectRef>;

    // Keeps parts from construction to destruction; runs may nest (the outermost one counts).
    class RunScope {
    public:
        RunScope();
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;
    };

    static dtpSectionPartCache& getInstance();

    bool inRun() const { return fRunDepth > 0; }
    // The parts found for the section in this run, in walk order.
    const std::vector<dtpPageItemIDData>* find(const Key& key) const;
    void store(const Key& key, std::vector<dtpPageItemIDData> parts);
    // The section acted in this run; its parts may have changed.
    void markActed(const Key& key);
    bool hasActed(const Key& key) const { return fActed.count(key) > 0; }

private:
    int32_t fRunDepth = 0;
    std::map<Key, std::vector<dtpPageItemIDData>> fParts;
    std::set<Key> fActed;
};
