// What the publication tree's controller needs of the host: the front document's record and the
// session's version and context in the shared settings. The publication view that empties and
// builds its tree comes with its panel; until then those two steps have nothing to do.
#include "dtpPublicationTreeController.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"

namespace {

class inVORNUIPublicationTreeHost : public dtpPublicationTreeController::Host {
public:
    bool frontDocData(dtpVORNDocDataHolder& record) override {
        return inVORNRecordAccess::getFrontDocDataHolder(record);
    }
    bool setFrontDocData(const dtpVORNDocDataHolder& record) override {
        return inVORNRecordAccess::setVORNDocDataHolder(inVORNRecordAccess::frontDocument(), record);
    }
    void setAppDataVersion(const std::u16string& versionID) override { dtpUIDTPAdaptor::setAppDataVersion(versionID); }
    void setAppDataContext(const std::u16string& contextID) override { dtpUIDTPAdaptor::setAppDataContext(contextID); }
    void emptyTree() override {}
    void createView() override {}
};

struct PublicationTreeInstallation {
    PublicationTreeInstallation() {
        static inVORNUIPublicationTreeHost host;
        dtpPublicationTreeController::installHost(&host);
    }
};
const PublicationTreeInstallation kPublicationTreeInstallation;

}  // namespace
