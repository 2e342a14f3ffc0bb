// What the host-independent session front and bridge need of this plug-in, installed when the
// library is loaded: the logic plug-in's session façade as the bridge's backend, the built-in
// images, the shared settings and the front document's record for the session front, and the
// host's alerts and string tables for this plug-in's copy of the log's user messages.
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIImages.h"
#include "inVORNUILogicSession.h"
#include "inVORNUserMessageHandler.h"
#include "dtpUIDTPAdaptor.h"

namespace {

class inVORNUISessionHost final : public dtpUIDBFacade::Host {
public:
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return inVORNUIImages::all(); }
    dtpVORNAppDataHolder appData() override { return inVORNRecordAccess::getVORNAppDataHolder(); }
    bool frontDocData(dtpVORNDocDataHolder& record) override { return inVORNRecordAccess::getFrontDocDataHolder(record); }
    void chooseContextAndVersion() override {
        dtpUIDTPAdaptor::changeContextAndVersion();
    }
};

struct Installation {
    Installation() {
        static inVORNUISessionHost host;
        static inVORNUserMessageHandler messages;
        dtpUIDBInterface::install(&inVORNUILogicSession::lookUp);
        dtpUIDBFacade::installHost(&host);
        dtpUserMessageHandler::install(&messages);
    }
};
const Installation kInstallation;

}  // namespace
