// The session's names of the objects mounted in plan cells, fetched once per object.
#include "dtpVORNObjectNameCache.h"

#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"

#include <vector>

dtpVORNObjectNameCache& dtpVORNObjectNameCache::getInstance() {
    static dtpVORNObjectNameCache cache;
    return cache;
}

std::u16string dtpVORNObjectNameCache::getObjectName(const dtpVORNObjectRef& object) const {
    const auto found = names_.find(object);
    return found == names_.end() ? object.objectID : found->second;
}

void dtpVORNObjectNameCache::cacheObjectNames(const std::set<dtpVORNObjectRef>& objects) {
    const dtpUIDBFacade& session = getUIDBFacade();
    std::vector<dtpObjectDetailRequest> requests;
    for (const dtpVORNObjectRef& object : objects) {
        if (object.objectID.empty() || !names_.emplace(object, object.objectID).second) continue;
        if (object.objectTypeID != kPlanNoteType && object.objectTypeID != kCellTextType)
            requests.push_back(session.makeObjectRequest(object));
    }
    if (requests.empty()) return;
    // Compared, not checked with isOK: a failure would alert once per object on every plan shown.
    for (const dtpObjectDetail& detail : session.getObjectList(requests)) {
        const auto cached = names_.find(detail.objectRef);
        if (detail.status == dtpUIDBInterface::kStatusOK && !detail.name.empty() && cached != names_.end())
            cached->second = detail.name;
    }
}
