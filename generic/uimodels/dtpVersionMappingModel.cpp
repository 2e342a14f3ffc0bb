// The version mapping of the page pickup: its process-wide state and rules.
#include "dtpVersionMappingModel.h"

#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"

#include <iterator>
#include <vector>

namespace {

// Holds one mapping of source versions onto target versions for the whole process and lets callers
// check, read and change it by position. initVersionMapping starts afresh and stores the names
// through which setMappedVersion later turns the user's choice back into an ID. Positions follow
// the order of the source IDs and stay put while targets change, since only the values are
// written. Confirmation is a separate flag that neither the validity check nor a changed target
// touches.
struct VersionMappingState {
    dtpVersionMap mapping;
    std::map<std::u16string, std::u16string> names;
    dtpVersionIDs targets;
    bool confirmed = false;
};

VersionMappingState& mappingState() {
    static VersionMappingState state;
    return state;
}

}  // namespace

void initVersionMapping(const dtpVersionIDs& sources, const dtpVersionIDs& targets) {
    VersionMappingState& state = mappingState();
    state.mapping.clear();
    state.confirmed = false;
    state.names.clear();
    // The union asks only once for a version that is both source and target.
    dtpVersionIDs all = sources;
    all.insert(targets.begin(), targets.end());
    std::vector<dtpObjectDetailRequest> requests;
    const dtpUIDBFacade& session = getUIDBFacade();
    for (const std::u16string& id : all) {
        // The ID goes in as the name before the request, so a failed answer needs no repair
        // afterwards.
        state.names[id] = id;
        requests.push_back(session.makeObjectRequest(dtpVORNObjectRef::Factory::createVersionRef(id)));
    }
    // A version the server does not answer keeps its ID as its name: the user still tells the rows
    // apart, so it is logged rather than alerted once per version.
    if (!requests.empty())
        for (const dtpObjectDetail& detail : session.getObjectList(requests)) {
            if (detail.status == dtpUIDBInterface::kStatusOK)
                state.names[detail.objectRef.objectID] = detail.name;
            else
                DTP_LOG(dtpLog::kWarning, "The name of version %ls is unknown: %ls\n", detail.objectRef.objectID.c_str(),
                        detail.status.c_str());
        }
    for (const std::u16string& source : sources) state.mapping[source] = std::u16string();
    state.targets = targets;
    // With sources {A} and targets {B}, A maps to B and counts as confirmed. With targets {B, C},
    // A stays unmapped and unconfirmed.
    if (sources.size() == 1 && targets.size() == 1) {
        state.mapping.begin()->second = *targets.begin();
        state.confirmed = true;
    }
}

bool isVersionMappingValid() {
    std::set<std::u16string> used;
    // insert reports false for a target already seen: with A to X and B to X the check ends at B.
    for (const auto& [source, target] : mappingState().mapping)
        if (target.empty() || !used.insert(target).second) return false;
    return true;
}

bool isVersionMappingConfirmed() { return mappingState().confirmed; }

void setVersionMappingConfirmed(bool confirmed) { mappingState().confirmed = confirmed; }

int32_t getVersionMappingCount() { return static_cast<int32_t>(mappingState().mapping.size()); }

const std::pair<const std::u16string, std::u16string>* getVersionMappingEntry(int32_t index) {
    const dtpVersionMap& mapping = mappingState().mapping;
    if (index < 0 || index >= static_cast<int32_t>(mapping.size())) return nullptr;
    // Points at the live map entry: it shows later changes of the target and holds until the next
    // initVersionMapping.
    return &*std::next(mapping.begin(), index);
}

const dtpVersionMap& getVersionMapping() { return mappingState().mapping; }

std::u16string getVersionName(const std::u16string& versionID) {
    const auto found = mappingState().names.find(versionID);
    return found == mappingState().names.end() ? std::u16string() : found->second;
}

const dtpVersionIDs& getTargetVersions() { return mappingState().targets; }

void setMappedVersion(int32_t index, const std::u16string& name) {
    VersionMappingState& state = mappingState();
    if (index < 0 || index >= static_cast<int32_t>(state.mapping.size())) {
        DTP_LOG(dtpLog::kError, "Version mapping entry %d of %d set\n", index, static_cast<int>(state.mapping.size()));
        return;
    }
    std::u16string& target = std::next(state.mapping.begin(), index)->second;
    // Searches the targets rather than the stored names, which include the sources' too. A target
    // already serving another source is accepted here; isVersionMappingValid then reports false.
    for (const std::u16string& candidate : state.targets)
        if (getVersionName(candidate) == name) target = candidate;
}
