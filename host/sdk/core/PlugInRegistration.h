#pragma once
// Static registration of implementations. Every implementation class has one node, linked into its
// library's list by a static initialiser before the host calls the library; the host walks the
// list (GetPlugIn() hands it over) and creates the objects inside bosses from it.

#include "HostTypes.h"

#include <cstddef>

class Boss;
class IPMUnknown;
class IPMStream;
class PropertySet;

struct ImplementationNode {
    ImplementationID id;
    IPMUnknown* (*create)(Boss* boss);
    void (*destroy)(IPMUnknown* object);
    size_t (*size)();
    // Only for persistent implementations: streams the object's persistent data.
    void (*readWrite)(IPMUnknown* object, IPMStream* stream, ImplementationID id);
    // Only for the stand-in's own persistent implementations: their named properties (PropertySet.h),
    // which the document file stores by name. readWrite then streams the same properties in order.
    void (*properties)(IPMUnknown* object, PropertySet& properties);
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

#define VORN_IMPL_NODE_(cls, implID, rw, props)                                                       \
    static ImplementationNode cls##_implNode{                                                        \
        implID, [](Boss* boss) -> IPMUnknown* { return static_cast<IPMUnknown*>(new cls(boss)); },  \
        [](IPMUnknown* object) { delete static_cast<cls*>(object); }, []() -> size_t { return sizeof(cls); }, \
        rw, props, #cls, nullptr};                                                                   \
    static ImplementationRegistrar cls##_implRegistrar(cls##_implNode)

#define CREATE_PMINTERFACE(cls, implID) VORN_IMPL_NODE_(cls, implID, nullptr, nullptr)
// A persistent implementation that streams its data in ReadWrite(IPMStream*, ImplementationID).
#define CREATE_PERSIST_PMINTERFACE(cls, implID)                                                       \
    VORN_IMPL_NODE_(                                                                                 \
        cls, implID,                                                                                 \
        [](IPMUnknown* object, IPMStream* stream, ImplementationID id) {                             \
            static_cast<cls*>(object)->ReadWrite(stream, id);                                        \
        },                                                                                           \
        nullptr)
// A persistent implementation of the stand-in that declares named properties in
// Properties(PropertySet&); include PropertySet.h.
#define CREATE_HOST_PERSIST_PMINTERFACE(cls, implID)                                                  \
    VORN_IMPL_NODE_(                                                                                 \
        cls, implID,                                                                                 \
        [](IPMUnknown* object, IPMStream* stream, ImplementationID) {                                \
            PropertySet properties(stream);                                                          \
            static_cast<cls*>(object)->Properties(properties);                                       \
        },                                                                                           \
        [](IPMUnknown* object, PropertySet& properties) { static_cast<cls*>(object)->Properties(properties); })
