// The plug-in's start-up and shutdown: its log, the start-up command scheduled for the host's first
// round, and the command interceptor installed on the host's command processor until shutdown.
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "HostSession.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "IStartupShutdownService.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIShellID.h"

namespace {

// The session's command processor, counted; null (asserted) without one.
ICommandProcessor* queryCommandProcessor() {
    ISession* session = GetExecutionContextSession();
    ICommandProcessor* proc = session ? session->QueryCommandProcessor() : nullptr;
    DTP_ASSERT(proc);
    return proc;
}

}  // namespace

class inVORNUIStartupShutdown : public CPMUnknown<IStartupShutdownService> {
public:
    explicit inVORNUIStartupShutdown(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

    void Startup() override {
        dtpLog::getInstance().configure();
        InterfacePtr<ICommand> startup(CmdUtils::CreateCommand(kinVORNUIStartupCmdBoss));
        if (!DTP_ASSERT(startup)) return;
        CmdUtils::ScheduleCommand(startup.get(), CmdUtils::kLowestPriority);
        InterfacePtr<ICommandInterceptor> cmdInterceptor(this, IID_ICOMMANDINTERCEPTOR);
        if (!DTP_ASSERT(cmdInterceptor)) return;
        InterfacePtr<ICommandProcessor> proc(queryCommandProcessor());
        if (proc) proc->InstallInterceptor(cmdInterceptor.get());
    }

    void Shutdown() override {
        InterfacePtr<ICommandInterceptor> cmdInterceptor(this, IID_ICOMMANDINTERCEPTOR);
        if (!DTP_ASSERT(cmdInterceptor)) return;
        InterfacePtr<ICommandProcessor> proc(queryCommandProcessor());
        if (proc) proc->DeinstallInterceptor(cmdInterceptor.get());
    }
};

CREATE_PMINTERFACE(inVORNUIStartupShutdown, kinVORNUIStartupShutdownImpl);
