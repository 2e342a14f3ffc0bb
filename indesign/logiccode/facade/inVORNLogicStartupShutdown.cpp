// Start-up and shutdown of the logic plug-in.
#include "CPMUnknown.h"
#include "DocumentCache.h"
#include "HostSession.h"
#include "IServerSessionService.h"
#include "IStartupShutdownService.h"
#include "IinVORNLogicAppPersistData.h"
#include "PlugInRegistration.h"
#include "dtpAssetFileWriter.h"
#include "dtpCachedDoc.h"
#include "dtpCachedDocHelper.h"
#include "dtpFlatPlanEntry.h"
#include "dtpFlatPlanHandler.h"
#include "dtpJustifyPageHandler.h"
#include "dtpConvInterface.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVariantFlatPlanHandler.h"
#include "dtpVariantPlanEntry.h"
#include "dtpVersionClient.h"
#include "dtpXMLPlaceEntry.h"
#include "inVORNLogicID.h"
#include "inVORNPageFactory.h"
#include "inVORNUserMessageHandler.h"
#include "inVORNUtils.h"
#include "indtpVORNLogicEvent.h"

namespace {
// Startup hands the addresses of these objects to the generic code, so they live at file level and
// outlast the call; Shutdown clears each registration again.
inVORNUserMessageHandler gUserMessages;
inVORNPageFactory gPageFactory;
dtpSaveDocToDBHandler gSaveHandler;

// The document model writes downloaded documents through the host's confined asset files.
class AssetFileWriter : public dtpAssetFileWriter {
public:
    std::u16string writeTempFileWithID(const dtpAssetDetail& asset, const std::u16string& identifier) override {
        return dtpVORNAssetUtils::writeTempFileWithID(asset, identifier);
    }
    std::u16string writeUniqueTempFile(const dtpAssetDetail& asset, const std::u16string& text) override {
        return dtpVORNAssetUtils::writeUniqueTempFile(asset, text);
    }
    bool writeBytesToFile(const std::u16string& path, const std::vector<uint8_t>& bytes) override {
        return dtpVORNAssetUtils::writeBytesToFile(path, bytes);
    }
    bool documentFileExists(const std::u16string& fileName, bool* openInHost) override {
        return dtpVORNAssetUtils::documentFileExists(fileName, openInHost);
    }
};
AssetFileWriter gAssetFileWriter;
// The handler scripts' registry and switches live while the plug-in runs.
std::unique_ptr<indtpVORNLogicEvent> gEventPlatform;

// Every document the cache opened goes with the plug-in (one that a window shows stays open).
void closeCachedDocuments() {
    DocumentCache& cache = DocumentCache::getInstance();
    for (const DocumentCache::CachedDocument& entry : cache.getEntries())
        if (entry.helper) entry.helper->close(entry.deleteOnClose);
    // Comes after the loop, which still reads the helper and the delete flag of each entry.
    cache.reset();
}

// The records reach the server through the installed clients; the connection lists contexts
// and workspaces and checks the conversion table after every log-in.
void installServiceClients() {
    dtpObjectRetrievalClient::install();
    dtpVersionClient::install();
    // The default services are kept and only the conversion table check is replaced. The lambda
    // asks for the dtpConvInterface instance at the time of the call, not here.
    dtpDBInterface::Services services = dtpDBInterface::defaultServices();
    services.checkConvTableSettings = [] { dtpConvInterface::getInstance().checkConvTableSettings(); };
    dtpDBInterface::getInstance().setServices(std::move(services));
}

// Works in the reverse order of installServiceClients: the connection loses its services first,
// then the version and the retrieval instances are cleared.
void uninstallServiceClients() {
    dtpDBInterface::getInstance().setServices({});
    dtpVersionInterface::setInstance(nullptr);
    dtpObjectRetrievalInterface::setInstance(nullptr);
}
}  // namespace

// The message handler is the first thing Startup installs and the last thing Shutdown removes, so
// the steps between run with a handler in place. Whatever is added to Startup needs its
// counterpart in Shutdown.
class inVORNLogicStartupShutdown : public CPMUnknown<IStartupShutdownService> {
public:
    explicit inVORNLogicStartupShutdown(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

    void Startup() override {
        DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "inVORNLogicStartupShutdown::Startup");
        dtpUserMessageHandler::install(&gUserMessages);
        dtpAssetFileWriter::setInstance(&gAssetFileWriter);
        installServiceClients();
        dtpPageFactory::setInstance(&gPageFactory);
        dtpSaveDocToDBHandler::setInstance(&gSaveHandler);
        dtpFlatPlanHandler::install();
        dtpVariantFlatPlanHandler::install();
        dtpJustifyPageHandler::install();
        gEventPlatform = std::make_unique<indtpVORNLogicEvent>();
        // Only a bare pointer is passed on; gEventPlatform keeps the ownership.
        dtpVORNLogicEvent::Platform::setInstance(gEventPlatform.get());
        dtpXMLPlaceEntry::install();
        // The generic code's settings start from the workspace's, so that the log finds its options
        // in the data folder the user chose; what configuring changes goes back to the workspace.
        ISession* session = GetExecutionContextSession();
        dtpVORNUtils::setSessionService(inVORNUtils::hasSessionService());
        // Without a session the instance number is left as it is, and the start-up goes on.
        if (session) dtpVORNUtils::setInstanceNumber(session->GetInstanceNumber());
        dtpVORNUtils::setVORNAppDataHolder(inVORNUtils::getVORNAppDataHolder());
        dtpLog::getInstance().configure();
        const dtpVORNAppDataHolder configured = dtpVORNUtils::getVORNAppDataHolder();
        // Written back only when configuring the log has changed a setting, so that an ordinary
        // start leaves the workspace alone.
        if (!(configured == inVORNUtils::getVORNAppDataHolder())) inVORNUtils::setVORNAppDataHolder(configured);
        // The cleaner and the deleter are set ahead of deleteCacheFiles, so that both are in place
        // when it runs.
        dtpVORNUtils::setFolderCleaner(&inVORNUtils::cleanPluginFolders);
        dtpVORNUtils::setFileDeleter(&inVORNUtils::deleteFilesInDirectory);
        dtpCachedDoc::deleteCacheFiles();
        InterfacePtr<IServerSessionService> sessionService(session, IID_ISERVERSESSIONSERVICE);
        if (sessionService) sessionService->SetActive(true);
    }

    void Shutdown() override {
        DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "inVORNLogicStartupShutdown::Shutdown");
        // Comes first, so that the log already knows of the shutdown while everything below is
        // taken down.
        dtpLog::getInstance().setShuttingDown();
        // Documents are closed while the folder hooks, service clients and handlers are still
        // installed, so that closing one can still reach them. Moving this further down would
        // close documents against cleared instances.
        closeCachedDocuments();
        dtpVORNUtils::setFolderCleaner(nullptr);
        dtpVORNUtils::setFileDeleter(nullptr);
        uninstallServiceClients();
        // The pointer is withdrawn before the reset frees the object; the other way round the
        // generic code would for a moment hold a pointer to a destroyed object.
        dtpVORNLogicEvent::Platform::setInstance(nullptr);
        gEventPlatform.reset();
        dtpSaveDocToDBHandler::setInstance(nullptr);
        dtpFlatPlanEntry::setInstance(nullptr);
        dtpJustifyPageHandler::uninstall();
        dtpVariantPlanEntry::setInstance(nullptr);
        dtpXMLActionHandler::setInstance(nullptr);
        dtpPageFactory::setInstance(nullptr);
        dtpAssetFileWriter::setInstance(nullptr);
        dtpUserMessageHandler::install(nullptr);
    }
};

CREATE_PMINTERFACE(inVORNLogicStartupShutdown, kinVORNLogicStartupShutdownImpl);
