#pragma once
// Typed readers of script parameters with the plug-in's error codes, the script name of a method
// and the message of a script to the log and the user. Each reader answers true with the value, or false with the code set: no data for the ID
// kVORNScriptParameterError, data that cannot be extracted kVORNScriptFailedError, data of another
// type kVORNScriptParameterError. Nothing is converted: a number given for a text is refused.

#include "HostTypes.h"
#include "ScriptData.h"

#include <string>
#include <vector>

class IScriptRequestData;

namespace inVORNLogicScriptReaders {

bool readWide(ScriptID id, IScriptRequestData* data, ErrorCode& code, std::u16string& value);
bool readDouble(ScriptID id, IScriptRequestData* data, ErrorCode& code, double& value);
// The number truncated toward zero.
bool readInt32(ScriptID id, IScriptRequestData* data, ErrorCode& code, int32_t& value);
// True only for the host's true value 1.
bool readBool(ScriptID id, IScriptRequestData* data, ErrorCode& code, bool& value);
bool readWideList(ScriptID id, IScriptRequestData* data, ErrorCode& code, std::vector<std::u16string>& value);

// The method's name in the scripting tables; empty (asserted) when it cannot be asked.
std::u16string getScriptMethodName(IScriptRequestData* data, ScriptID method);

// Logs the message on "serverLog" and, when the host offers the session service, shows it in an
// error or information alert.
void serverLog(const std::u16string& message, bool isError);

}  // namespace inVORNLogicScriptReaders
