#pragma once
// Base of a provider of preference objects: DefinePreference makes the one object of a script
// class a read-only property of every object of a parent class, as app.vornLogicPlugin is.
//
// @code
//   MyProvider(Boss* boss) : PrefsScriptProvider(boss) {
//       DefinePreference(ScriptIDOf("iSLc"), ScriptIDOf("iSlc"), kApplicationScriptClass);
//   }
// @endcode
// The plug-in's scripting table names the property (class kApplicationScriptClass, ID 'iSlc') with
// this provider, and the object's own methods under the class ClassID('iSLc').

#include "SingletonScriptProvider.h"

#include <vector>

class PrefsScriptProvider : public SingletonScriptProvider {
public:
    using SingletonScriptProvider::SingletonScriptProvider;
    // Answers a defined preference property with its object; other IDs go to the base.
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;

protected:
    void DefinePreference(ScriptID objectClass, ScriptID property, ClassID parentClass);

private:
    struct Preference {
        ClassID objectClass;
        ScriptID property;
        ClassID parentClass;
    };
    std::vector<Preference> preferences_;
};
