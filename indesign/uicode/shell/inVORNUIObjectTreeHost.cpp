// What the object tree's controller needs of the plug-in: the object tree panel and the local
// files of assets, below the asset folder the logic plug-in knows or downloaded when missing.
#include "HostSession.h"
#include "IinVORNLogicCmd.h"
#include "dtpTreeController.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNTreeViewUtils.h"

namespace {

class inVORNUIObjectTreeHost : public dtpTreeController::Host {
public:
    void emptyTreePanel() override { dtpVORNTreeViewUtils::emptyTreePanel(); }
    void refreshTreePanel() override { dtpVORNTreeViewUtils::refreshTreePanel(); }
    std::u16string assetFilePath(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                 const dtpAssetDetail& asset) override {
        Utils<IinVORNLogicCmd> logic;
        const std::u16string root = logic && !asset.relativePath.empty() ? logic->getAssetPath() : u"";
        return dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, asset, true, root);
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
