#pragma once
// A fixture for the attribute tree until its host views exist: a palette panel with two composite
// trees over the attribute tree controller (one for the front document's kind, one in table mode),
// whose rows show an expander, a tri-state box, the node's icon and its label; ticking a box ticks
// the node. The host has the logic plug-in loaded and the user-interface plug-in's code started,
// and logs in to a test server through the session front.

#include "HostApp.h"
#include "PlugInResources.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIID.h"
#include "testServerSupport.h"

#include <memory>
#include <string>

namespace AttrTreeFixture {

constexpr WidgetID kPanel{0x98d40};
constexpr WidgetID kDocumentTree{0x98d41};
constexpr WidgetID kTableTree{0x98d42};
constexpr WidgetID kRowCheck{0x98d43};
constexpr WidgetID kRowIcon{0x98d44};
constexpr WidgetID kRowLabel{0x98d45};
constexpr int32_t kTreeType = 0x98d46;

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
    // Makes a new front document of that kind (0: none).
    void frontDocumentOfKind(int32_t kind);

    std::unique_ptr<dbtest::RunningServer> server;
    std::unique_ptr<HostApp> app;
};

}  // namespace AttrTreeFixture
