#pragma once
// The names of the server objects that the publication view shows in its plan cells, kept for the
// whole session: an object is named by its identifier until the server has answered with a name,
// and is asked for at most once until the publication view is built again (which empties it).
//
// @code
//   dtpVORNObjectNameCache& names = dtpVORNObjectNameCache::getInstance();
//   names.cacheObjectNames(mountedObjects);            // one server call for all new ones
//   std::u16string shown = names.getObjectName(object); // its ID when the server named none
// @endcode

#include "dtpVORNObjectRef.h"

#include <map>
#include <set>
#include <string>

class dtpVORNObjectNameCache {
public:
    // Object types that are never asked for: plan notes and cell texts keep their identifiers.
    static constexpr char16_t kPlanNoteType[] = u"PlanNote";
    static constexpr char16_t kCellTextType[] = u"CellText";

    static dtpVORNObjectNameCache& getInstance();

    // The cached name; the object's identifier when it is not cached.
    std::u16string getObjectName(const dtpVORNObjectRef& object) const;
    // Caches every object not cached yet that has an identifier, named by that identifier at once,
    // then asks the server, in one call, for the names of those that are neither plan notes nor
    // cell texts. A detail answered OK with a name renames its object; a failed call or detail
    // leaves the identifiers, so that drawing the cells again asks nothing.
    void cacheObjectNames(const std::set<dtpVORNObjectRef>& objects);
    void clear() { names_.clear(); }

private:
    std::map<dtpVORNObjectRef, std::u16string> names_;
};
