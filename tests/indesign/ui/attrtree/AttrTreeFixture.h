#pragma once
// A fixture for the attribute tree view: a palette panel with two attribute tree widgets (one for
// the front document's kind, one showing all groups), both with check boxes and attribute nodes
// that open. The host has the logic plug-in loaded and the user-interface plug-in's code started,
// and logs in to a test server through the session front.

#include "HostApp.h"
#include "PlugInResources.h"
#include "dtpLogTestSupport.h"
#include "dtpIntPath.h"
#include "inVORNUIAttribTreeID.h"
#include "testServerSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace AttrTreeFixture {

constexpr WidgetID kPanel{0x98d40};
constexpr WidgetID kDocumentTree{0x98d41};
constexpr WidgetID kTableTree{0x98d42};
constexpr WidgetID kRowCheck = kinVORNAttribTreeRowCheckBoxWidgetID;
constexpr int32_t kTreeType = kinVORNAttribTreeType;

// The user-interface plug-in's resources with the fixture's classes and panel.
const PlugInResources& Resources();

// A host with both plug-ins against a test server of its own; the session logs in as "demo" on the
// version V-AP in the context ctx-de.
class ServerTest : public dtpLogTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs in through the session front; false when refused.
    bool logIn();
    // The tree's rows as the flow's row dump prints them.
    std::string rows(WidgetID tree);
    // The tree widget on the panel.
    IControlView* treeView(WidgetID tree);
    // Opens the rows at those view paths as the expander does: their children are loaded first.
    void open(WidgetID tree, const std::vector<dtpIntPath>& paths);
    // Makes a new front document of that kind (0: none).
    void frontDocumentOfKind(int32_t kind);

    std::unique_ptr<dbtest::RunningServer> server;
    std::unique_ptr<HostApp> app;
};

}  // namespace AttrTreeFixture
