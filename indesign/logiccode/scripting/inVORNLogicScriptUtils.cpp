// Parameter readers, answers and messages shared by the logic plug-in's script providers.
#include "inVORNLogicScriptUtils.h"

#include "HostSession.h"
#include "IScript.h"
#include "IScriptErrorUtils.h"
#include "IScriptInfoManager.h"
#include "IScriptRequestData.h"
#include "IScriptUtils.h"
#include "dtpLog.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNStringConversions.h"

#include <cmath>

namespace {

// The script type code of a list, as the host's error utilities name the type a parameter wanted.
constexpr int32_t kListTypeCode = 0x770d;

// The parameter's data; the common failures of every reader.
bool extract(ScriptID id, IScriptRequestData* data, ScriptData& value, ErrorCode& error) {
    // A parameter that is absent and one that is present but cannot be fetched give different
    // codes: kParameterError for the first, kExtractError for the second.
    if (!data || !data->HasData(id)) {
        error = inVORNLogicScriptUtils::kParameterError;
        return false;
    }
    if (data->ExtractRequestData(id, value) != kSuccess) {
        error = inVORNLogicScriptUtils::kExtractError;
        return false;
    }
    return true;
}

// Reads through the typed getter; another type is a parameter error.
template <class T, class Getter>
bool read(ScriptID id, IScriptRequestData* data, T& value, ErrorCode& error, Getter get) {
    // The typed value is built aside and moved out at the end, so the caller's variable keeps its
    // old content on any failure. Callers can therefore preset a default.
    ScriptData extracted;
    if (!extract(id, data, extracted, error)) return false;
    T typed{};
    // The getter is a pointer to a ScriptData member, which lets one template serve text, real and
    // boolean parameters.
    if ((extracted.*get)(typed) != kSuccess) {
        error = inVORNLogicScriptUtils::kParameterError;
        return false;
    }
    value = std::move(typed);
    return true;
}

}  // namespace

bool inVORNLogicScriptUtils::getText(ScriptID id, IScriptRequestData* data, PMString& value, ErrorCode& error) {
    return read(id, data, value, error, &ScriptData::GetPMString);
}

// Reads in the host's string type and converts afterwards, so it fails with the same codes as
// getText().
bool inVORNLogicScriptUtils::getWideText(ScriptID id, IScriptRequestData* data, std::u16string& value,
                                         ErrorCode& error) {
    PMString text;
    if (!getText(id, data, text, error)) return false;
    value = toWString(text);
    return true;
}

bool inVORNLogicScriptUtils::getDouble(ScriptID id, IScriptRequestData* data, double& value, ErrorCode& error) {
    return read(id, data, value, error, &ScriptData::GetReal);
}

// The number is read as a real and cut towards zero: 2.9 gives 2 and -2.9 gives -2.
bool inVORNLogicScriptUtils::getInt32(ScriptID id, IScriptRequestData* data, int32_t& value, ErrorCode& error) {
    double number = 0;
    if (!getDouble(id, data, number, error)) return false;
    value = static_cast<int32_t>(std::trunc(number));
    return true;
}

bool inVORNLogicScriptUtils::getBool16(ScriptID id, IScriptRequestData* data, bool16& value, ErrorCode& error) {
    return read(id, data, value, error, &ScriptData::GetBoolean);
}

bool inVORNLogicScriptUtils::getBool(ScriptID id, IScriptRequestData* data, bool& value, ErrorCode& error) {
    bool16 flag = 0;
    if (!getBool16(id, data, flag, error)) return false;
    // Exactly 1 counts as true; any other value of the wider host flag reads as false.
    value = flag == 1;
    return true;
}

bool inVORNLogicScriptUtils::getObject(ScriptID id, IScriptRequestData* data, InterfacePtr<IScript>& value,
                                       ErrorCode& error) {
    ScriptData extracted;
    if (!extract(id, data, extracted, error)) return false;
    // The query hands over a counted reference, which the smart pointer releases. A parameter that
    // holds no object gives null here and is treated as a wrong type.
    InterfacePtr<IScript> object(extracted.QueryObject());
    if (!object) {
        error = kParameterError;
        return false;
    }
    value = std::move(object);
    return true;
}

// Reads a list of texts. A parameter that is no list is reported to the host first, and the host's
// answer decides whether the call fails.
bool inVORNLogicScriptUtils::getTextList(ScriptID id, IScriptRequestData* data, std::vector<PMString>& value,
                                         ErrorCode& error) {
    ScriptData extracted;
    if (!extract(id, data, extracted, error)) return false;
    ScriptList list;
    if (extracted.GetList(list) != kSuccess) {
        // The host's error utility records which type was wanted. If it returns an error, that
        // code goes to the caller; if it returns kSuccess, the parameter counts as an empty list.
        const ErrorCode told = Utils<IScriptErrorUtils>()->SetWrongParameterTypeErrorData(data, id, kListTypeCode);
        if (told != kSuccess) {
            error = told;
            return false;
        }
        value.clear();
        return true;
    }
    // Collected aside, so one element that is no text fails the whole list and leaves the caller's
    // vector as it was.
    std::vector<PMString> texts;
    for (const ScriptData& element : list) {
        PMString text;
        if (element.GetPMString(text) != kSuccess) {
            error = kParameterError;
            return false;
        }
        texts.push_back(text);
    }
    value = std::move(texts);
    return true;
}

bool inVORNLogicScriptUtils::getWideTextList(ScriptID id, IScriptRequestData* data, std::vector<std::u16string>& value,
                                             ErrorCode& error) {
    std::vector<PMString> texts;
    if (!getTextList(id, data, texts, error)) return false;
    // Cleared after the read has succeeded, for the same reason: a failed call must not lose the
    // caller's content.
    value.clear();
    for (const PMString& text : texts) value.push_back(toWString(text));
    return true;
}

// The one place where the typed append functions below hand their value to the host. The request
// data must not be null; it is used without a test.
ErrorCode inVORNLogicScriptUtils::appendReturnData(IScriptRequestData* data, IScript* target, ScriptID id,
                                                   const ScriptData& value) {
    return data->AppendReturnData(target, id, value);
}

ErrorCode inVORNLogicScriptUtils::appendText(IScriptRequestData* data, IScript* target, ScriptID id,
                                             const std::u16string& text) {
    ScriptData value;
    value.SetPMString(toPMString(text));
    return appendReturnData(data, target, id, value);
}

ErrorCode inVORNLogicScriptUtils::appendObject(IScriptRequestData* data, IScript* target, ScriptID id,
                                               IScript* object) {
    ScriptData value;
    value.SetObject(object);
    return appendReturnData(data, target, id, value);
}

ErrorCode inVORNLogicScriptUtils::appendObjectList(IScriptRequestData* data, IScript* target, ScriptID id,
                                                   const std::vector<IScript*>& objects) {
    ScriptData value;
    value.SetObjectList(objects);
    return appendReturnData(data, target, id, value);
}

// Tests that a write is not asked for, which is weaker than testing for a read. The property
// handlers therefore check IsPropertyGet() themselves before they answer.
bool inVORNLogicScriptUtils::isSingleTargetRead(IScriptRequestData* data, IScript* target) {
    return data && target && !data->IsPropertyPut();
}

// Gives an empty name when the request data or the info manager is missing. This matters because
// the name is asked for before a handler has checked its arguments, so null data arrives here
// first.
std::u16string inVORNLogicScriptUtils::getScriptMethodName(IScriptRequestData* data, ScriptID method) {
    if (!DTP_ASSERT(data)) return {};
    IScriptInfoManager* scriptInfoManager = Utils<IScriptUtils>()->GetScriptInfoManager(data);
    if (!DTP_ASSERT(scriptInfoManager)) return {};
    return toWString(scriptInfoManager->GetName(method, IScriptInfoManager::kMethodElement));
}

// The log line is written in any case, while the alert needs a session service. Errors are shown
// with alert kind 0, other messages with 2.
void inVORNLogicScriptUtils::serverLog(const std::u16string& message, bool isError) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "serverLog", "Message %ls, error %d", message.c_str(), isError ? 1 : 0);
    if (dtpVORNUtils::hasSessionService()) dtpUserMessageHandler::current().showAlert(isError ? 0 : 2, message);
}

// Goes from the script's object to its document and shows the collected errors there. The tests
// match those of inVORNLogicScriptCall::target(), since the function may be called with any script
// object.
ErrorCode inVORNLogicScriptUtils::displayErrorsOnTargetDocument(IScript* target) {
    if (!target) return kParameterError;
    const UIDRef object = GetUIDRef(target);
    if (!object.GetDataBase() || object.GetUID() == kInvalidUID) return kExtractError;
    inVORNDocumentHelper document(inVORNLogicUtils::getDocumentUIDRef(object));
    if (!document.isValid()) return kExtractError;
    document.displayErrorsOnDocument();
    return kSuccess;
}

dtpVersionDetail inVORNLogicScriptUtils::versionDetail(const std::u16string& versionID) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // Without a version interface callers get a default-built detail instead of an error and
    // continue with that.
    return DTP_ASSERT(versions) ? versions->getVersionDetail(versionID) : dtpVersionDetail();
}
