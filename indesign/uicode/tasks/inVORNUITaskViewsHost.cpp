// What following object links needs of the plug-in: the selections of the publication view and
// the object tree panel, showing a server path in either, and opening a server document.
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVORNTaskPanelUtils.h"
#include "dtpVORNTreeViewUtils.h"

namespace {

class inVORNUITaskViews : public dtpVORNTaskPanelUtils::Views {
public:
    dtpVORNObjectRef selectedObject(const std::u16string& view, std::u16string& userType) override {
        userType.clear();
        if (view == dtpVORNTaskURL::kPublicationView) return dtpVORNPublicationViewUtils::getSelectedObjectRef();
        dtpVORNPageItemDataHolder holder;
        userType = dtpVORNTreeViewUtils::getSelectedObjectRefAndUserType(holder);
        return holder.object;
    }
    void showInPublicationView(const std::vector<dtpObjectDetail>& path) override {
        dtpVORNPublicationViewUtils::gotoObject(path);
    }
    void showInStructureView(const std::vector<dtpObjectDetail>& path) override {
        dtpVORNTreeViewUtils::gotoObject(path);
    }
    bool openObjectDocument(const dtpObjectDetail& object) override {
        return dtpUIDTPAdaptor::openObjectDocument(object);
    }
};

struct TaskViewsInstallation {
    TaskViewsInstallation() {
        static inVORNUITaskViews views;
        dtpVORNTaskPanelUtils::installViews(&views);
    }
};
const TaskViewsInstallation kTaskViewsInstallation;

}  // namespace
