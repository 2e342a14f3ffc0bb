// The command interceptor: when the host's interface preferences change, the session front drops
// its cached objects and icons so that the panels fetch them again. It never handles a command.
#include "ActionIDs.h"
#include "CPMUnknown.h"
#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "PlugInRegistration.h"
#include "dtpUIDBFacade.h"
#include "inVORNUIShellID.h"

namespace {

// The name of the host's interface-preferences command, compared whole.
constexpr char16_t kSetUIPrefsCmdName[] = u"Set UserInterface Prefs";

}  // namespace

class inVORNUICommandInterceptor : public CPMUnknown<ICommandInterceptor> {
public:
    explicit inVORNUICommandInterceptor(Boss* boss) : CPMUnknown<ICommandInterceptor>(boss) {}

    InterceptResult InterceptProcessCommand(ICommand* cmd) override {
        if (cmd && cmd->GetCreatorID() == kUIPrefsCreatorID && cmd->GetName().GetText() == kSetUIPrefsCmdName)
            getUIDBFacade().clearCache();
        return kCmdNotHandled;
    }
    InterceptResult InterceptScheduleCommand(ICommand*) override { return kCmdNotHandled; }
};

CREATE_PMINTERFACE(inVORNUICommandInterceptor, kinVORNUICommandInterceptorImpl);
