#pragma once
// What the in-process tests of the document upkeep dialogs share: both plug-ins' code in a host of
// the test's own (the logic plug-in loaded from the build, its data folder in a home of the test's),
// the log-in to the test server, a front document, and the answers a test gives an open dialog:
// acting on a widget (inside a row of a list), selecting rows of a list, and checks run while the
// dialog is open.

#include "DocumentModel.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostUI.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "ITreeViewController.h"
#include "PlugInRegistration.h"
#include "UIWidgets.h"
#include "../ProductFile.h"
#include "../TestHome.h"
#include "dtpLayerVersionController.h"
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class UpkeepFixture : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        setenv("HOME", home.path.c_str(), 1);
        const std::string data = home.path + "/vorn-dtp/indesign/";
        std::filesystem::create_directories(data);
        // One request per call, so that a fault the server gives is the answer at once.
        std::ofstream(data + "inVORNLogOptions.xml")
            << "<dtpLogOptions>\n\t<dtpLogFile file=\"" << data << "logs/inVORN.0.log\" targetName=\"dtpLog\" />\n"
            << "\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n</dtpLogOptions>\n";
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        started = true;
        // No retry pauses for the faults the tests inject.
        dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
        settings.MSR = 0;
        ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    }
    void TearDown() override {
        if (started) app.Shutdown();
        dtpLogTest::TearDown();
    }
    // Logs in to the server as the demo user; the question for a version to keep is cancelled.
    void logIn(const dbtest::RunningServer& server) {
        answer(4320, {cancel()});
        ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    }
    // Opens the document file and brings it to the front.
    void toFront(const std::string& path) {
        db = DocumentModel::Open(path);
        ASSERT_NE(db, nullptr) << path;
        toFront();
    }
    // A new document in front.
    void newToFront() {
        db = DocumentModel::NewDocument();
        ASSERT_NE(db, nullptr);
        toFront();
    }
    // Brings the document db to the front.
    void toFront() {
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        context->SetFrontDocument(InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT).get());
    }
    // The product template in front, P-100's name on its layer "Text" placed from the version in
    // the context ctx-de of its own.
    void frontProductWithNameFrom(const std::string& version) {
        const std::string path = home.path + "/product-" + version + ".vdoc";
        productFile::write(path, productFile::kNameReference, productFile::nameFrom(version, "ws-main", "ctx-de"));
        toFront(path);
    }
    std::vector<std::u16string> undoSteps() { return app.GetJournal().UndoStepNames(db); }
    std::vector<std::u16string> alertKeys() {
        std::vector<std::u16string> keys;
        for (const auto& alert : app.Alerts().Records()) keys.push_back(alert.key);
        return keys;
    }
    bool alerted(const std::u16string& key) {
        const std::vector<std::u16string> keys = alertKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // Queues the dialog's answers; the user's failures become the test's.
    static void answer(int32_t dialog, std::vector<UserAction> answers) {
        HostUI::Current().User().QueueDialogAnswers(dialog, std::move(answers));
    }
    static void expectNoUserFailures() {
        for (const std::string& failure : HostUI::Current().User().Failures()) ADD_FAILURE() << failure;
    }

    // A widget of the front dialog, inside the row of the list tree when a row is given.
    static IControlView* target(WidgetID widget, WidgetID tree, int64_t row) {
        UserAction where{.widget = widget};
        if (row >= 0) {
            where.tree = tree;
            where.row = row;
        }
        return HostUI::Current().User().Target(where, nullptr, "test: ");
    }
    static std::u16string shows(WidgetID widget, WidgetID tree = {}, int64_t row = -1) {
        IControlView* found = target(widget, tree, row);
        return found ? UIWidgets::ValueText(found) : u"(missing)";
    }
    static bool enabled(WidgetID widget, WidgetID tree = {}, int64_t row = -1) {
        IControlView* found = target(widget, tree, row);
        return found && found->IsEnabled();
    }
    // A check run inside the open dialog.
    static UserAction check(std::function<void()> expectations) {
        UserAction step{.verb = UserAction::kStep};
        step.step = [expectations](const std::string&) {
            expectations();
            return true;
        };
        return step;
    }
    static UserAction act(UserAction::Verb verb, WidgetID widget, const std::u16string& value = u"", WidgetID tree = {},
                          int64_t row = -1) {
        return {.verb = verb, .widget = widget, .value = value, .tree = row >= 0 ? tree : WidgetID(), .row = row};
    }
    // The layer version table's row of the layer; -1 when it has none.
    static int64_t layerRow(const std::u16string& name) {
        for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i)
            if (dtpLayerVersionController::getLayer(i).name == name) return static_cast<int64_t>(i);
        return -1;
    }
    // Selects the rows of the flat list in that order, as a person adds rows to a selection one by
    // one; rowView is the list's node type.
    static UserAction selectRows(WidgetID list, int32_t rowView, std::vector<int32_t> rows) {
        return check([list, rowView, rows] {
            InterfacePtr<ITreeViewController> tree(HostUI::Current().FindWidget(list), IID_ITREEVIEWCONTROLLER);
            ASSERT_TRUE(tree);
            tree->DeselectAll();
            for (int32_t row : rows) tree->Select(inVORNUIIntNodeID::create(dtpIntPath{row}, rowView));
        });
    }
    static UserAction ok() { return {.verb = UserAction::kOK}; }
    static UserAction cancel() { return {.verb = UserAction::kCancel}; }

    Home home;
    HostApp app;
    bool started = false;
    IDataBase* db = nullptr;
};
