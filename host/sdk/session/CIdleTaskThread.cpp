// Idle tasks reach the session's idle-task manager.
#include "CIdleTaskThread.h"

#include "HostSession.h"
#include "IIdleTaskMgr.h"

namespace {
// Forwards a task's calls to the manager found on the current session, queried anew each time and
// released by the InterfacePtr. Without a session or manager, installing and uninstalling do
// nothing.
IIdleTaskMgr* queryManager() {
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IIdleTaskMgr*>(session->QueryInterface(IID_IIDLETASKMGR)) : nullptr;
}
}  // namespace

void CIdleTaskThread::InstallTask(uint32_t delay) {
    InterfacePtr<IIdleTaskMgr> manager(queryManager());
    if (manager) manager->InstallTask(this, delay);
}

void CIdleTaskThread::UninstallTask() {
    InterfacePtr<IIdleTaskMgr> manager(queryManager());
    if (manager) manager->UninstallTask(this);
}

// Without a manager the answer is kHostStopping, so a body that watches its flags ends instead of
// spinning.
uint32_t CIdleTaskThread::YieldToEventLoop(uint32_t wait) {
    InterfacePtr<IIdleTaskMgr> manager(queryManager());
    return manager ? manager->YieldToEventLoop(this, wait) : IIdleTask::kHostStopping;
}
