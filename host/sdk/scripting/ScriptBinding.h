#pragma once
// What the engine's bindings share (inside the host only; duktape stays out of every other header):
// the state of a run, text as UTF-16 code units, host objects by reference, and errors.

#include "HostTypes.h"
#include "RunScriptParams.h"
#include "duktape.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

class IScript;
class ScriptManager;

// The state of one run: the heap's user data.
struct ScriptRun {
    struct Block;  // an allocation of the heap, linked so that a broken heap can be freed whole

    ScriptRun(ScriptManager& manager, const RunScriptParams& params) : manager(manager), params(params) {}
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;
    void Write(const std::string& utf8) const;
    // Frees every allocation still held (after a fatal error, when the heap cannot free itself).
    void FreeAll();

    ScriptManager& manager;
    const RunScriptParams& params;
    bool hasDeadline = false;
    std::chrono::steady_clock::time_point deadline;
    bool timedOut = false;
    // True once the deadline passed, checked on the clock (also from native work: allocations,
    // regular expressions); the first time it also makes the executor stop at its next instruction.
    bool DeadlinePassed();
    duk_context* ctx = nullptr;  // the run's heap, once made
    size_t memoryLimit = 0;
    size_t memoryUsed = 0;
    bool overLimit = false;
    Block* blocks = nullptr;
    // Files the script opened, by handle number; closed when the run ends.
    std::map<int32_t, std::FILE*> files;
    int32_t nextFile = 1;
};

ScriptRun& RunOf(duk_context* ctx);

// Text as UTF-16 code units, exactly: lone surrogates and non-BMP characters (as pairs) included.
void PushText(duk_context* ctx, const std::u16string& text);
std::u16string GetText(duk_context* ctx, duk_idx_t index);
// The value converted as String() does.
std::u16string ToText(duk_context* ctx, duk_idx_t index);

// A host object as scripts hold it: a persistent object by database serial number and UID, or the
// one object of a class (the application, a preference object) with serial 0.
struct ObjectRef {
    uint32_t serial = 0;
    UID uid = kInvalidUID;
    ClassID cls;
};
void PushObject(duk_context* ctx, const ObjectRef& ref);
void PushScriptObject(duk_context* ctx, IScript* script);
// The host object at the index; throws a TypeError for another value and an Error "object no
// longer exists" when its document was closed or the object deleted.
ObjectRef GetObject(duk_context* ctx, duk_idx_t index);
ObjectRef ThisObject(duk_context* ctx);
IDataBase* DataBaseOf(const ObjectRef& ref);
// The object's IScript, counted; null when it has none.
IScript* QueryScript(duk_context* ctx, const ObjectRef& ref);

// Throws an Error with the text (its property "number" the code when not 0), naming the line of
// the script that called the host.
[[noreturn]] void ThrowError(duk_context* ctx, const std::u16string& message, ErrorCode code = 0);
[[noreturn]] void ThrowError(duk_context* ctx, const char* message);

// Members of the object at objIndex.
void AddMethod(duk_context* ctx, duk_idx_t objIndex, const char* name, duk_c_function function, duk_idx_t nargs);
void AddAccessor(duk_context* ctx, duk_idx_t objIndex, const char* name, duk_c_function getter, duk_c_function setter);

// The host's own members of objects of the class (documents, pages, sections, the application) on
// the prototype at the top of the stack, and the host's globals (app, $, alert, File, SaveOptions).
void AddHostMembers(duk_context* ctx, ClassID cls);
void InstallHostGlobals(duk_context* ctx);
