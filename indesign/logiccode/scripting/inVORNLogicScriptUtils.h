#pragma once
// What every script provider of the logic plug-in shares: typed readers of a request's parameters
// with one set of error codes, the writer of answers, the called method's name for logs and timing
// records, messages to the log and the user, the collected errors put onto a document, and the
// translation of string keys.
//
// @code
//   ErrorCode MyProvider::handleEvent_Echo(ScriptID method, IScriptRequestData* data, IScript* target) {
//       ErrorCode result = inVORNLogicScriptUtils::kOperationFailed;
//       std::u16string text;
//       if (!inVORNLogicScriptUtils::getWideText(ScriptIDOf("pnam"), data, text, result)) return result;
//       return inVORNLogicScriptUtils::appendText(data, target, method, text);
//   }
// @endcode
// A reader sets the code only when it fails, so a handler that starts from its own failure code
// keeps it until it sets success itself.

#include "HostTypes.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "ScriptData.h"

#include <string>
#include <vector>

class IScript;
class IScriptRequestData;
class dtpVersionDetail;

class inVORNLogicScriptUtils {
public:
    // The plug-in's codes of script calls; their texts are in its error string table.
    static constexpr ErrorCode kExtractError = 0xa7a00;     // parameter data not extractable; general failure
    static constexpr ErrorCode kParameterError = 0xa7a01;   // a parameter or target missing or of the wrong type
    static constexpr ErrorCode kOperationFailed = 0xa7a03;  // the operation produced nothing

    // Parameter readers: true with the value; otherwise error is set and the value untouched.
    static bool getText(ScriptID id, IScriptRequestData* data, PMString& value, ErrorCode& error);
    static bool getWideText(ScriptID id, IScriptRequestData* data, std::u16string& value, ErrorCode& error);
    static bool getDouble(ScriptID id, IScriptRequestData* data, double& value, ErrorCode& error);
    // The number truncated toward zero.
    static bool getInt32(ScriptID id, IScriptRequestData* data, int32_t& value, ErrorCode& error);
    static bool getBool16(ScriptID id, IScriptRequestData* data, bool16& value, ErrorCode& error);
    // True only for the host boolean 1.
    static bool getBool(ScriptID id, IScriptRequestData* data, bool& value, ErrorCode& error);
    // Replaces (and releases) what value held.
    static bool getObject(ScriptID id, IScriptRequestData* data, InterfacePtr<IScript>& value, ErrorCode& error);
    // A value that is no list is told to the host's script error utilities, whose code is the
    // error; the reader succeeds (with an empty list) only when that code is 0.
    static bool getTextList(ScriptID id, IScriptRequestData* data, std::vector<PMString>& value, ErrorCode& error);
    static bool getWideTextList(ScriptID id, IScriptRequestData* data, std::vector<std::u16string>& value,
                                ErrorCode& error);

    // The answer of the method or property ID for the target.
    static ErrorCode appendReturnData(IScriptRequestData* data, IScript* target, ScriptID id, const ScriptData& value);
    static ErrorCode appendText(IScriptRequestData* data, IScript* target, ScriptID id, const std::u16string& text);
    // A null object answers null.
    static ErrorCode appendObject(IScriptRequestData* data, IScript* target, ScriptID id, IScript* object);
    static ErrorCode appendObjectList(IScriptRequestData* data, IScript* target, ScriptID id,
                                      const std::vector<IScript*>& objects);
    // Whether a property request reads the property of exactly one target (else kExtractError).
    static bool isSingleTargetRead(IScriptRequestData* data, IScript* target);

    // The script name of the method, for logs and timing records; empty (after a software
    // assertion) without request data or script-info manager.
    static std::u16string getScriptMethodName(IScriptRequestData* data, ScriptID method);
    // Logs the message on "serverLog"; with the session service it is shown too, as an error or
    // as information.
    static void serverLog(const std::u16string& message, bool isError);
    // A text frame with the errors collected by log monitoring on the target's document.
    static ErrorCode displayErrorsOnTargetDocument(IScript* target);
    // The version's detail from the installed version interface; empty (asserted) when none is installed.
    static dtpVersionDetail versionDetail(const std::u16string& versionID);
};

namespace inVORNScriptIDs {
// The script ID of a four-letter code, as the providers name their properties and parameters;
// a provider takes the short name in with a using-declaration.
constexpr ScriptID id(const char (&code)[5]) { return ScriptIDOf(code); }
}  // namespace inVORNScriptIDs
