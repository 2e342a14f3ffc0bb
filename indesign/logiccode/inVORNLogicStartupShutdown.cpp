// Start-up and shutdown of the logic plug-in.
#include "CPMUnknown.h"
#include "HostSession.h"
#include "IServerSessionService.h"
#include "IStartupShutdownService.h"
#include "IinVORNLogicAppPersistData.h"
#include "PlugInRegistration.h"
#include "dtpConvInterface.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVersionClient.h"
#include "inVORNLogicID.h"
#include "inVORNPageFactory.h"
#include "inVORNUserMessageHandler.h"
#include "inVORNUtils.h"

namespace {
inVORNUserMessageHandler gUserMessages;
inVORNPageFactory gPageFactory;

// The records reach the server through the installed clients; the connection lists contexts
// and workspaces and checks the conversion table after every log-in.
void installServiceClients() {
    dtpObjectRetrievalClient::install();
    dtpVersionClient::install();
    dtpDBInterface::Services services = dtpDBInterface::defaultServices();
    services.checkConvTableSettings = [] { dtpConvInterface::getInstance().checkConvTableSettings(); };
    dtpDBInterface::getInstance().setServices(std::move(services));
}

void uninstallServiceClients() {
    dtpDBInterface::getInstance().setServices({});
    dtpVersionInterface::setInstance(nullptr);
    dtpObjectRetrievalInterface::setInstance(nullptr);
}
}  // namespace

class inVORNLogicStartupShutdown : public CPMUnknown<IStartupShutdownService> {
public:
    explicit inVORNLogicStartupShutdown(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

    void Startup() override {
        DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "inVORNLogicStartupShutdown::Startup");
        dtpUserMessageHandler::install(&gUserMessages);
        installServiceClients();
        dtpPageFactory::setInstance(&gPageFactory);
        // The generic code's settings start from the workspace's, so that the log finds its options
        // in the data folder the user chose; what configuring changes goes back to the workspace.
        ISession* session = GetExecutionContextSession();
        dtpVORNUtils::setSessionService(inVORNUtils::hasSessionService());
        if (session) dtpVORNUtils::setInstanceNumber(session->GetInstanceNumber());
        dtpVORNUtils::setVORNAppDataHolder(inVORNUtils::getVORNAppDataHolder());
        dtpLog::getInstance().configure();
        const dtpVORNAppDataHolder configured = dtpVORNUtils::getVORNAppDataHolder();
        if (!(configured == inVORNUtils::getVORNAppDataHolder())) inVORNUtils::setVORNAppDataHolder(configured);
        inVORNUtils::cleanPluginFolders();
        InterfacePtr<IServerSessionService> sessionService(session, IID_ISERVERSESSIONSERVICE);
        if (sessionService) sessionService->SetActive(true);
    }

    void Shutdown() override {
        DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "inVORNLogicStartupShutdown::Shutdown");
        dtpLog::getInstance().setShuttingDown();
        uninstallServiceClients();
        dtpPageFactory::setInstance(nullptr);
        dtpUserMessageHandler::install(nullptr);
    }
};

CREATE_PMINTERFACE(inVORNLogicStartupShutdown, kinVORNLogicStartupShutdownImpl);
