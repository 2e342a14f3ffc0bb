#pragma once
// Base of a command implementation: subclasses do their work in Do, announce it in DoNotify and
// name themselves in CreateName. A failing Do sets the global error code.

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ICommand.h"
#include "InterfacePtr.h"

#include <memory>

class Command : public CPMUnknown<ICommand> {
public:
    explicit Command(Boss* boss) : CPMUnknown<ICommand>(boss) {}

    const UIDList& GetItemList() const override { return items_; }
    void SetItemList(const UIDList& items) override { items_ = items; }
    PMString GetName() override;
    PluginID GetCreatorID() const override;
    Undoability GetUndoability() const override { return undoability_; }
    void Execute() override {
        SetUpTarget();
        Do();
    }
    // The database the command works on (set up before Do); null when it named none.
    IDataBase* GetTarget() const { return target_; }
    void ExecuteNotify() override { DoNotify(); }

protected:
    virtual void Do() = 0;
    // Names the database the command works on (SetTarget); the default names none.
    virtual void SetUpTarget() {}
    void SetTarget(IDataBase* db) { target_ = db; }
    virtual void DoNotify() {}
    // A new string with the command's name; null for none.
    virtual PMString* CreateName() { return nullptr; }
    void SetUndoability(Undoability undoability) { undoability_ = undoability; }

private:
    UIDList items_;
    IDataBase* target_ = nullptr;
    Undoability undoability_ = kRegularUndo;
};

// A new command of the class on the object `target`, its data interface set to `value`: how an
// object's command factory (a story's, a table's) hands out its edits. Null when the class has no
// ICommand; without the data interface the command is returned unset, to fail when it runs.
template <class DataInterface, class Value>
ICommand* CreateCommandOn(const UIDRef& target, ClassID cls, PMIID dataIID, const Value& value) {
    ICommand* cmd = CmdUtils::CreateCommand(cls);
    InterfacePtr<DataInterface> data(cmd, dataIID);
    if (!cmd || !data) return cmd;
    data->Set(value);
    cmd->SetItemList(UIDList(target));
    return cmd;
}
