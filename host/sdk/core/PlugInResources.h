#pragma once
// What a library's resources tell the host, written as C++ tables: the classes (bosses) it defines
// with their interfaces, the interfaces it adds to classes of others, its string table, its error
// strings, its views (dialogs and palette panels), its scripting table, its actions, and the jobs and
// flow steps it adds to the host program.

#include "ActionTable.h"
#include "HostJobs.h"
#include "HostTypes.h"
#include "ScriptingTable.h"
#include "ViewResources.h"

#include <vector>

struct InterfaceEntry {
    PMIID iid;
    ImplementationID impl;
};

// A class answers its own interfaces and, for any other, those of its parent (and so on up).
struct ClassDefinition {
    ClassID id;
    std::vector<InterfaceEntry> interfaces;
    ClassID parent{};
};

// Interfaces added to a class defined elsewhere.
struct AddInDefinition {
    ClassID id;
    std::vector<InterfaceEntry> interfaces;
};

// A key and its text (UTF-8).
struct StringTableEntry {
    const char* key;
    const char* text;
};

// Maps error codes of the library to string keys; the library's error string service names the
// resource by its number.
struct ErrorStringTable {
    int32_t resourceID;
    std::vector<std::pair<ErrorCode, const char*>> entries;
};

struct PlugInResources {
    std::vector<ClassDefinition> classes;
    std::vector<AddInDefinition> addIns;
    std::vector<StringTableEntry> strings;
    std::vector<ErrorStringTable> errorStrings;
    std::vector<ViewResource> views{};
    std::vector<ScriptElement> scripting{};
    std::vector<ActionDefinition> actions{};
    // Jobs and UI-flow steps the plug-in adds to the host program (HostJobs.h).
    std::vector<HostJobDefinition> jobs{};
    std::vector<HostFlowStepDefinition> flowSteps{};
    // What the plug-in's log took so far, for the account that ends every job; null when it keeps none.
    HostLogTally (*logTally)() = nullptr;
};
