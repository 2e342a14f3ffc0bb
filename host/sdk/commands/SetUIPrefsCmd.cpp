// The host's interface-preferences command. The stand-in keeps no interface preferences; the
// command exists so that interceptors see it as the host's: its creator and its name.
#include "ActionIDs.h"
#include "Command.h"
#include "PlugInRegistration.h"

namespace {

class SetUIPrefsCmd : public Command {
public:
    explicit SetUIPrefsCmd(Boss* boss) : Command(boss) {}
    PluginID GetCreatorID() const override { return kUIPrefsCreatorID; }

protected:
    void Do() override {}
    PMString* CreateName() override { return new PMString(u"Set UserInterface Prefs", false); }
};
CREATE_PMINTERFACE(SetUIPrefsCmd, kSetUIPrefsCmdImpl);

}  // namespace
