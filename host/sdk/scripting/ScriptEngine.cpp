// The engine of one run: duktape's heap with the host's allocator (memory cap), deadline check and
// fatal handler; host objects and the providers' methods and properties; the run and its report.
#include "ScriptEngine.h"

#include "DuktapeFatal.h"
#include "HostLog.h"
#include "HostText.h"
#include "IScript.h"
#include "IScriptProvider.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptBinding.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Lists nested deeper than this are refused (a script's array may contain itself).
constexpr int kMaxListDepth = 32;

// Hidden properties: of host objects, and of the functions that serve a table entry.
#define HIDDEN_SERIAL DUK_HIDDEN_SYMBOL("serial")
#define HIDDEN_UID DUK_HIDDEN_SYMBOL("uid")
// On an object, this is the class that picks its prototype, and the mark by which toScriptData and
// GetObject tell a host object from a plain one. On a function, it is the class of its table
// entry.
#define HIDDEN_CLASS DUK_HIDDEN_SYMBOL("class")
#define HIDDEN_ID DUK_HIDDEN_SYMBOL("id")
#define HIDDEN_PROTOTYPES DUK_HIDDEN_SYMBOL("prototypes")

}  // namespace

// ---- allocation with a cap ------------------------------------------------------------------------

struct ScriptRun::Block {
    Block* prev;
    Block* next;
    // Bytes duktape asked for, without this header; memoryUsed counts the same, so headers do not
    // weigh on the limit.
    size_t size;
    size_t padding;  // keeps the data 16-byte aligned
};

namespace {

using Block = ScriptRun::Block;

// Puts the block at the head of the list. FreeAll walks this list, so a block must stay on it from
// its allocation to its release.
void link(ScriptRun& run, Block* block) {
    block->prev = nullptr;
    block->next = run.blocks;
    if (run.blocks) run.blocks->prev = block;
    run.blocks = block;
}

void unlink(ScriptRun& run, Block* block) {
    if (block->prev) block->prev->next = block->next;
    else run.blocks = block->next;
    if (block->next) block->next->prev = block->prev;
}

// Tests only and reserves nothing: the caller changes memoryUsed once it holds the memory. With a
// limit of 1000 and 900 in use, 100 more fits and 101 is refused. A refusal sets overLimit, from
// which describe adds a note to the error.
bool fits(ScriptRun& run, size_t more) {
    if (run.memoryUsed + more <= run.memoryLimit) return true;
    run.overLimit = true;
    return false;
}

void* allocate(void* udata, duk_size_t size) {
    auto& run = *static_cast<ScriptRun*>(udata);
    // Past the deadline nothing more is allocated: native work (string building, arrays) fails
    // at once, and the executor stops at its next instruction.
    if (size == 0 || run.DeadlinePassed() || !fits(run, size)) return nullptr;
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) return nullptr;
    block->size = size;
    link(run, block);
    run.memoryUsed += size;
    return block + 1;
}

void release(void* udata, void* data) {
    if (!data) return;
    auto& run = *static_cast<ScriptRun*>(udata);
    Block* block = static_cast<Block*>(data) - 1;
    unlink(run, block);
    run.memoryUsed -= block->size;
    std::free(block);
}

// Null data allocates and size 0 frees, as duktape expects. Only growth is checked against the
// deadline and the limit, and only by the difference: going from 100 to 160 bytes asks for 60. On
// failure the old block stays valid, linked and counted.
void* reallocate(void* udata, void* data, duk_size_t size) {
    if (!data) return allocate(udata, size);
    if (size == 0) {
        release(udata, data);
        return nullptr;
    }
    auto& run = *static_cast<ScriptRun*>(udata);
    Block* block = static_cast<Block*>(data) - 1;
    if (size > block->size && (run.DeadlinePassed() || !fits(run, size - block->size))) return nullptr;
    // The neighbours point at this address, which realloc may change, so the block leaves the list
    // first and joins it again at whichever address holds it afterwards.
    unlink(run, block);
    auto* moved = static_cast<Block*>(std::realloc(block, sizeof(Block) + size));
    if (!moved) {
        link(run, block);
        return nullptr;
    }
    // realloc carried the header along, so moved->size is still the old size here and must be read
    // before the next line overwrites it.
    run.memoryUsed = run.memoryUsed - moved->size + size;
    moved->size = size;
    link(run, moved);
    return moved + 1;
}

// Duktape requires that a fatal handler never return. The throw leaves the engine and lands in the
// catch of ScriptEngine::Run, which then gives up the heap.
void fatal(void* udata, const char* message) {
    HostLog(0, "the script engine failed: %s\n", message ? message : "(no message)");
    ThrowDuktapeFatal(message ? message : "fatal engine error");
}

}  // namespace

duk_bool_t VornScriptDeadlinePassed(void* udata) { return static_cast<ScriptRun*>(udata)->DeadlinePassed(); }

bool ScriptRun::DeadlinePassed() {
    // Once passed, it stays passed: duktape unwinds every catch point until the run is left.
    if (hasDeadline && !timedOut && std::chrono::steady_clock::now() >= deadline) {
        timedOut = true;
        // ctx is still null while duk_create_heap allocates, since Run stores it only after that
        // call returns.
        if (ctx) InterruptScriptSoon(ctx);
    }
    return timedOut;
}

// Closes what the script left open. A file closed earlier must have left the map, or it would be
// closed twice.
ScriptRun::~ScriptRun() {
    for (auto& [handle, file] : files) std::fclose(file);
}

void ScriptRun::Write(const std::string& utf8) const {
    if (params.output)
        params.output(utf8);
    else
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// Takes the memory back without the engine, so no finalizer runs. Every pointer into the heap is
// dead afterwards, and duk_destroy_heap must not follow.
void ScriptRun::FreeAll() {
    while (blocks) {
        Block* next = blocks->next;
        std::free(blocks);
        blocks = next;
    }
    memoryUsed = 0;
}

// Run passes its ScriptRun as the allocator's user data, so a binding finds the state of its run
// from the context alone, without a global.
ScriptRun& RunOf(duk_context* ctx) {
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return *static_cast<ScriptRun*>(functions.udata);
}

// ---- text -----------------------------------------------------------------------------------------

// Each code unit on its own, as duktape keeps strings (surrogates as three-byte sequences).
void PushText(duk_context* ctx, const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size() * 3);
    for (char16_t unit : text) {
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (unit < 0x800) {
            bytes += char(0xC0 | (unit >> 6));
            bytes += char(0x80 | (unit & 0x3F));
        } else {
            // Three bytes are the most a unit takes: U+20AC becomes E2 82 AC. A pair is not
            // joined: D83D DE00 becomes ED A0 BD ED B8 80, so a lone surrogate needs no case of
            // its own.
            bytes += char(0xE0 | (unit >> 12));
            bytes += char(0x80 | ((unit >> 6) & 0x3F));
            bytes += char(0x80 | (unit & 0x3F));
        }
    }
    duk_push_lstring(ctx, bytes.data(), bytes.size());
}

// Answers empty text for a value that is no string, without converting it. A surrogate kept as
// three bytes comes out as that one unit, so text from PushText returns unchanged.
std::u16string GetText(duk_context* ctx, duk_idx_t index) {
    duk_size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(duk_get_lstring(ctx, index, &length));
    std::u16string text;
    if (!bytes) return text;
    text.reserve(length);
    for (size_t i = 0; i < length;) {
        unsigned char lead = bytes[i];
        size_t count = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        bool whole = count != 0 && i + count <= length;
        for (size_t k = 1; whole && k < count; ++k) whole = (bytes[i + k] & 0xC0) == 0x80;
        if (!whole) {  // not from duktape's own encoding; kept visible
            text += u'\xFFFD';
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead: for E2, with count 3, the mask is 0x0F and leaves 2.
        uint32_t value = count == 1 ? lead : lead & (0x7F >> count);
        for (size_t k = 1; k < count; ++k) value = (value << 6) | (bytes[i + k] & 0x3F);
        if (value >= 0x10000) {
            // Splits the character into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give D83D and whose lower ten, 0x200, give DE00.
            value -= 0x10000;
            text += char16_t(0xD800 + (value >> 10));
            text += char16_t(0xDC00 + (value & 0x3FF));
        } else {
            text += char16_t(value);
        }
        i += count;
    }
    return text;
}

std::u16string ToText(duk_context* ctx, duk_idx_t index) {
    // duk_to_string converts in place, so it works on a copy and the caller's value keeps its
    // type. It may run the script's own toString, which can throw.
    duk_dup(ctx, index);
    duk_to_string(ctx, -1);
    std::u16string text = GetText(ctx, -1);
    duk_pop(ctx);
    return text;
}

// ---- errors and members ---------------------------------------------------------------------------

namespace {

// Takes the value from the top of the stack. The index is made absolute first, since a relative
// one would mean another value once the name is pushed; the name then goes below the value, the
// order duk_def_prop expects.
void defineValue(duk_context* ctx, duk_idx_t objIndex, const char* name) {
    objIndex = duk_normalize_index(ctx, objIndex);
    duk_push_string(ctx, name);
    duk_insert(ctx, -2);
    duk_def_prop(ctx, objIndex, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
}

}  // namespace

void ThrowError(duk_context* ctx, const std::u16string& message, ErrorCode code) {
    duk_idx_t error = duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", "");
    PushText(ctx, message);
    defineValue(ctx, error, "message");
    if (code != kSuccess) {
        duk_push_number(ctx, code);
        defineValue(ctx, error, "number");
    }
    // The line of the script that called the host (the native itself has none).
    duk_inspect_callstack_entry(ctx, -2);
    if (duk_is_object(ctx, -1) && duk_get_prop_string(ctx, -1, "lineNumber")) {
        defineValue(ctx, error, "lineNumber");
        duk_pop(ctx);
    } else {
        duk_pop_2(ctx);
    }
    duk_throw(ctx);
    // The engine is compiled as C++ here, where its throw is not declared as one that never returns.
    __builtin_unreachable();
}

void ThrowError(duk_context* ctx, const char* message) {
    ThrowError(ctx, std::u16string(message, message + std::strlen(message)));
}

void AddMethod(duk_context* ctx, duk_idx_t objIndex, const char* name, duk_c_function function, duk_idx_t nargs) {
    objIndex = duk_normalize_index(ctx, objIndex);
    duk_push_c_function(ctx, function, nargs);
    duk_put_prop_string(ctx, objIndex, name);
}

void AddAccessor(duk_context* ctx, duk_idx_t objIndex, const char* name, duk_c_function getter, duk_c_function setter) {
    objIndex = duk_normalize_index(ctx, objIndex);
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, getter, 0);
    duk_push_c_function(ctx, setter, 1);
    duk_def_prop(ctx, objIndex, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_ENUMERABLE);
}

// ---- host objects ---------------------------------------------------------------------------------

namespace {

ScriptManager& managerOf(duk_context* ctx) { return RunOf(ctx).manager; }

// The request of one call into a provider.
class RequestData final : public IScriptRequestData {
public:
    enum Mode { kCall, kGet, kPut };
    explicit RequestData(Mode mode) : mode_(mode) {}
    void Set(ScriptID id, ScriptData data) { data_[id] = std::move(data); }
    bool HasData(ScriptID id) const override { return data_.count(id) != 0; }
    ErrorCode ExtractRequestData(ScriptID id, ScriptData& data) const override {
        auto found = data_.find(id);
        if (found == data_.end()) return kFailure;
        data = found->second;
        return kSuccess;
    }
    // The target is ignored, since a request serves one object. Values stay in order, and a
    // provider may append several under one ID, which serve turns into an array.
    ErrorCode AppendReturnData(IScript*, ScriptID id, const ScriptData& data) override {
        returns_.emplace_back(id, data);
        return kSuccess;
    }
    bool IsPropertyGet() const override { return mode_ == kGet; }
    bool IsPropertyPut() const override { return mode_ == kPut; }
    std::vector<ScriptData> ReturnsOf(ScriptID id) const {
        std::vector<ScriptData> found;
        for (const auto& [returned, data] : returns_)
            if (returned == id) found.push_back(data);
        return found;
    }

private:
    Mode mode_;
    std::map<ScriptID, ScriptData> data_;
    std::vector<std::pair<ScriptID, ScriptData>> returns_;
};

// Leaves the stack as it was. The outer array is depth 0 and its elements recurse with depth + 1,
// so 32 nested levels pass and the 33rd throws, which also ends an array that contains itself. A
// null element becomes an empty entry, so the others keep their positions.
ScriptData toScriptData(duk_context* ctx, duk_idx_t index, int depth) {
    index = duk_normalize_index(ctx, index);
    ScriptData data;
    switch (duk_get_type(ctx, index)) {
        case DUK_TYPE_STRING: data.SetWString(GetText(ctx, index)); break;
        case DUK_TYPE_NUMBER: data.SetReal(duk_get_number(ctx, index)); break;
        case DUK_TYPE_BOOLEAN: data.SetBoolean(duk_get_boolean(ctx, index) ? 1 : 0); break;
        case DUK_TYPE_OBJECT:
            if (duk_is_array(ctx, index)) {
                if (depth >= kMaxListDepth) ThrowError(ctx, "A list nests too deeply to pass to the host");
                ScriptList list;
                for (duk_size_t i = 0, n = duk_get_length(ctx, index); i < n; ++i) {
                    duk_get_prop_index(ctx, index, duk_uarridx_t(i));
                    list.push_back(toScriptData(ctx, -1, depth + 1));
                    duk_pop(ctx);
                }
                data.SetList(list);
            } else if (duk_has_prop_string(ctx, index, HIDDEN_CLASS)) {
                // GetObject throws when the object no longer exists, so a dead reference does not
                // reach a provider. SetObject takes its own count, and the InterfacePtr gives back
                // the one from QueryScript.
                InterfacePtr<IScript> script(QueryScript(ctx, GetObject(ctx, index)));
                data.SetObject(script.get());
            }
            break;
        default: break;  // anything else is of no script data type: the provider sees a wrong type
    }
    return data;
}

// Pushes exactly one value for each type. An object value that holds null arrives in the script as
// null, an empty value as undefined.
void pushScriptData(duk_context* ctx, const ScriptData& data) {
    switch (data.GetType()) {
        case ScriptData::kString: {
            std::u16string text;
            data.GetWString(text);
            PushText(ctx, text);
            break;
        }
        case ScriptData::kReal: {
            double value = 0;
            data.GetReal(value);
            duk_push_number(ctx, value);
            break;
        }
        case ScriptData::kBoolean: {
            bool16 value = 0;
            data.GetBoolean(value);
            duk_push_boolean(ctx, value != 0);
            break;
        }
        case ScriptData::kObject: {
            InterfacePtr<IScript> script(data.QueryObject());
            PushScriptObject(ctx, script.get());
            break;
        }
        case ScriptData::kList: {
            ScriptList list;
            data.GetList(list);
            duk_idx_t array = duk_push_array(ctx);
            for (size_t i = 0; i < list.size(); ++i) {
                pushScriptData(ctx, list[i]);
                duk_put_prop_index(ctx, array, duk_uarridx_t(i));
            }
            break;
        }
        case ScriptData::kEmpty: duk_push_undefined(ctx); break;
    }
}

// The table entry of the running function.
const ScriptElement& currentElement(duk_context* ctx) {
    // The same native serves many table entries, so the entry is found from the function object:
    // its class and ID are looked up on each call, and the heap keeps no pointer to an entry.
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, HIDDEN_CLASS);
    duk_get_prop_string(ctx, -2, HIDDEN_ID);
    ClassID cls(duk_get_uint(ctx, -2));
    ScriptID id = duk_get_uint(ctx, -1);
    duk_pop_3(ctx);
    const ScriptElement* element = managerOf(ctx).FindElement(cls, id);
    if (!element) ThrowError(ctx, "The host's scripting table no longer has this member");
    return *element;
}

// Calls the entry's provider with the request for this object, and answers its return data.
duk_ret_t serve(duk_context* ctx, const ScriptElement& element, RequestData& request) {
    ObjectRef target = ThisObject(ctx);
    InterfacePtr<IScript> script(QueryScript(ctx, target));
    IScriptProvider* provider = managerOf(ctx).Provider(element.provider);
    if (!script || !provider) ThrowError(ctx, u"The object cannot be reached from scripts", kScriptElementNotServedError);
    ErrorCode code = element.kind == ScriptElement::kMethod ? provider->HandleMethod(element.id, &request, script.get())
                                                            : provider->AccessProperty(element.id, &request, script.get());
    if (code != kSuccess) ThrowError(ctx, managerOf(ctx).ErrorText(code), code);
    // Only data under the entry's own ID counts. No value, or a result type of kNone, gives
    // undefined; one value is pushed as it is, and three become an array of three. A single value
    // that is a list also arrives as an array.
    std::vector<ScriptData> returned = request.ReturnsOf(element.id);
    if (returned.empty() || element.result == ScriptType::kNone) return 0;
    if (returned.size() == 1) {
        pushScriptData(ctx, returned.front());
    } else {
        ScriptData list;
        list.SetList(returned);
        pushScriptData(ctx, list);
    }
    return 1;
}

duk_ret_t callMethod(duk_context* ctx) {
    const ScriptElement& element = currentElement(ctx);
    RequestData request(RequestData::kCall);
    // Arguments match parameters by position. Both undefined and null count as not given, so for
    // (null, 5) only the second parameter is set and HasData answers false for the first.
    // Arguments beyond the table's parameters are dropped.
    duk_idx_t given = duk_get_top(ctx);
    for (size_t i = 0; i < element.parameters.size() && duk_idx_t(i) < given; ++i)
        if (!duk_is_undefined(ctx, duk_idx_t(i)) && !duk_is_null(ctx, duk_idx_t(i)))
            request.Set(element.parameters[i].id, toScriptData(ctx, duk_idx_t(i), 0));
    return serve(ctx, element, request);
}

duk_ret_t getProperty(duk_context* ctx) {
    const ScriptElement& element = currentElement(ctx);
    RequestData request(RequestData::kGet);
    return serve(ctx, element, request);
}

duk_ret_t setProperty(duk_context* ctx) {
    const ScriptElement& element = currentElement(ctx);
    // Read-only entries get a setter too, so that an assignment throws here, before the provider
    // is called; without a setter, non-strict code would ignore it silently.
    if (element.kind == ScriptElement::kReadOnlyProperty)
        ThrowError(ctx, managerOf(ctx).ErrorText(kScriptReadOnlyPropertyError), kScriptReadOnlyPropertyError);
    RequestData request(RequestData::kPut);
    // Unlike in callMethod, null counts as given: it arrives as an empty value under the
    // property's ID, while undefined leaves the request without data.
    if (!duk_is_undefined(ctx, 0)) request.Set(element.id, toScriptData(ctx, 0, 0));
    serve(ctx, element, request);
    // Drops whatever serve pushed, since a setter's answer is not used.
    return 0;
}

// A function that serves the entry: it carries the entry's class and ID.
void pushElementFunction(duk_context* ctx, const ScriptElement& element, duk_c_function function, duk_idx_t nargs) {
    duk_push_c_function(ctx, function, nargs);
    duk_push_uint(ctx, element.objectClass.Get());
    duk_put_prop_string(ctx, -2, HIDDEN_CLASS);
    duk_push_uint(ctx, element.id);
    duk_put_prop_string(ctx, -2, HIDDEN_ID);
}

// The prototype of the class's objects, built once per run: the host's own members, then the
// scripting tables' entries (a later entry of the same name replaces an earlier one).
void pushPrototype(duk_context* ctx, ClassID cls) {
    // The stash belongs to the heap, so the cache ends with the run. Both ways out leave just the
    // prototype on the stack, with the stash and the cache removed from beneath it.
    duk_push_global_stash(ctx);
    if (!duk_get_prop_string(ctx, -1, HIDDEN_PROTOTYPES)) {
        duk_pop(ctx);
        duk_push_object(ctx);
        duk_dup_top(ctx);
        duk_put_prop_string(ctx, -3, HIDDEN_PROTOTYPES);
    }
    std::string key = std::to_string(cls.Get());
    if (duk_get_prop_string(ctx, -1, key.c_str())) {
        duk_remove(ctx, -2);
        duk_remove(ctx, -2);
        return;
    }
    duk_pop(ctx);
    duk_idx_t prototype = duk_push_object(ctx);
    AddHostMembers(ctx, cls);
    for (const ScriptElement* element : managerOf(ctx).ElementsOf(cls)) {
        if (element->kind == ScriptElement::kMethod) {
            pushElementFunction(ctx, *element, callMethod, DUK_VARARGS);
            duk_put_prop_string(ctx, prototype, element->name);
            continue;
        }
        duk_push_string(ctx, element->name);
        pushElementFunction(ctx, *element, getProperty, 0);
        pushElementFunction(ctx, *element, setProperty, 1);
        duk_def_prop(ctx, prototype,
                     DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_ENUMERABLE |
                         DUK_DEFPROP_SET_CONFIGURABLE | DUK_DEFPROP_FORCE);
    }
    // Stored only once complete, so an error while it is built leaves no half-filled prototype in
    // the cache.
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, key.c_str());
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
}

}  // namespace

// Makes a new script object each time, so two pushes of the same host object are not equal under
// ===. It carries only numbers, no pointer and no count, and so does not keep the host object
// alive.
void PushObject(duk_context* ctx, const ObjectRef& ref) {
    duk_idx_t object = duk_push_object(ctx);
    duk_push_uint(ctx, ref.serial);
    duk_put_prop_string(ctx, object, HIDDEN_SERIAL);
    duk_push_uint(ctx, ref.uid);
    duk_put_prop_string(ctx, object, HIDDEN_UID);
    duk_push_uint(ctx, ref.cls.Get());
    duk_put_prop_string(ctx, object, HIDDEN_CLASS);
    pushPrototype(ctx, ref.cls);
    duk_set_prototype(ctx, object);
}

void PushScriptObject(duk_context* ctx, IScript* script) {
    if (!script) {
        duk_push_null(ctx);
        return;
    }
    // An object without a database gets serial 0, and QueryScript later finds it by its class
    // alone.
    IDataBase* db = GetDataBase(script);
    PushObject(ctx, {db ? db->GetSerial() : 0, db ? GetUID(script) : kInvalidUID, script->GetScriptClass()});
}

ObjectRef GetObject(duk_context* ctx, duk_idx_t index) {
    index = duk_normalize_index(ctx, index);
    if (!duk_is_object(ctx, index) || !duk_get_prop_string(ctx, index, HIDDEN_CLASS)) {
        duk_pop(ctx);
        ThrowError(ctx, "The value is no host object");
    }
    duk_get_prop_string(ctx, index, HIDDEN_SERIAL);
    duk_get_prop_string(ctx, index, HIDDEN_UID);
    ObjectRef ref{duk_get_uint(ctx, -2), duk_get_uint(ctx, -1), ClassID(duk_get_uint(ctx, -3))};
    duk_pop_3(ctx);
    // Checked on each use, since the document may have closed between two statements of the
    // script. Serial 0 has no database to check.
    if (ref.serial != 0 && !DataBaseOf(ref)) ThrowError(ctx, "object no longer exists");
    return ref;
}

ObjectRef ThisObject(duk_context* ctx) {
    duk_push_this(ctx);
    ObjectRef ref = GetObject(ctx, -1);
    duk_pop(ctx);
    return ref;
}

IDataBase* DataBaseOf(const ObjectRef& ref) {
    IDataBase* db = IDataBase::FromSerial(ref.serial);
    return db && db->IsValidUID(ref.uid) ? db : nullptr;
}

IScript* QueryScript(duk_context* ctx, const ObjectRef& ref) {
    if (ref.serial != 0) return InterfacePtr<IScript>(DataBaseOf(ref), ref.uid, IID_ISCRIPT).forget();
    ScriptManager& manager = managerOf(ctx);
    return ref.cls == kApplicationScriptClass ? manager.QueryApplicationObject() : manager.QueryPreferenceObject(ref.cls);
}

// ---- the run --------------------------------------------------------------------------------------

namespace {

struct Program {
    const ScriptSource& source;
    std::string& bytecode;
    bool hasValue = false;  // the completion value was not undefined
};

// Runs inside duk_safe_call, so a script error in the setup, the compilation, the run or the
// conversion of the answer reaches Run as one failure. Bytecode that is not empty is used without
// a look at source.text, so the caller must empty it when the text changes.
duk_ret_t runProgram(duk_context* ctx, void* udata) {
    Program& program = *static_cast<Program*>(udata);
    const ScriptSource& source = program.source;
    InstallHostGlobals(ctx);
    if (program.bytecode.empty()) {
        duk_push_string(ctx, source.OriginOf(1).file.c_str());
        duk_compile_lstring_filename(ctx, DUK_COMPILE_EVAL, source.text.data(), source.text.size());
        // duk_dump_function replaces the function with a buffer, so a copy is dumped and the
        // original stays to be called. The dump is stored before the call: a script that throws
        // while running need not be compiled again, while a syntax error leaves the string empty.
        duk_dup(ctx, -1);
        duk_dump_function(ctx);
        duk_size_t size = 0;
        const void* dumped = duk_get_buffer_data(ctx, -1, &size);
        program.bytecode.assign(static_cast<const char*>(dumped), size);
        duk_pop(ctx);
    } else {
        // Only the host's own dump of this file is ever loaded.
        void* buffer = duk_push_fixed_buffer(ctx, program.bytecode.size());
        std::memcpy(buffer, program.bytecode.data(), program.bytecode.size());
        duk_load_function(ctx);
    }
    duk_call(ctx, 0);
    // Must come before the conversion, which turns undefined into text. A toString that throws
    // there makes the whole run fail.
    program.hasValue = !duk_is_undefined(ctx, -1);
    duk_to_string(ctx, -1);
    return 1;
}

struct Described {
    std::u16string text;
    int line = 0;
};

// The uncaught value: "Name: message" of an error with its line, else the value as text.
duk_ret_t describeError(duk_context* ctx, void* udata) {
    auto& described = *static_cast<Described*>(udata);
    // A script may throw any value: after throw "stop" the line stays 0 and describe names only
    // the main file. The script can also overwrite lineNumber, hence the test for a number.
    if (duk_is_error(ctx, -1)) {
        duk_get_prop_string(ctx, -1, "lineNumber");
        described.line = duk_is_number(ctx, -1) ? duk_get_int(ctx, -1) : 0;
        duk_pop(ctx);
    }
    described.text = ToText(ctx, -1);
    return 0;
}

// Needs the uncaught value on top of the stack. A passed deadline is reported first, without
// touching that value, since DeadlinePassed stays true and would stop further work in the engine.
// The format writes half a second as 0.5 and thirty as 30.
std::string describe(duk_context* ctx, const ScriptSource& source, const ScriptRun& run, double timeoutSeconds) {
    const std::string& main = source.OriginOf(1).file;
    if (run.timedOut) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", timeoutSeconds);
        return main + ": the script ran past its deadline of " + seconds + " s and was stopped";
    }
    Described described;
    // Protected because reading the line or converting the value may run script code that throws
    // again, and no other catch point is left here.
    if (duk_safe_call(ctx, describeError, &described, 1, 1) != DUK_EXEC_SUCCESS)
        described.text = u"an error that cannot be described";
    std::string text = HostText::ToUTF8(described.text);
    if (run.overLimit) text += " (the script reached its memory limit of " + std::to_string(run.memoryLimit) + " bytes)";
    if (described.line <= 0) return main + ": " + text;
    // A syntax error's message ends with the line of the preprocessed text; the origin says it right.
    size_t at = text.rfind(" (line ");
    if (at != std::string::npos && text.back() == ')' &&
        text.find_first_not_of("0123456789", at + 7) == text.size() - 1)
        text.erase(at);
    const ScriptSource::Origin& origin = source.OriginOf(described.line);
    return origin.file + ", line " + std::to_string(origin.line) + ": " + text;
}

}  // namespace

// Makes a new heap for each call, so globals do not pass from one run to the next; only the
// bytecode does. The deadline and the memory limit must be set before duk_create_heap, which
// already calls allocate: with a limit still at 0, its first request would be refused.
ScriptResult ScriptEngine::Run(const ScriptSource& source, std::string& bytecode) {
    ScriptResult result;
    ScriptRun run(manager_, params_);
    if (timeoutSeconds_ > 0) {
        run.hasDeadline = true;
        run.deadline = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeoutSeconds_));
    }
    run.memoryLimit = manager_.MemoryLimit();
    duk_context* ctx = duk_create_heap(allocate, reallocate, release, &run, fatal);
    run.ctx = ctx;
    if (!ctx) {
        result.error = source.OriginOf(1).file + ": the script engine cannot start";
        run.FreeAll();
        return result;
    }
    bool broken = false;
    try {
        Program program{source, bytecode};
        if (duk_safe_call(ctx, runProgram, &program, 0, 1) == DUK_EXEC_SUCCESS) {
            result.succeeded = true;
            result.hasValue = program.hasValue;
            result.value = GetText(ctx, -1);
        } else {
            result.error = describe(ctx, source, run, timeoutSeconds_);
            result.timedOut = run.timedOut;
        }
    } catch (const std::runtime_error& failure) {  // duktape's fatal exception
        broken = true;
        result.succeeded = false;
        result.error = source.OriginOf(1).file + ": the script engine failed: " + failure.what();
    }
    // After a fatal error duktape cannot be relied on to walk its own heap, so the blocks are
    // freed from the host's list. Otherwise duk_destroy_heap hands them back through release,
    // which still needs run.
    if (broken)
        run.FreeAll();
    else
        duk_destroy_heap(ctx);
    return result;
}
