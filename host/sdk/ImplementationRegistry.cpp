// The registry of implementations and of the interfaces each class carries.
#include "ImplementationRegistry.h"

#include "HostLog.h"

// Two maps carry everything: nodes_ leads from an implementation ID to its node and owning
// plug-in, and classes_ from a class to its interfaces and the implementation ID of each. They are
// filled separately and not checked against each other, so a class can name an implementation that
// has no node. Creating an object therefore takes two lookups: FindImplementation for the ID, then
// FindNode, where null means that nothing was registered under it.
void ImplementationRegistry::AddImplementations(const ImplementationNode* head, PluginID owner) {
    for (const ImplementationNode* node = head; node; node = node->next) {
        // The node is kept by pointer, so the library's list must outlive this entry.
        if (!nodes_.emplace(node->id, NodeInfo{node, owner}).second)
            HostLog(0, "implementation 0x%x (%s) is registered twice; the second is ignored\n", node->id.Get(),
                    node->name);
    }
}

void ImplementationRegistry::AddResources(const PlugInResources& resources) {
    for (const ClassDefinition& cls : resources.classes) {
        if (classes_.count(cls.id)) HostLog(0, "class 0x%x is defined twice\n", cls.id.Get());
        // A second definition is merged into the first: new interfaces are added, and an interface
        // given in both takes the later implementation.
        auto& interfaces = classes_[cls.id];
        for (const InterfaceEntry& entry : cls.interfaces) interfaces[entry.iid] = entry.impl;
    }
    // Add-ins follow the classes of the same resources, so for an interface given by both the
    // add-in's implementation wins.
    for (const AddInDefinition& addIn : resources.addIns)
        for (const InterfaceEntry& entry : addIn.interfaces) AddInterface(addIn.id, entry.iid, entry.impl);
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
    return ids;
}

ImplementationID ImplementationRegistry::FindImplementation(ClassID cls, PMIID iid) const {
    auto c = classes_.find(cls);
    if (c == classes_.end()) return kInvalidImpl;
    auto i = c->second.find(iid);
    return i == c->second.end() ? kInvalidImpl : i->second;
}

std::vector<InterfaceEntry> ImplementationRegistry::PersistentInterfaces(ClassID cls) const {
    std::vector<InterfaceEntry> result;
    auto c = classes_.find(cls);
    if (c == classes_.end()) return result;
    for (const auto& [iid, impl] : c->second) {
        const ImplementationNode* node = FindNode(impl);
        // An implementation without readWrite has no persistent data and is left out.
        if (node && node->readWrite) result.push_back({iid, impl});
    }
    // Sorting by implementation ID makes the result independent of the map's own order.
    std::sort(result.begin(), result.end(),
              [](const InterfaceEntry& a, const InterfaceEntry& b) { return a.impl < b.impl; });
    return result;
}

std::vector<ClassID> ImplementationRegistry::ClassesWith(PMIID iid) const {
    std::vector<ClassID> result;
    for (const auto& [cls, interfaces] : classes_)
        if (interfaces.count(iid)) result.push_back(cls);
    return result;
}

void ImplementationRegistry::AddInterface(ClassID cls, PMIID iid, ImplementationID impl) {
    classes_[cls][iid] = impl;
}

void ImplementationRegistry::RemoveInterface(ClassID cls, PMIID iid) {
    auto c = classes_.find(cls);
    // The class itself stays known, even when its last interface goes.
    if (c != classes_.end()) c->second.erase(iid);
}
