#pragma once
// Static registration of implementations. Every implementation class has one node, linked into its
// library's list by a static initialiser before the host calls the library; the host walks the
// list (GetPlugIn() hands it over) and creates the objects inside bosses from it.

#include "HostTypes.h"

#include <cstddef>

class Boss;
class IPMUnknown;
class IPMStream;

struct ImplementationNode {
    ImplementationID id;
    IPMUnknown* (*create)(Boss* boss);
    void (*destroy)(IPMUnknown* object);
    size_t (*size)();
    // Only for persistent implementations: streams the object's persistent data.
    void (*readWrite)(IPMUnknown* object, IPMStream* stream, ImplementationID id);
    const char* name;
    ImplementationNode* next;
};

// The head of this library's list. Hidden visibility keeps one list per library, so that the host's
// own implementations and each plug-in's stay apart.
__attribute__((visibility("hidden"))) inline ImplementationNode*& PlugInRegistrationList() {
    static ImplementationNode* head = nullptr;
    return head;
}

struct ImplementationRegistrar {
    explicit ImplementationRegistrar(ImplementationNode& node) {
        node.next = PlugInRegistrationList();
        PlugInRegistrationList() = &node;
    }
};

#define VORN_IMPL_NODE_(cls, implID, rw)                                                              \
    static ImplementationNode cls##_implNode{                                                        \
        implID, [](Boss* boss) -> IPMUnknown* { return static_cast<IPMUnknown*>(new cls(boss)); },  \
        [](IPMUnknown* object) { delete static_cast<cls*>(object); }, []() -> size_t { return sizeof(cls); }, \
        rw, #cls, nullptr};                                                                          \
    static ImplementationRegistrar cls##_implRegistrar(cls##_implNode)

#define CREATE_PMINTERFACE(cls, implID) VORN_IMPL_NODE_(cls, implID, nullptr)
#define CREATE_PERSIST_PMINTERFACE(cls, implID)                                                       \
    VORN_IMPL_NODE_(cls, implID, [](IPMUnknown* object, IPMStream* stream, ImplementationID id) {    \
        static_cast<cls*>(object)->ReadWrite(stream, id);                                            \
    })
