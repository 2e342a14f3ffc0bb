#pragma once
// What the publication view's widget tests share: the plug-in loaded in a host with its built-in
// images, and one widget of a class of the plug-in in a panel, drawn to a display list.
#include "HostApp.h"
#include "HostUI.h"
#include "PlugInRegistration.h"
#include "UIPainter.h"
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "inVORNUIID.h"
#include "inVORNUIImages.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The built-in images, "noimage.gif" among them unless taken out.
class PubViewImagesHost : public dtpUIDBFacade::Host {
public:
    std::vector<dtpUIDBFacade::NamedImage> images = inVORNUIImages::all();
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return {}; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
};

class PubViewWidgetTest : public dtpLogTest {
public:
    static std::vector<DisplayItem> itemsOf(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
        std::vector<DisplayItem> found;
        for (const DisplayItem& item : items)
            if (item.op == op) found.push_back(item);
        return found;
    }

protected:
    // The widget of the class and kind, 220 by 307 at (10, 5) of a panel.
    void makeWidget(ClassID cls, WidgetKind kind) {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUIDBFacade::installHost(&host);
        getUIDBFacade().clearCache();
        app = std::make_unique<HostApp>();
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app->Startup();
        WidgetSpec root;
        root.kind = WidgetKind::kPanel;
        root.frame = {0, 0, 240, 320};
        root.children = {{.kind = kind, .id = WidgetID(0x98e01), .frame = {10, 5, 230, 312}, .cls = cls}};
        IControlView* panel = app->UI().MakeWidgets(root, nullptr);
        ASSERT_NE(panel, nullptr);
        widget = HostUI::Current().Children(panel).front();
        ASSERT_NE(widget, nullptr);
    }
    void TearDown() override {
        app.reset();
        getUIDBFacade().clearCache();
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    std::vector<DisplayItem> draw() { return UIPainter::DisplayList(widget); }

    PubViewImagesHost host;
    std::unique_ptr<HostApp> app;
    IControlView* widget = nullptr;
};
