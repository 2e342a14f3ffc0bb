// The command collection: its list of commands and the command that runs them.
#include "CmdUtils.h"
#include "Command.h"
#include "ICommandCollection.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

#include <vector>

namespace {

class CCommandCollection : public CPMUnknown<ICommandCollection> {
public:
    explicit CCommandCollection(Boss* boss) : CPMUnknown<ICommandCollection>(boss) {}
    void AddCommand(ICommand* cmd) override {
        if (!cmd) return;
        cmd->AddRef();
        commands_.emplace_back(cmd);
    }
    int32_t GetCommandCount() const override { return static_cast<int32_t>(commands_.size()); }
    ICommand* GetCommand(int32_t index) const override { return commands_.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<InterfacePtr<ICommand>> commands_;
};
CREATE_PMINTERFACE(CCommandCollection, kCommandCollectionImpl);

class CCommandCollectionCmd : public Command {
public:
    explicit CCommandCollectionCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<ICommandCollection> collection(this, IID_ICOMMANDCOLLECTION);
        // An empty collection does nothing and succeeds; the processor keeps the first failure's code.
        for (int32_t i = 0; i < collection->GetCommandCount(); ++i)
            if (CmdUtils::ProcessCommand(collection->GetCommand(i)) != kSuccess) return;
    }
    PMString* CreateName() override { return new PMString("Command Collection"); }
};
CREATE_PMINTERFACE(CCommandCollectionCmd, kCommandCollectionCmdImpl);

}  // namespace
