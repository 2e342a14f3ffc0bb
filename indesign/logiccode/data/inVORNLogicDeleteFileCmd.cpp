// Deletes a local file (the local copy of a server document that is closed).
#include "Command.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNLogicID.h"

#include <filesystem>

class inVORNLogicDeleteFileCmd : public Command {
public:
    explicit inVORNLogicDeleteFileCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override {
        InterfacePtr<IStringData> stringData(this, IID_ISTRINGDATA);
        if (!DTP_ASSERT(stringData)) return;
        // Whether the file could be deleted does not matter to the caller.
        std::error_code ec;
        std::filesystem::remove(stringData->GetString().GetPlatformString(), ec);
    }

    PMString* CreateName() override { return new PMString("0xa7a00kVORNLogicDeleteLocalCopyCmdKey"); }
};

CREATE_PMINTERFACE(inVORNLogicDeleteFileCmd, kinVORNLogicDeleteFileCmdImpl);
