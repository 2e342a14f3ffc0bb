#pragma once
// The mapping of the versions that picked-up pages use (the sources) onto the versions a page plan
// offers (the targets): one target per source, no target serving two sources, and whether the user
// accepted it. Process-wide state behind free functions; the page pickup fills it, the version
// mapping dialog lets the user choose the targets by name, and the pickup reads it once confirmed.
//
// @code
//   initVersionMapping(pickupVersions, planVersions);    // one to one: mapped and confirmed at once
//   if (!isVersionMappingValid()) ...open the version mapping dialog...
//   if (isVersionMappingConfirmed())
//       for (const auto& [source, target] : getVersionMapping()) ...
// @endcode

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

using dtpVersionIDs = std::set<std::u16string>;
// Source version ID to target version ID, in code-unit order of the source; an empty target is not
// mapped yet.
using dtpVersionMap = std::map<std::u16string, std::u16string>;

// Maps every source to nothing and offers the targets; the names of all of them are fetched in one
// request (an ID the server does not answer keeps itself as its name). One source and one target
// are mapped onto each other and confirmed.
void initVersionMapping(const dtpVersionIDs& sources, const dtpVersionIDs& targets);
// True when every source has a target and no target serves two sources (an empty mapping is valid).
bool isVersionMappingValid();
bool isVersionMappingConfirmed();
void setVersionMappingConfirmed(bool confirmed);

int32_t getVersionMappingCount();
// The entry at the position in map order; null past the last.
const std::pair<const std::u16string, std::u16string>* getVersionMappingEntry(int32_t index);
const dtpVersionMap& getVersionMapping();
// The name stored for the ID; empty for an ID not stored (the empty target of an unmapped entry).
std::u16string getVersionName(const std::u16string& versionID);
const dtpVersionIDs& getTargetVersions();
// Maps the entry's source onto the target of that name (by code unit; of two targets of one name
// the later in the set's order). An unknown name or an index past the last changes nothing.
void setMappedVersion(int32_t index, const std::u16string& name);
