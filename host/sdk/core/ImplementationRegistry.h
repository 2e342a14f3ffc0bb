#pragma once
// What the host knows of implementations and classes: implementation ID -> its registration node
// (and the library that registered it), class ID -> (interface ID -> implementation ID) and its
// parent class. A class inherits every interface of its ancestors that it does not define itself,
// also those added to an ancestor later (a plug-in adding an interface to the base page-item class
// adds it to every page-item kind). Filled from the registration lists and resource tables of the
// host itself and of each plug-in.

#include "HostTypes.h"
#include "PlugInRegistration.h"
#include "PlugInResources.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class ImplementationRegistry {
public:
    // Adds every node of a list; a second node with an ID already known is refused (logged).
    void AddImplementations(const ImplementationNode* head, PluginID owner);
    void AddResources(const PlugInResources& resources);

    const ImplementationNode* FindNode(ImplementationID id) const;
    // The library that registered the implementation; the host's own are PluginID 0.
    PluginID OwnerOf(ImplementationID id) const;
    std::vector<ImplementationID> Implementations(PluginID owner) const;

    bool HasClass(ClassID cls) const { return classes_.count(cls) != 0; }
    // The class itself or one of its ancestors is base.
    bool IsA(ClassID cls, ClassID base) const;
    // kInvalidImpl when neither the class nor an ancestor has such interface (or a test removed it).
    ImplementationID FindImplementation(ClassID cls, PMIID iid) const;
    // Interfaces of the class whose implementation is persistent, ordered by implementation ID.
    const std::vector<InterfaceEntry>& PersistentInterfaces(ClassID cls) const;
    // Classes that have the interface, in class order.
    std::vector<ClassID> ClassesWith(PMIID iid) const;

    // Adds or removes one interface of a class at run time (server edition, test hooks); a removed
    // interface is not inherited either.
    void AddInterface(ClassID cls, PMIID iid, ImplementationID impl);
    void RemoveInterface(ClassID cls, PMIID iid);
    // Counts the changes of the tables: what was looked up in an earlier generation may be stale.
    uint64_t Generation() const { return generation_; }
    // The count itself, for a boss that compares it on every query without a call.
    const uint64_t& GenerationCounter() const { return generation_; }

    // Deeper class trees are taken as a cycle in the tables (logged).
    static constexpr int kMaxClassDepth = 32;

private:
    struct NodeInfo {
        const ImplementationNode* node;
        PluginID owner;
    };
    struct ClassInfo {
        ClassID parent;
        std::map<PMIID, ImplementationID> interfaces;  // kInvalidImpl: removed
    };
    // The class and its ancestors, nearest first.
    std::vector<const ClassInfo*> lineage(ClassID cls) const;
    ImplementationID resolve(ClassID cls, PMIID iid) const;
    // Any change of the class tables forgets what was resolved from them.
    void forgetResolved();
    // Hashed: every implementation made, copied or saved looks up its node.
    std::unordered_map<ImplementationID, NodeInfo> nodes_;
    std::map<ClassID, ClassInfo> classes_;
    // Every interface query walks the class tree; what it found is kept by (class, interface).
    mutable std::unordered_map<uint64_t, ImplementationID> resolved_;
    mutable std::unordered_map<ClassID, std::vector<InterfaceEntry>> persistent_;
    uint64_t generation_ = 0;
};
