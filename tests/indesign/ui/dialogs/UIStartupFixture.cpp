// The fixture's test command: its creator and name are what the test last chose.
#include "UIStartupFixture.h"

#include "Command.h"

namespace UIStartupFixture {

NamedCmd& namedCmd() {
    static NamedCmd named;
    return named;
}

namespace {

class NamedTestCmd : public Command {
public:
    explicit NamedTestCmd(Boss* boss) : Command(boss) {}
    PluginID GetCreatorID() const override { return namedCmd().creator; }

protected:
    void Do() override {}
    PMString* CreateName() override { return new PMString(namedCmd().name, false); }
};
CREATE_PMINTERFACE(NamedTestCmd, kNamedCmdImpl);

}  // namespace

}  // namespace UIStartupFixture
