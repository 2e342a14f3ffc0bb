#pragma once
// A command that runs the commands added to it, in order, as one: the first that fails stops the
// run, and the collection then fails with its error, so that all of it is undone.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ICommand;

class ICommandCollection : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOMMANDCOLLECTION.value };
    // The collection holds a reference to the command until it is destroyed.
    virtual void AddCommand(ICommand* cmd) = 0;
    virtual int32_t GetCommandCount() const = 0;
    // Not reference counted: the collection keeps it.
    virtual ICommand* GetCommand(int32_t index) const = 0;
};
