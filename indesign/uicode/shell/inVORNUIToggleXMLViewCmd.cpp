// The structure-view refresh: a shown structure view is hidden and shown again, so that the host
// rebuilds it; a hidden one is left alone.
#include "PlugInRegistration.h"
#include "inVORNUIShellID.h"
#include "inVORNUISessionCmd.h"
#include "inVORNUIUtils.h"

class inVORNUIToggleXMLViewCmd : public inVORNUISessionCmd {
public:
    explicit inVORNUIToggleXMLViewCmd(Boss* boss) : inVORNUISessionCmd(boss, "0xa7b00kinVORNUIStartupKey") {}

protected:
    void Do() override {
        if (!inVORNUIUtils::structureViewShown()) return;
        inVORNUIUtils::toggleStructureView();
        inVORNUIUtils::toggleStructureView();
    }
};

CREATE_PMINTERFACE(inVORNUIToggleXMLViewCmd, kinVORNUIToggleXMLViewCmdImpl);
