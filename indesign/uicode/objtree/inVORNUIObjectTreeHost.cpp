// What the object tree's controller needs of the plug-in: the object tree panel and the local
// files of assets, below the asset folder the logic plug-in knows or downloaded when missing.
#include "dtpTreeController.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNUIUtils.h"

namespace {

class inVORNUIObjectTreeHost : public dtpTreeController::Host {
public:
    void emptyTreePanel() override { dtpVORNTreeViewUtils::emptyTreePanel(); }
    void refreshTreePanel() override { dtpVORNTreeViewUtils::refreshTreePanel(); }
    std::u16string assetFilePath(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                 const dtpAssetDetail& asset) override {
        return inVORNUIUtils::lowResolutionAssetFile(context, workspace, asset);
    }
};

struct ObjectTreeInstallation {
    ObjectTreeInstallation() {
        static inVORNUIObjectTreeHost host;
        dtpTreeController::installHost(&host);
    }
};
const ObjectTreeInstallation kObjectTreeInstallation;

}  // namespace
