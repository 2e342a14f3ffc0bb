#pragma once
// Base of a command implementation: subclasses do their work in Do, announce it in DoNotify and
// name themselves in CreateName. A failing Do sets the global error code.

#include "CPMUnknown.h"
#include "ICommand.h"

#include <memory>

class Command : public CPMUnknown<ICommand> {
public:
    explicit Command(Boss* boss) : CPMUnknown<ICommand>(boss) {}

    const UIDList& GetItemList() const override { return items_; }
    void SetItemList(const UIDList& items) override { items_ = items; }
    PMString GetName() override;
    PluginID GetCreatorID() const override;
    Undoability GetUndoability() const override { return undoability_; }
    void Execute() override { Do(); }
    void ExecuteNotify() override { DoNotify(); }

protected:
    virtual void Do() = 0;
    virtual void DoNotify() {}
    // A new string with the command's name; null for none.
    virtual PMString* CreateName() { return nullptr; }
    void SetUndoability(Undoability undoability) { undoability_ = undoability; }

private:
    UIDList items_;
    Undoability undoability_ = kRegularUndo;
};
