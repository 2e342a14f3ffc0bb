// The document command utilities and their save command.
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "HostIDs.h"
#include "HostSession.h"
#include "IDocumentCommands.h"
#include "IDocumentUtils.h"
#include "IIntData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

namespace {

// Saves the document of its item list with the interface flags of its int data.
class SaveDocCmd : public Command {
public:
    explicit SaveDocCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override {
        InterfacePtr<IIntData> uiFlags(this, IID_IINTDATA);
        const UIDList& items = GetItemList();
        Utils<IDocumentUtils> documents;
        // The document utilities set the global error code and text of a failed save.
        if (items.Length() != 1 || !documents ||
            documents->Save(items.GetRef(0), uiFlags ? uiFlags->GetInt() : 0) != kSuccess) {
            if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess) ErrorUtils::PMSetGlobalErrorCode(kFailure);
        }
    }
    PMString* CreateName() override { return new PMString("Save Document"); }
};
CREATE_PMINTERFACE(SaveDocCmd, kSaveDocCmdImpl);

class CDocumentCommands : public CPMUnknown<IDocumentCommands> {
public:
    explicit CDocumentCommands(Boss* boss) : CPMUnknown<IDocumentCommands>(boss) {}
    ICommand* CreateSaveCommand(const UIDRef& document, int32_t uiFlags) override {
        ICommand* command = CmdUtils::CreateCommand(kSaveDocCmdBoss);
        if (!command) return nullptr;
        InterfacePtr<IIntData> flags(command, IID_IINTDATA);
        if (flags) flags->Set(uiFlags);
        command->SetItemList(UIDList(document));
        return command;
    }
};
CREATE_PMINTERFACE(CDocumentCommands, kDocumentCommandsImpl);

}  // namespace
