#pragma once
// Checks of the object references in a document file (PropertySet::CheckInDocument): the objects a
// list names are of the class it stands for, and a parent/children relation forms a tree of a
// bounded depth, so that the walks that follow it (bounds, listings, XML) end.

#include "HostContext.h"
#include "IDataBase.h"
#include "ImplementationRegistry.h"
#include "InterfacePtr.h"

#include <algorithm>
#include <vector>

namespace FileChecks {

// Groups nest in groups, elements in elements, a few levels deep; the walks over them recurse.
constexpr int kMaxTreeDepth = 256;

inline bool AllOfClass(const IDataBase& db, const std::vector<UID>& uids, ClassID cls) {
    const ImplementationRegistry& registry = db.Context().registry;
    return std::all_of(uids.begin(), uids.end(), [&](UID uid) { return registry.IsA(db.GetClass(uid), cls); });
}

// The parent by the tree interface I (IHierarchy, IXMLElement); kInvalidUID for none.
template <class I>
UID ParentOf(const IDataBase& db, UID uid, PMIID iid) {
    InterfacePtr<I> node(static_cast<I*>(db.Instantiate(uid, iid)));
    return node ? node->GetParentUID() : kInvalidUID;
}

// Each child has the interface and names the owner as its parent: no object is its own child, nor
// the child of two.
template <class I>
bool ChildrenOf(const IDataBase& db, PMIID iid, UID owner, const std::vector<UID>& children) {
    return std::all_of(children.begin(), children.end(), [&](UID child) {
        return InterfacePtr<I>(static_cast<I*>(db.Instantiate(child, iid))) && ParentOf<I>(db, child, iid) == owner;
    });
}

// Following the parents from the object ends at the top within the depth instead of going round.
template <class I>
bool ReachesTheTop(const IDataBase& db, PMIID iid, UID uid) {
    int depth = 0;
    for (UID at = ParentOf<I>(db, uid, iid); at != kInvalidUID; at = ParentOf<I>(db, at, iid))
        if (++depth > kMaxTreeDepth) return false;
    return true;
}

}  // namespace FileChecks
