#pragma once
// What the object model needs of the running host, handed to it instead of a global: the registry
// of implementations and classes, and the journal. The host owns both and outlives every boss and
// database made with its context.

class ImplementationRegistry;
class Journal;

struct HostContext {
    ImplementationRegistry& registry;
    Journal& journal;
};
