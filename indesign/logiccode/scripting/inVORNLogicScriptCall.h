#pragma once
// What the logic plug-in's script providers share around each call: the logged and timed run of
// one method, and the one document, page or page item a call is made on.
//
// @code
//   ErrorCode MyProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
//       return inVORNLogicScriptCall::run("Doc", method, data, [&] { return handle(method, data, script); });
//   }
// @endcode

#include "CmdUtils.h"
#include "HostTypes.h"
#include "ICommand.h"
#include "InterfacePtr.h"
#include "ScriptData.h"
#include "UIDRef.h"
#include "dtpLog.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNLogicUtils.h"

#include <functional>

class IScript;
class IScriptRequestData;

namespace inVORNLogicScriptCall {

// Logs "<label> script method ID <n> start" and "... ended. Result <code>" on the category
// "script" at level 4 and times the method under its script name; a handler's generic failure
// (kFailure) is answered as inVORNLogicScriptUtils::kExtractError.
ErrorCode run(const char* label, ScriptID method, IScriptRequestData* data, const std::function<ErrorCode()>& handler);

// The one persistent object a call is made on. kSuccess with its reference; without a script
// object inVORNLogicScriptUtils::kParameterError; without request data, or with a target that is not one
// persistent object, inVORNLogicScriptUtils::kExtractError.
ErrorCode target(IScriptRequestData* data, IScript* script, UIDRef& object);

// The one object and the XML text ('iSxs') of an xmlAction call: kSuccess, else the code the call
// ends with (the target's, or the reader's).
ErrorCode xmlActionRequest(IScriptRequestData* data, IScript* script, UIDRef& object, std::u16string& text);

// Stores a record on the object through its set-data command (the class's interface of the
// record's kind): kSuccess, or inVORNLogicScriptUtils::kExtractError when the command or its data interface is
// missing (asserted) or the command failed.
template <class DataInterface, class Record>
ErrorCode setDataByCommand(ClassID commandClass, const Record& record, const UIDRef& object) {
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(commandClass));
    if (!DTP_ASSERT(setDataCmd)) return inVORNLogicScriptUtils::kExtractError;
    InterfacePtr<DataInterface> setData(setDataCmd, UseDefaultIID());
    if (!DTP_ASSERT(setData)) return inVORNLogicScriptUtils::kExtractError;
    setData->set(record);
    setDataCmd->SetItemList(UIDList(object));
    return inVORNLogicUtils::processCommand(setDataCmd.get()) ? kSuccess : inVORNLogicScriptUtils::kExtractError;
}

}  // namespace inVORNLogicScriptCall
