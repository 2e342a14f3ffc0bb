// The host's scripting: tables, providers, preference objects, settings and the runs.
#include "ScriptManager.h"

#include "CAlert.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostLog.h"
#include "HostText.h"
#include "IScript.h"
#include "IScriptProvider.h"
#include "InterfacePtr.h"
#include "JobDeadline.h"
#include "ScriptEngine.h"
#include "ScriptObjects.h"
#include "ScriptPreprocessor.h"
#include "dtpSaveAndRestore.h"

#include <algorithm>
#include <utility>

namespace {

// Looks up script elements in the tables, makes provider and preference objects on first use, and
// runs scripts. RunFile and RunText each hand Run a function that makes the script, and Run calls
// it only once the deadline and nesting checks have passed. Nested runs share depth_, deadline_
// and output_, which hold the innermost run's values and go back to the enclosing run's when it
// ends. The two object maps own one reference per object until ReleaseObjects gives them up.
void releaseAll(std::map<ClassID, IPMUnknown*>& objects) {
    for (auto& [cls, object] : objects)
        if (object) object->Release();
    objects.clear();
}

// Counts a run for as long as it lasts.
class CountedRun {
public:
    explicit CountedRun(int& depth) : depth_(depth) { ++depth_; }
    ~CountedRun() { --depth_; }
    CountedRun(const CountedRun&) = delete;
    CountedRun& operator=(const CountedRun&) = delete;

private:
    int& depth_;
};

}  // namespace

ScriptManager::~ScriptManager() { ReleaseObjects(); }

void ScriptManager::AddTable(const std::vector<ScriptElement>& table) {
    // ElementsOf and FindElement return pointers into this vector, and growing it can move the
    // entries, so pointers taken before a table is added must not be used afterwards.
    elements_.insert(elements_.end(), table.begin(), table.end());
}

std::vector<const ScriptElement*> ScriptManager::ElementsOf(ClassID cls) const {
    std::vector<const ScriptElement*> found;
    for (const ScriptElement& element : elements_)
        if (app_.Registry().IsA(cls, element.objectClass)) found.push_back(&element);
    return found;
}

// Matches the class exactly, whereas ElementsOf also accepts entries of ancestor classes. The
// first entry in table order wins.
const ScriptElement* ScriptManager::FindElement(ClassID objectClass, ScriptID id) const {
    for (const ScriptElement& element : elements_)
        if (element.objectClass == objectClass && element.id == id) return &element;
    return nullptr;
}

PMString ScriptManager::GetName(ScriptID id, ElementKind kind) const {
    for (const ScriptElement& element : elements_) {
        // An ID may stand for a method and for something else too, so entries are split into
        // methods and all the rest before the ID decides.
        bool isMethod = element.kind == ScriptElement::kMethod;
        if (element.id == id && isMethod == (kind == kMethodElement)) return PMString(element.name);
    }
    return PMString();
}

IScriptProvider* ScriptManager::Provider(ClassID providerClass) {
    auto found = providers_.find(providerClass);
    // Whatever Create returns is stored, so each class is tried once until ReleaseObjects empties
    // the map.
    if (found == providers_.end())
        found = providers_.emplace(providerClass, Boss::Create(app_.Context(), providerClass)).first;
    InterfacePtr<IScriptProvider> provider(found->second, IID_ISCRIPTPROVIDER);
    return provider.get();  // the boss keeps it
}

IScript* ScriptManager::QueryPreferenceObject(ClassID objectClass) {
    // A reference into the map, so the assignment below also stores the new object. The map keeps
    // the creation reference and AddRef gives the caller one of its own.
    IPMUnknown*& object = preferences_[objectClass];
    if (!object) object = CreatePreferenceObject(objectClass);
    object->AddRef();
    return static_cast<IScript*>(object);
}

IScript* ScriptManager::QueryApplicationObject() const {
    return InterfacePtr<IScript>(app_.ApplicationBoss(), IID_ISCRIPT).forget();
}

void ScriptManager::ReleaseObjects() {
    releaseAll(providers_);
    releaseAll(preferences_);
}

std::u16string ScriptManager::ErrorText(ErrorCode code) const {
    switch (code) {
        case kScriptElementNotServedError: return u"The object has no such method or property";
        case kScriptWrongParameterTypeError: return u"A parameter is not of the type the method takes";
        case kScriptReadOnlyPropertyError: return u"The property cannot be set";
        default: return ErrorUtils::PMGetErrorString(code).GetText();
    }
}

std::shared_ptr<ScriptManager::CompiledScript> ScriptManager::Compile(const std::string& path, std::string& error) {
    ScriptSource source;
    if (!ScriptPreprocessor::Process(path, source, error)) {
        // Drops the kept script, so a later successful read starts from a new one. A run still
        // using the old script holds its own shared pointer.
        compiled_.erase(path);
        return nullptr;
    }
    // A run under way keeps its own script while a nested run replaces the kept one.
    std::shared_ptr<CompiledScript>& kept = compiled_[path];
    if (!kept || kept->source.text != source.text || !(kept->source.origins == source.origins))
        kept = std::make_shared<CompiledScript>(CompiledScript{std::move(source), {}});
    return kept;
}

ScriptResult ScriptManager::RunFile(const std::string& path, const RunScriptParams& params) {
    return Run(path, params, [this, &path](std::string& error) { return Compile(path, error); });
}

ScriptResult ScriptManager::RunText(const std::string& name, const std::string& text, const RunScriptParams& params) {
    return Run(name, params, [&name, &text](std::string&) {
        auto script = std::make_shared<CompiledScript>();
        script->source.text = text;
        // One more than the newlines, so that each line has an origin: "a\nb" has one newline and
        // gets two, and empty text gets one.
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        for (int line = 1; line <= lines; ++line) script->source.origins.push_back({name, line});
        return script;
    });
}

ScriptResult ScriptManager::Run(const std::string& path, const RunScriptParams& params,
                                const std::function<std::shared_ptr<CompiledScript>(std::string&)>& prepare) {
    using Clock = std::chrono::steady_clock;
    ScriptResult result;
    const bool handler = params.timeoutSeconds == RunScriptParams::kHandlerTimeout;
    // A handler run at depth 0 does not clear the set, so handlers stopped earlier stay stopped
    // until a run that is not a handler starts outermost.
    if (depth_ == 0 && !handler) stoppedHandlers_.clear();  // a new job
    double timeout = handler ? handlerTimeout_ : params.timeoutSeconds;
    const Clock::time_point now = Clock::now();
    if (handler && stoppedHandlers_.count(path)) {
        // Returns ahead of the reporting at the end, so this refusal is neither logged nor shown,
        // and timedOut stays false.
        result.error = path + ": not run, since it was stopped at its deadline earlier in this job";
        return result;  // reported when it was stopped
    }
    // The run keeps to the deadline of the runs around it and to the job's.
    std::optional<Clock::time_point> outer = deadline_;
    if (const std::optional<Clock::time_point> job = JobDeadline::When(); job && (!outer || *job < *outer)) outer = job;
    if (outer) {
        const double left = std::chrono::duration<double>(*outer - now).count();
        // With 12 seconds left, a timeout of 30 becomes 12, and so does a timeout of 0, which sets
        // no limit of its own.
        timeout = timeout > 0 ? std::min(timeout, left) : left;
    }
    // Without an outer deadline a timeout of 0 or less means unlimited, so only the two conditions
    // together mean that time has run out. A handler refused here also joins stoppedHandlers_
    // below.
    if (outer && timeout <= 0) {
        result.error = path + ": not run, since the job ran past its deadline";
        result.timedOut = true;
    } else if (depth_ >= kMaxRunDepth) {
        // depth_ does not count this run yet: with 16 under way, the 17th is refused.
        result.error = path + ": scripts nest deeper than " + std::to_string(kMaxRunDepth) + " runs";
    } else if (const std::shared_ptr<CompiledScript> script = prepare(result.error)) {
        CountedRun running(depth_);
        if (params.invokeDebugger) HostLog(1, "%s: the headless host has no debugger; the script runs without\n", path.c_str());
        dtpSaveAndRestore<std::optional<Clock::time_point>> keep(deadline_);
        // Counted from before prepare, so time spent preprocessing uses up the deadline that
        // nested runs see. With no positive timeout there is no outer deadline either, and
        // deadline_ stays empty.
        if (timeout > 0)
            deadline_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
        RunScriptParams own = params;
        // Must come before the exchange below, while output_ is still that of the enclosing run.
        if (!own.output) own.output = output_;
        auto enclosing = std::exchange(output_, own.output);
        result = ScriptEngine(*this, own, timeout).Run(script->source, script->bytecode);
        output_ = std::move(enclosing);
    }
    if (handler && result.timedOut) {
        // Done before the report below, so that the logged message already says the handler will
        // not run again.
        stoppedHandlers_.insert(path);
        result.error += "; it is not run again in this job";
    }
    if (!result.succeeded) {
        HostLog(0, "%s\n", result.error.c_str());
        if (params.error) params.error(result.error);
        if (params.showErrorAlert) CAlert::ErrorAlert(PMString(HostText::FromUTF8(result.error), false));
    }
    return result;
}
