#pragma once
// The task tests in process against the test server: both plug-ins' code loaded and started, the
// demo user logged in (a version question cancelled), the task filter empty and the tree not yet
// fetched; the path of a task in the tree and the workflow requests the server received.
#include "../InProcessLogIn.h"
#include "HostApp.h"
#include "HostUI.h"
#include "PlugInRegistration.h"
#include "dtpLogTestSupport.h"
#include "dtpTaskFilter.h"
#include "dtpTaskTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TaskServerTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpTaskFilter::getInstance().fromString(u"");
        StartLoggedIn(app, LOGIC_PLUGIN, server.http(), started);
        if (HasFatalFailure()) return;
        // The log-in refreshes the tree; each test starts from a tree not yet fetched.
        tree.reset();
        server.server->clearJournal();
        app.Alerts().Clear();
    }
    void TearDown() override {
        tree.reset();
        dtpTaskFilter::getInstance().fromString(u"");
        if (started) app.Shutdown();
        dtpLogTest::TearDown();
    }
    // The path of the task in the tree; the root path when it is not shown.
    dtpIntPath pathOf(const std::u16string& taskID) {
        const dtpTaskTreeModel& model = tree.getModel();
        for (int32_t g = 0; g < model.getNode({}).childCount; ++g)
            for (int32_t t = 0; t < model.getNode({g}).childCount; ++t)
                if (model.getNode({g, t}).task.id.id == taskID) return {g, t};
        return {};
    }
    // The bodies of the workflow requests of one operation.
    std::vector<std::string> sent(const std::string& operation) {
        std::vector<std::string> bodies;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            if (entry.path.find("WfmWS") != std::string::npos && entry.body.find("<wfm:" + operation) != std::string::npos)
                bodies.push_back(entry.body);
        return bodies;
    }
    static bool has(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

    dbtest::RunningServer server;
    HostApp app;
    bool started = false;
    dtpTaskTreeController& tree = dtpTaskTreeController::getInstance();
};
