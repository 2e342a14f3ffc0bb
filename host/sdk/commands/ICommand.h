#pragma once
// A command: a boss with an item list (its targets), data interfaces holding its arguments, a name
// for the undo history and an undoability. The command processor runs it.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDRef.h"

class ICommand : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOMMAND.value };
    // Regular: the command (or its sequence) is one undo step. Auto: its changes join the previous step.
    enum Undoability : int32_t { kRegularUndo = 0, kAutoUndo = 1 };

    virtual const UIDList& GetItemList() const = 0;
    virtual void SetItemList(const UIDList& items) = 0;
    virtual PMString GetName() = 0;
    // The plug-in whose implementation the command is (0: the host's own).
    virtual PluginID GetCreatorID() const = 0;
    virtual Undoability GetUndoability() const = 0;

    // For the command processor: the work, then (on success) the notification.
    virtual void Execute() = 0;
    virtual void ExecuteNotify() = 0;
};
