// What the publication tree's controller needs of the host: the front document's record, the
// session's version and context in the shared settings, and the publication view's tree, emptied
// and built again while its panel is shown.
#include "dtpPublicationTreeController.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPublicationViewUtils.h"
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
    void emptyTree() override {
        if (dtpVORNPublicationViewUtils::isPanelShown()) dtpVORNPublicationViewUtils::emptyTree();
    }
    void createView() override {
        if (dtpVORNPublicationViewUtils::isPanelShown()) dtpVORNPublicationViewUtils::createView();
    }
};

struct PublicationTreeInstallation {
    PublicationTreeInstallation() {
        static inVORNUIPublicationTreeHost host;
        dtpPublicationTreeController::installHost(&host);
    }
};
const PublicationTreeInstallation kPublicationTreeInstallation;

}  // namespace
