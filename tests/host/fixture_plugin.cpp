// A plug-in for the host's loading and scripting tests: a persistent text on the workspace, a
// startup service that writes "started" and "stopped" into it, an error string service, and script
// providers: the preference object app.fixture (values of every script data type, property get and
// put, typed parameters, a stand-in document, a question, a nested run) and one method on documents
// under an ID the fixture object uses too.
#define HOST_TEST_NO_REGISTRATION
#include "HostTestSupport.h"

#include "CAlert.h"
#include "CErrorStringService.h"
#include "DocumentModel.h"
#include "HostSession.h"
#include "IK2ServiceProvider.h"
#include "IPlugIn.h"
#include "IScript.h"
#include "IScriptErrorUtils.h"
#include "IScriptRequestData.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "IStartupShutdownService.h"
#include "IWorkspace.h"
#include "PrefsScriptProvider.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PluginID kFixturePluginID{0x98000};
constexpr ImplementationID kFixtureTextImpl{0x98001};
constexpr ImplementationID kFixtureStartupImpl{0x98002};
constexpr ImplementationID kFixtureErrorStringsImpl{0x98003};
constexpr ImplementationID kFixtureScriptProviderImpl{0x98004};
constexpr ImplementationID kFixtureDocScriptProviderImpl{0x98005};
constexpr ClassID kFixtureStartupBoss{0x98001};
constexpr ClassID kFixtureErrorStringsBoss{0x98002};
constexpr ClassID kFixtureScriptProviderBoss{0x98003};
constexpr ClassID kFixtureDocScriptProviderBoss{0x98004};

constexpr int32_t kFixtureErrorTable = 700;
constexpr ErrorCode kFixtureParameterError{0x98002};

// The fixture object's script class and its members.
constexpr ScriptID kFixtureObject = ScriptIDOf("fxOb");
constexpr ClassID kFixtureClass{kFixtureObject};
constexpr ScriptID kFixtureProperty = ScriptIDOf("fxPr");
constexpr ScriptID kEcho = ScriptIDOf("fxEc");
constexpr ScriptID kUnits = ScriptIDOf("fxUn");
constexpr ScriptID kJoin = ScriptIDOf("fxJn");
constexpr ScriptID kRepeat = ScriptIDOf("fxRp");
constexpr ScriptID kLabel = ScriptIDOf("fxLb");
constexpr ScriptID kCalls = ScriptIDOf("fxCl");
constexpr ScriptID kNewDocument = ScriptIDOf("fxDc");
constexpr ScriptID kAsk = ScriptIDOf("fxAs");
constexpr ScriptID kRunScript = ScriptIDOf("fxRn");
constexpr ScriptID kUnserved = ScriptIDOf("fxUs");
constexpr ScriptID kSetValue = ScriptIDOf("Stsv");  // on the fixture object and on documents
// Parameters.
constexpr ScriptID kValue = ScriptIDOf("fxVl");
constexpr ScriptID kText = ScriptIDOf("fxTx");
constexpr ScriptID kCount = ScriptIDOf("fxCn");
constexpr ScriptID kList = ScriptIDOf("fxLs");
constexpr ScriptID kName = ScriptIDOf("pnam");
// The type code of a list, as the host's error utilities are told it.
constexpr int32_t kListTypeCode = 0x770d;

void setWorkspaceText(const std::u16string& text) {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    if (data) data->Set(text);
}

class FixtureStartup : public CPMUnknown<IStartupShutdownService> {
public:
    explicit FixtureStartup(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
    void Startup() override { setWorkspaceText(u"started"); }
    void Shutdown() override { setWorkspaceText(u"stopped"); }
};

class FixtureErrorStrings : public CErrorStringService {
public:
    explicit FixtureErrorStrings(Boss* boss) : CErrorStringService(boss, kFixturePluginID, kFixtureErrorTable) {}
};

// Typed parameter readers: a missing parameter or one of another type is the fixture's error.
ErrorCode readData(IScriptRequestData* data, ScriptID id, ScriptData& value) {
    return data->HasData(id) && data->ExtractRequestData(id, value) == kSuccess ? kSuccess : kFixtureParameterError;
}

ErrorCode readText(IScriptRequestData* data, ScriptID id, std::u16string& text) {
    ScriptData value;
    if (readData(data, id, value) != kSuccess || value.GetWString(text) != kSuccess) return kFixtureParameterError;
    return kSuccess;
}

ErrorCode readNumber(IScriptRequestData* data, ScriptID id, double& number) {
    ScriptData value;
    if (readData(data, id, value) != kSuccess || value.GetReal(number) != kSuccess) return kFixtureParameterError;
    return kSuccess;
}

// A value that is no list is told to the host's error utilities, whose code is the answer.
ErrorCode readTextList(IScriptRequestData* data, ScriptID id, std::vector<std::u16string>& texts) {
    ScriptData value;
    if (readData(data, id, value) != kSuccess) return kFixtureParameterError;
    ScriptList list;
    if (value.GetList(list) != kSuccess)
        return Utils<IScriptErrorUtils>()->SetWrongParameterTypeErrorData(data, id, kListTypeCode);
    for (const ScriptData& element : list) {
        std::u16string text;
        if (element.GetWString(text) != kSuccess) return kFixtureParameterError;
        texts.push_back(text);
    }
    return kSuccess;
}

ErrorCode answer(IScriptRequestData* data, IScript* script, ScriptID id, const ScriptData& value) {
    return data->AppendReturnData(script, id, value);
}

ErrorCode answerText(IScriptRequestData* data, IScript* script, ScriptID id, const std::u16string& text) {
    ScriptData value;
    value.SetWString(text);
    return answer(data, script, id, value);
}

ErrorCode answerNumber(IScriptRequestData* data, IScript* script, ScriptID id, double number) {
    ScriptData value;
    value.SetReal(number);
    return answer(data, script, id, value);
}

// A question as the plug-ins ask one: while a modal dialog (or a script) runs no one can answer,
// so it is shown as an alert and answers its default.
int16_t ask(const PMString& question, int16_t defaultAnswer) {
    std::vector<IScriptUtils::WindowKind> windows;
    Utils<IScriptUtils>()->GetWindows(windows);
    if (std::find(windows.begin(), windows.end(), IScriptUtils::kModalDialog) != windows.end()) {
        CAlert::ErrorAlert(question);
        return defaultAnswer;
    }
    return CAlert::ModalAlert(question, PMString("Yes"), PMString("No"), PMString(), defaultAnswer);
}

class FixtureScriptProvider : public PrefsScriptProvider {
public:
    explicit FixtureScriptProvider(Boss* boss) : PrefsScriptProvider(boss) {
        DefinePreference(kFixtureObject, kFixtureProperty, kApplicationScriptClass);
    }

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        ++calls_;
        switch (method) {
            case kEcho: {
                ScriptData value;
                if (readData(data, kValue, value) != kSuccess) return kFixtureParameterError;
                return answer(data, script, method, value);
            }
            case kUnits: {  // the code units of a text, as the host received them
                std::u16string text;
                if (ErrorCode code = readText(data, kText, text)) return code;
                ScriptList units;
                for (char16_t unit : text) {
                    units.emplace_back();
                    units.back().SetReal(unit);
                }
                ScriptData value;
                value.SetList(units);
                return answer(data, script, method, value);
            }
            case kJoin: {
                std::vector<std::u16string> texts;
                std::u16string separator;
                if (ErrorCode code = readTextList(data, kList, texts)) return code;
                if (ErrorCode code = readText(data, kText, separator)) return code;
                std::u16string joined;
                for (size_t i = 0; i < texts.size(); ++i) joined += (i ? separator : u"") + texts[i];
                return answerText(data, script, method, joined);
            }
            case kRepeat: {
                std::u16string text, repeated;
                double count = 0;
                if (ErrorCode code = readText(data, kText, text)) return code;
                if (ErrorCode code = readNumber(data, kCount, count)) return code;
                for (int32_t i = 0; i < int32_t(std::trunc(count)); ++i) repeated += text;
                return answerText(data, script, method, repeated);
            }
            case kNewDocument: {
                double pages = 0;
                if (ErrorCode code = readNumber(data, kCount, pages)) return code;
                DocumentSetup setup;
                setup.pages = int32_t(pages);
                IDataBase* db = DocumentModel::NewDocument(setup);
                InterfacePtr<IScript> document(db, db->GetRootUID(), IID_ISCRIPT);
                ScriptData value;
                value.SetObject(document.get());
                return answer(data, script, method, value);
            }
            case kAsk: {
                double defaultAnswer = 0;
                if (ErrorCode code = readNumber(data, kValue, defaultAnswer)) return code;
                return answerNumber(data, script, method, ask(PMString("Replace the page?"), int16_t(defaultAnswer)));
            }
            case kRunScript: {  // a nested run, as a plug-in runs an event handler
                std::u16string path;
                if (ErrorCode code = readText(data, kText, path)) return code;
                InterfacePtr<IScriptRunner> runner(Utils<IScriptUtils>()->QueryScriptRunner(PMString(path).GetPlatformString()));
                ScriptData ran;
                ran.SetBoolean(runner && runner->RunFile(PMString(path).GetPlatformString(), RunScriptParams()) == kSuccess);
                return answer(data, script, method, ran);
            }
            case kSetValue: return answerText(data, script, method, u"fixture provider");
            default: return PrefsScriptProvider::HandleMethod(method, data, script);
        }
    }

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override {
        switch (property) {
            case kLabel:
                if (data->IsPropertyPut()) return readText(data, kLabel, label_);
                return answerText(data, script, property, label_);
            case kCalls: return answerNumber(data, script, property, calls_);
            default: return PrefsScriptProvider::AccessProperty(property, data, script);
        }
    }

private:
    std::u16string label_;
    int32_t calls_ = 0;
};

class FixtureDocScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        if (method != kSetValue) return CScriptProvider::HandleMethod(method, data, script);
        return answerText(data, script, method, u"document provider");
    }
};

CREATE_PERSIST_PMINTERFACE(TestText, kFixtureTextImpl);
CREATE_PMINTERFACE(FixtureStartup, kFixtureStartupImpl);
CREATE_PMINTERFACE(FixtureErrorStrings, kFixtureErrorStringsImpl);
CREATE_PMINTERFACE(FixtureScriptProvider, kFixtureScriptProviderImpl);
CREATE_PMINTERFACE(FixtureDocScriptProvider, kFixtureDocScriptProviderImpl);

const PlugInResources& fixtureResources() {
    using E = ScriptElement;
    using T = ScriptType;
    constexpr ClassID kProvider = kFixtureScriptProviderBoss;
    static const PlugInResources resources{
        {{kFixtureStartupBoss,
          {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl}, {IID_ISTARTUPSHUTDOWN, kFixtureStartupImpl}}},
         {kFixtureErrorStringsBoss,
          {{IID_IK2SERVICEPROVIDER, kErrorStringProviderImpl}, {IID_IERRORSTRINGSERVICE, kFixtureErrorStringsImpl}}},
         {kFixtureScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kFixtureScriptProviderImpl}}},
         {kFixtureDocScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kFixtureDocScriptProviderImpl}}}},
        {{kWorkspaceBoss, {{IID_ITESTTEXT, kFixtureTextImpl}}}},
        {{"kFixtureKey", "Fixture text"}, {"kFixtureParameterKey", "A fixture parameter is missing or of the wrong type"}},
        {{kFixtureErrorTable, {{ErrorCode(0x98001), "kFixtureKey"}, {kFixtureParameterError, "kFixtureParameterKey"}}}},
        {
            {kApplicationScriptClass, kFixtureProperty, E::kReadOnlyProperty, "fixture", {}, T::kObject, kProvider},
            {kFixtureClass, kEcho, E::kMethod, "echo", {{kValue, "value", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kUnits, E::kMethod, "units", {{kText, "text", T::kString}}, T::kList, kProvider},
            {kFixtureClass, kJoin, E::kMethod, "join",
             {{kList, "texts", T::kList}, {kText, "separator", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kRepeat, E::kMethod, "repeat",
             {{kText, "text", T::kString}, {kCount, "count", T::kInt32}}, T::kString, kProvider},
            {kFixtureClass, kNewDocument, E::kMethod, "newDocument", {{kCount, "pages", T::kInt32}}, T::kObject, kProvider},
            {kFixtureClass, kAsk, E::kMethod, "ask", {{kValue, "defaultAnswer", T::kInt32}}, T::kInt32, kProvider},
            {kFixtureClass, kRunScript, E::kMethod, "runScript", {{kText, "path", T::kString}}, T::kBoolean, kProvider},
            {kFixtureClass, kUnserved, E::kMethod, "unserved", {}, T::kNone, kProvider},
            {kFixtureClass, kSetValue, E::kMethod, "setValue",
             {{kName, "name", T::kString}, {kValue, "value", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kLabel, E::kProperty, "label", {}, T::kString, kProvider},
            {kFixtureClass, kCalls, E::kReadOnlyProperty, "calls", {}, T::kReal, kProvider},
            {kDocBoss, kSetValue, E::kMethod, "setValue",
             {{kName, "name", T::kString}, {kValue, "value", T::kString}}, T::kString, kFixtureDocScriptProviderBoss},
        },
    };
    return resources;
}

}  // namespace

DEFINE_PLUGIN(kFixturePluginID, "Fixture", fixtureResources)
