// Preference objects as properties of their parent class's objects.
#include "PrefsScriptProvider.h"

#include "HostApp.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptManager.h"

// Keeps a table of preference objects that DefinePreference fills and AccessProperty searches in
// order. The first entry with the asked property whose parent class passes IsA for the script's
// object answers; anything unmatched goes to the base.
void PrefsScriptProvider::DefinePreference(ScriptID objectClass, ScriptID property, ClassID parentClass) {
    preferences_.push_back({ClassID(objectClass), property, parentClass});
}

ErrorCode PrefsScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) {
    HostApp* app = HostApp::Current();
    for (const Preference& preference : preferences_) {
        if (preference.property != property || !script || !app ||
            !app->Registry().IsA(script->GetScriptClass(), preference.parentClass))
            continue;
        if (!data) return kFailure;
        // Refused only once an entry has matched, so a write to another ID still reaches the base.
        if (!data->IsPropertyGet()) return kScriptReadOnlyPropertyError;
        InterfacePtr<IScript> object(app->Scripting().QueryPreferenceObject(preference.objectClass));
        ScriptData value;
        value.SetObject(object.get());
        return data->AppendReturnData(script, property, value);
    }
    return SingletonScriptProvider::AccessProperty(property, data, script);
}
