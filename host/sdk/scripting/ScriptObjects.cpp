// Script objects: persistent objects under their boss's class, the application, and preference
// objects under the class their provider defined.
#include "ScriptObjects.h"

#include "CPMUnknown.h"
#include "HostApp.h"
#include "IScript.h"
#include "PlugInRegistration.h"

namespace {

// Gives scriptable objects their IScript, whose GetScriptClass tells which class's script elements
// apply. Documents, pages and page items answer with their boss's class, the application with a
// fixed class, and a preference object with the class set on it after creation. ScriptingResources
// ties these implementations to their bosses, and CreatePreferenceObject relies on that tie for
// its cast.
class PersistentScript : public CPMUnknown<IScript> {
public:
    explicit PersistentScript(Boss* boss) : CPMUnknown<IScript>(boss) {}
    ClassID GetScriptClass() const override { return GetBoss()->GetClass(); }
};
CREATE_PMINTERFACE(PersistentScript, kPersistentScriptImpl);

class ApplicationScript : public CPMUnknown<IScript> {
public:
    explicit ApplicationScript(Boss* boss) : CPMUnknown<IScript>(boss) {}
    ClassID GetScriptClass() const override { return kApplicationScriptClass; }
};
CREATE_PMINTERFACE(ApplicationScript, kApplicationScriptImpl);

class PreferenceScript : public CPMUnknown<IScript> {
public:
    explicit PreferenceScript(Boss* boss) : CPMUnknown<IScript>(boss) {}
    ClassID GetScriptClass() const override { return class_; }
    void SetScriptClass(ClassID cls) { class_ = cls; }

private:
    ClassID class_;
};
CREATE_PMINTERFACE(PreferenceScript, kPreferenceScriptImpl);

}  // namespace

IScript* CreatePreferenceObject(ClassID scriptClass) {
    HostApp* app = HostApp::Current();
    Boss* boss = Boss::Create(app->Context(), kScriptPreferenceBoss);
    // The cast holds only while ScriptingResources gives kScriptPreferenceBoss the
    // PreferenceScript implementation for IID_ISCRIPT; change the two together.
    auto* script = static_cast<PreferenceScript*>(boss->QueryInterface(IID_ISCRIPT));
    // Gives up the reference from Create. The one from QueryInterface keeps the object alive and
    // passes to the caller.
    boss->Release();
    // Set before the object is handed out, since until then GetScriptClass does not return the
    // wanted class.
    script->SetScriptClass(scriptClass);
    return script;
}

const PlugInResources& ScriptingResources() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PlugInResources resources{
        {{kScriptPreferenceBoss, {{IID_ISCRIPT, kPreferenceScriptImpl}}},
         {kScriptRunnerBoss, {{IID_ISCRIPTRUNNER, kScriptRunnerImpl}}},
         {kJavaScriptMgrBoss, {{IID_ISCRIPTMANAGER, kScriptManagerImpl}}},
         {kJavaScriptEngineBoss, {{IID_ISCRIPTENGINE, kScriptEngineImpl}, {IID_ISCRIPTRUNNER, kScriptRunnerImpl}}}},
        // A table's frame is the page item that holds it (the stand-in makes no table-frame objects).
        {{kDocBoss, {{IID_ISCRIPT, kPersistentScriptImpl}}},
         {kPageBoss, {{IID_ISCRIPT, kPersistentScriptImpl}}},
         {kPageItemBoss, {{IID_ISCRIPT, kPersistentScriptImpl}}},
         {kAppBoss, {{IID_ISCRIPT, kApplicationScriptImpl}}},
         {kUtilsBoss, {{IID_ISCRIPTERRORUTILS, kScriptErrorUtilsImpl}}}},
        {},
        {},
    };
    return resources;
}
