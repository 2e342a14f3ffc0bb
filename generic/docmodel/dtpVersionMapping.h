#pragma once
// The version changes of a relink: an old version identifier maps to the detail of its new
// version, which names the layers the new version applies to.

#include "dtpVersionDetail.h"

#include <map>
#include <string>
#include <vector>

class dtpVersionMapping {
public:
    void add(const std::u16string& oldVersionID, const dtpVersionDetail& newVersion) {
        fMap[oldVersionID] = newVersion;
    }
    bool empty() const { return fMap.empty(); }
    size_t size() const { return fMap.size(); }
    // The new version of exactly that old version; null when it has none.
    const dtpVersionDetail* find(const std::u16string& oldVersionID) const;
    // The new version of the old one; failing that, the first (in key order) that applies to the
    // layer; failing that, the only entry when it names no layers; else null.
    const dtpVersionDetail* lookup(const std::u16string& oldVersionID, const std::u16string& layerName) const;
    // The old identifiers joined by the separator, in key order.
    std::u16string joinKeys(const std::u16string& separator) const;

private:
    std::map<std::u16string, dtpVersionDetail> fMap;
};
