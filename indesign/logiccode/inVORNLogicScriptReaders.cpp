// Typed script parameter readers, the script name of a method and a script's message.
#include "inVORNLogicScriptReaders.h"

#include "CAlert.h"
#include "IScriptInfoManager.h"
#include "IScriptRequestData.h"
#include "IScriptUtils.h"
#include "HostSession.h"
#include "dtpLog.h"
#include "inVORNLogicID.h"
#include "inVORNUtils.h"

namespace inVORNLogicScriptReaders {

namespace {

// Reads script parameters in two steps that share one error code. extract fetches the raw value
// and tells a missing parameter from one that can't be fetched; typed then turns a failed getter
// into a parameter error. The readers join the two with a short-circuit, so a getter never runs on
// a value that wasn't extracted and the first failure sets the code. On success the code is left
// as the caller had it. Two further functions look up a method's script name and pass a script's
// message to the log and the user.
bool extract(ScriptID id, IScriptRequestData* data, ErrorCode& code, ScriptData& value) {
    if (!data || !data->HasData(id)) {
        code = kVORNScriptParameterError;
        return false;
    }
    if (data->ExtractRequestData(id, value) != kSuccess) {
        code = kVORNScriptFailedError;
        return false;
    }
    return true;
}

bool typed(ErrorCode getterResult, ErrorCode& code) {
    if (getterResult == kSuccess) return true;
    code = kVORNScriptParameterError;
    return false;
}

}  // namespace

bool readWide(ScriptID id, IScriptRequestData* data, ErrorCode& code, std::u16string& value) {
    ScriptData given;
    return extract(id, data, code, given) && typed(given.GetWString(value), code);
}

bool readDouble(ScriptID id, IScriptRequestData* data, ErrorCode& code, double& value) {
    ScriptData given;
    return extract(id, data, code, given) && typed(given.GetReal(value), code);
}

// Goes through readDouble, so a fractional number is accepted: 2.9 gives 2 and -2.9 gives -2. On
// failure value is left alone.
bool readInt32(ScriptID id, IScriptRequestData* data, ErrorCode& code, int32_t& value) {
    double number = 0;
    if (!readDouble(id, data, code, number)) return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool readBool(ScriptID id, IScriptRequestData* data, ErrorCode& code, bool& value) {
    ScriptData given;
    bool16 flag = 0;
    if (!extract(id, data, code, given) || !typed(given.GetBoolean(flag), code)) return false;
    // Compares with 1 instead of testing for nonzero, so a flag of 2 reads as false although the
    // call succeeds.
    value = flag == 1;
    return true;
}

bool readWideList(ScriptID id, IScriptRequestData* data, ErrorCode& code, std::vector<std::u16string>& value) {
    ScriptData given;
    ScriptList list;
    if (!extract(id, data, code, given) || !typed(given.GetList(list), code)) return false;
    // Cleared only once the list is in hand, so a missing parameter leaves the caller's contents.
    // If the second element fails, the call answers false with the first element already in value.
    value.clear();
    for (const ScriptData& element : list) {
        std::u16string text;
        if (!typed(element.GetWString(text), code)) return false;
        value.push_back(text);
    }
    return true;
}

std::u16string getScriptMethodName(IScriptRequestData* data, ScriptID method) {
    if (!DTP_ASSERT(data)) return u"";
    Utils<IScriptUtils> scriptUtils;
    IScriptInfoManager* scriptInfoManager = scriptUtils ? scriptUtils->GetScriptInfoManager(data) : nullptr;
    if (!DTP_ASSERT(scriptInfoManager)) return u"";
    // The element kind belongs to the lookup, since an ID may also name something else: iSpt is
    // both a method and a parameter in the scripting table.
    return scriptInfoManager->GetName(method, IScriptInfoManager::kMethodElement).GetText();
}

void serverLog(const std::u16string& message, bool isError) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "serverLog", "Message %ls, error %d", message.c_str(), isError ? 1 : 0);
    if (!inVORNUtils::hasSessionService()) return;
    if (isError)
        CAlert::ErrorAlert(PMString(message, false));
    else
        CAlert::InformationAlert(PMString(message, false));
}

}  // namespace inVORNLogicScriptReaders
