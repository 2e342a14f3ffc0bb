// The registry of implementations and of the interfaces each class carries.
#include "ImplementationRegistry.h"

#include "HostLog.h"

#include <algorithm>

// Keeps pointers to the nodes, not copies, so the list must live as long as the registry. For a
// duplicate ID, emplace leaves the first node and its owner in place.
void ImplementationRegistry::AddImplementations(const ImplementationNode* head, PluginID owner) {
    forgetResolved();
    for (const ImplementationNode* node = head; node; node = node->next) {
        if (!nodes_.emplace(node->id, NodeInfo{node, owner}).second)
            HostLog(0, "implementation 0x%x (%s) is registered twice; the second is ignored\n", node->id.Get(),
                    node->name);
    }
}

void ImplementationRegistry::AddResources(const PlugInResources& resources) {
    forgetResolved();
    for (const ClassDefinition& cls : resources.classes) {
        if (classes_.count(cls.id)) HostLog(0, "class 0x%x is defined twice\n", cls.id.Get());
        // A second definition of a class replaces its parent but merges its interfaces, the later
        // entry winning for each one.
        ClassInfo& info = classes_[cls.id];
        info.parent = cls.parent;
        for (const InterfaceEntry& entry : cls.interfaces) info.interfaces[entry.iid] = entry.impl;
    }
    // Applied after all classes of the set, so an add-in's entry overrides the one the class
    // itself gives for the same interface.
    for (const AddInDefinition& addIn : resources.addIns)
        for (const InterfaceEntry& entry : addIn.interfaces) AddInterface(addIn.id, entry.iid, entry.impl);
}

// The walk ends at a class without a parent or at one that is not registered. The pointers lead
// into a std::map, so adding other classes does not move what they point to.
std::vector<const ImplementationRegistry::ClassInfo*> ImplementationRegistry::lineage(ClassID cls) const {
    std::vector<const ClassInfo*> result;
    for (ClassID at = cls; at.IsValid();) {
        auto it = classes_.find(at);
        if (it == classes_.end()) break;
        // With a cycle such as A, B, A, the list stops at 32 entries and is still answered, so
        // callers get an end rather than an endless walk.
        if (result.size() == kMaxClassDepth) {
            HostLog(0, "class 0x%x: its parents form a cycle\n", cls.Get());
            break;
        }
        result.push_back(&it->second);
        at = it->second.parent;
    }
    return result;
}

bool ImplementationRegistry::IsA(ClassID cls, ClassID base) const {
    if (cls == base) return true;
    // Compares the parents named, not the classes found, so a base that is named as a parent but
    // not registered itself still counts.
    for (const ClassInfo* info : lineage(cls))
        if (info->parent == base) return true;
    return false;
}

const ImplementationNode* ImplementationRegistry::FindNode(ImplementationID id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second.node;
}

PluginID ImplementationRegistry::OwnerOf(ImplementationID id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? PluginID() : it->second.owner;
}

std::vector<ImplementationID> ImplementationRegistry::Implementations(PluginID owner) const {
    std::vector<ImplementationID> ids;
    for (const auto& [id, info] : nodes_)
        if (info.owner == owner) ids.push_back(id);
    // The hash has no useful order; sorting makes the answer the same on each call.
    std::sort(ids.begin(), ids.end());
    return ids;
}

ImplementationID ImplementationRegistry::FindImplementation(ClassID cls, PMIID iid) const {
    // The class fills the upper 32 bits and the interface the lower: class 2 with interface 3
    // gives 0x0000000200000003. Failed look-ups are kept as well, so a change of the tables must
    // clear them.
    const uint64_t key = uint64_t(cls.Get()) << 32 | iid.Get();
    auto known = resolved_.find(key);
    if (known != resolved_.end()) return known->second;
    return resolved_.emplace(key, resolve(cls, iid)).first->second;
}

ImplementationID ImplementationRegistry::resolve(ClassID cls, PMIID iid) const {
    for (const ClassInfo* info : lineage(cls)) {
        auto found = info->interfaces.find(iid);
        // Stops at the nearest entry even when it holds kInvalidImpl; that is how a removed
        // interface hides the one of an ancestor.
        if (found != info->interfaces.end()) return found->second;
    }
    return kInvalidImpl;
}

// The reference leads into the cache and lasts only until forgetResolved clears it, so do not hold
// it across a change of the tables.
const std::vector<InterfaceEntry>& ImplementationRegistry::PersistentInterfaces(ClassID cls) const {
    auto known = persistent_.find(cls);
    if (known != persistent_.end()) return known->second;
    std::map<PMIID, ImplementationID> interfaces;  // the nearest definition of each
    // insert leaves existing keys alone and the lineage runs nearest first, so a class's own
    // entry, even a removed one, wins over its ancestors'.
    for (const ClassInfo* info : lineage(cls)) interfaces.insert(info->interfaces.begin(), info->interfaces.end());
    std::vector<InterfaceEntry> result;
    for (const auto& [iid, impl] : interfaces) {
        const ImplementationNode* node = FindNode(impl);
        if (node && node->readWrite) result.push_back({iid, impl});
    }
    std::sort(result.begin(), result.end(),
              [](const InterfaceEntry& a, const InterfaceEntry& b) { return a.impl < b.impl; });
    return persistent_.emplace(cls, std::move(result)).first->second;
}

std::vector<ClassID> ImplementationRegistry::ClassesWith(PMIID iid) const {
    std::vector<ClassID> result;
    for (const auto& [cls, info] : classes_)
        if (FindImplementation(cls, iid).IsValid()) result.push_back(cls);
    return result;
}

void ImplementationRegistry::AddInterface(ClassID cls, PMIID iid, ImplementationID impl) {
    forgetResolved();
    // Creates the class entry when there is none, and replaces the mark left by RemoveInterface.
    classes_[cls].interfaces[iid] = impl;
}

void ImplementationRegistry::RemoveInterface(ClassID cls, PMIID iid) {
    forgetResolved();
    auto c = classes_.find(cls);
    // Marks the interface instead of erasing it, since an erased entry would let the ancestor's
    // show through again. A class not registered stays so.
    if (c != classes_.end()) c->second.interfaces[iid] = kInvalidImpl;
}

// Every method that changes the tables calls this first. The raised count tells holders of earlier
// answers that these may be stale.
void ImplementationRegistry::forgetResolved() {
    ++generation_;
    resolved_.clear();
    persistent_.clear();
}
