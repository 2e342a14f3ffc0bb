#pragma once
// A fixture library for the tree toolkit's tests: the plug-in's own classes plus a list dialog of
// five rows on inVORNUIListTreeDialogController, a composite tree (three rows) and one without its
// composite, and a widget whose delegating handler takes over double clicks.

#include "HostApp.h"
#include "PlugInRegistration.h"
#include "PlugInResources.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIID.h"

#include <memory>
#include <string>
#include <vector>

namespace ListTreeFixture {

constexpr int32_t kListDialogView = 7000;
// The list's row widget number: its tree type, row widget type and row view.
constexpr int32_t kRowView = 7001;
constexpr WidgetID kListDialog{0x98c00};
constexpr WidgetID kList{0x98c01};
constexpr WidgetID kRowLabel{0x98c02};
constexpr WidgetID kRowCheck{0x98c03};
constexpr WidgetID kCompositeTree{0x98c04};
constexpr WidgetID kBareTree{0x98c05};
constexpr WidgetID kDelegating{0x98c06};
constexpr WidgetID kUndelegated{0x98c07};
constexpr WidgetID kTreesPanel{0x98c08};
constexpr int32_t kCompositeTreeType = 7002;

// What the fixture saw: rows filled by the controller, double clicks taken over and events that
// reached the delegated handler, node-observer calls reaching the composite.
struct Counts {
    int rowFills = 0;
    int doubleClicksTaken = 0;
    int delegatedEvents = 0;
    int observerCalls = 0;
    std::vector<std::u16string> doubleClickedRows;
};
Counts& counts();

// The plug-in's resources with the fixture's classes and views.
const PlugInResources& Resources();
// The panel with the composite tree, the tree without composite and the two handler widgets.
WidgetSpec TreesPanel();

// A test with its own log and a host that has the fixture library loaded and started.
class HostTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        counts() = Counts();
        app = std::make_unique<HostApp>();
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), Resources());
        app->Startup();
    }
    void TearDown() override {
        app->Shutdown();
        app.reset();
        dtpLogTest::TearDown();
    }
    std::unique_ptr<HostApp> app;
};

}  // namespace ListTreeFixture
