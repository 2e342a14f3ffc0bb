#pragma once
// What the object model needs of the running host, handed to it instead of a global: the registry
// of implementations and classes, the journal, and the application for everything else it runs
// (documents, commands, notifications). The host owns all three and outlives every boss and
// database made with its context, so code that holds one reaches the host through it.

class HostApp;
class ImplementationRegistry;
class Journal;

struct HostContext {
    ImplementationRegistry& registry;
    Journal& journal;
    HostApp& app;
};
