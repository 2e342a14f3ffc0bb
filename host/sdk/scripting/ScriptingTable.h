#pragma once
// What a library's scripting resources tell the host, written as a C++ table: the methods and
// properties it adds to script classes, each with its JavaScript name, its script ID, its
// parameters in call order and its result, and the provider class that serves it. Entries are
// keyed by class and ID together: one ID may mean different things on different classes. An entry
// of a class applies to its subclasses too.

#include "ScriptData.h"

#include <vector>

// The host's script data types, as a table declares them; the values cross unconverted, and the
// provider checks what it reads.
enum class ScriptType { kNone, kString, kReal, kInt32, kBoolean, kObject, kList };

struct ScriptParameter {
    ScriptID id;
    const char* name;
    ScriptType type;
};

struct ScriptElement {
    enum Kind { kMethod, kProperty, kReadOnlyProperty };
    ClassID objectClass;
    ScriptID id;
    Kind kind;
    const char* name;  // JavaScript name
    std::vector<ScriptParameter> parameters;
    ScriptType result;
    ClassID provider;  // the class whose IScriptProvider serves the entry
};
