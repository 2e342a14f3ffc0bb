// The start-up command, run once after the host started: the default shortcuts, then the connect
// dialog, left open while the command completes.
#include "PlugInRegistration.h"
#include "inVORNUIShellID.h"
#include "inVORNUISessionCmd.h"
#include "inVORNUIUtils.h"

class inVORNUIStartupCmd : public inVORNUISessionCmd {
public:
    explicit inVORNUIStartupCmd(Boss* boss) : inVORNUISessionCmd(boss, "0xa7b00kinVORNUIStartupKey") {}

protected:
    void Do() override {
        inVORNUIUtils::addShortcuts();
        inVORNUIUtils::showDialog(kinVORNUIConnectDBDialogView, false);
    }
};

CREATE_PMINTERFACE(inVORNUIStartupCmd, kinVORNUIStartupCmdImpl);
