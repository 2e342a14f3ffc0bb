// The logged and timed run of a script method, and the object a script call is made on.
#include "inVORNLogicScriptCall.h"

#include "IScript.h"
#include "IScriptRequestData.h"
#include "dtpLog.h"
#include "dtpPerformance.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptUtils.h"

namespace inVORNLogicScriptCall {

// Calls the handler once and before returning, so handlers may capture the caller's arguments by
// reference.
ErrorCode run(const char* label, ScriptID method, IScriptRequestData* data, const std::function<ErrorCode()>& handler) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "script", "%s script method ID %d start\n", label, static_cast<int32_t>(method));
    ErrorCode result = kSuccess;
    {
        // The inner block ends the timing right after the handler, which keeps the closing log
        // message out of the measurement.
        dtpPerformance::Item timing(dtpPerformance::kScriptAction,
                                    inVORNLogicScriptUtils::getScriptMethodName(data, method), u"");
        result = handler();
    }
    // Translated before the log line, so the log shows the code the caller receives.
    if (result == kFailure) result = inVORNLogicScriptUtils::kExtractError;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "script", "%s script method ID %d ended. Result %d\n", label,
                     static_cast<int32_t>(method), static_cast<int32_t>(result));
    return result;
}

// The script is tested before its reference is taken. The object is written before the remaining
// tests, so callers may use it after kSuccess alone.
ErrorCode target(IScriptRequestData* data, IScript* script, UIDRef& object) {
    if (!script) return inVORNLogicScriptUtils::kParameterError;
    object = GetUIDRef(script);
    // The application and preference objects are no persistent object of a document.
    if (!data || !object.GetDataBase() || object.GetUID() == kInvalidUID) return inVORNLogicScriptUtils::kExtractError;
    return kSuccess;
}

ErrorCode xmlActionRequest(IScriptRequestData* data, IScript* script, UIDRef& object, std::u16string& text) {
    if (ErrorCode code = target(data, script, object)) return code;
    ErrorCode result = kSuccess;
    // The reader's answer can be ignored: it writes result on failure and leaves kSuccess standing
    // otherwise.
    inVORNLogicScriptUtils::getWideText(ScriptIDOf("iSxs"), data, text, result);
    return result;
}

}  // namespace inVORNLogicScriptCall
