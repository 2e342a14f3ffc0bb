#pragma once
// The event object of the handler scripts (app.vornLogicEvent): reads and sets the named values of
// the logic event being raised, gives its page items and document, ties a further page item to a
// mounted item and deletes mounted page items. It keeps nothing: every call reads the event.

#include "PrefsScriptProvider.h"
#include "ScriptData.h"

class inVORNLogicScriptEventProvider : public PrefsScriptProvider {
public:
    // The object's script class and the application's property that holds it.
    static constexpr ScriptID kEventObject = ScriptIDOf("iSLe");
    static constexpr ScriptID kEventProperty = ScriptIDOf("iSm1");
    // Methods and properties of the object.
    static constexpr ScriptID kGetValue = ScriptIDOf("Gtsv");
    static constexpr ScriptID kSetValue = ScriptIDOf("Stsv");
    static constexpr ScriptID kAssociate = ScriptIDOf("iSap");
    static constexpr ScriptID kDestroy = ScriptIDOf("iSde");
    static constexpr ScriptID kAllPageItems = ScriptIDOf("aPgi");
    static constexpr ScriptID kActiveDocument = ScriptIDOf("pacd");
    // Parameters.
    static constexpr ScriptID kName = ScriptIDOf("pnam");
    static constexpr ScriptID kValue = ScriptIDOf("Xatv");
    static constexpr ScriptID kIndex = ScriptIDOf("iSmi");
    static constexpr ScriptID kPageItem = ScriptIDOf("hPgI");

    explicit inVORNLogicScriptEventProvider(Boss* boss);

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;

private:
    ErrorCode handleEvent_GetValue(ScriptID method, IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_SetValue(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_Associate(IScriptRequestData* data, IScript* script);
    ErrorCode handleEvent_Destroy(IScriptRequestData* data, IScript* script);
    ErrorCode handleProperty_PageItemList(ScriptID property, IScriptRequestData* data, IScript* script);
    ErrorCode handleProperty_ActiveDoc(ScriptID property, IScriptRequestData* data, IScript* script);
};
