// The place command: a drop of server objects placed as an ordinary host command, through the
// front document's façade with the request the command carries. A placement the façade answers
// false for fails the command (its error code), so that a failed drop is not taken for success.
#include "ErrorUtils.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNPlaceData.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIShellID.h"
#include "inVORNUISessionCmd.h"
#include "inVORNUIUtils.h"

class inVORNUIPlaceCmd : public inVORNUISessionCmd {
public:
    explicit inVORNUIPlaceCmd(Boss* boss) : inVORNUISessionCmd(boss, "0xa7b00kinVORNUIPlaceKey") {}

protected:
    void Do() override {
        InterfacePtr<IinVORNPlaceData> inVORNPlaceData(this, IID_IINVORNPLACEDATA);
        if (!DTP_ASSERT(inVORNPlaceData)) return;
        InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
        if (!DTP_ASSERT(logicDocCmd)) return;
        if (!logicDocCmd->place(*inVORNPlaceData->get())) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
};

CREATE_PMINTERFACE(inVORNUIPlaceCmd, kinVORNUIPlaceCmdImpl);
