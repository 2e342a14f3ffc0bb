#pragma once
// The base of the plug-in's commands that work on the session rather than a document: their target
// is the session's workspace database, and they are named by the given string key.

#include "Command.h"
#include "HostSession.h"
#include "IWorkspace.h"

class inVORNUISessionCmd : public Command {
public:
    inVORNUISessionCmd(Boss* boss, const char* nameKey) : Command(boss), nameKey_(nameKey) {}

protected:
    void SetUpTarget() override {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
        if (workspace) SetTarget(GetDataBase(workspace.get()));
    }
    // A new string each time the host asks.
    PMString* CreateName() override { return new PMString(nameKey_); }

private:
    const char* nameKey_;
};
