#pragma once
// What the UI tests share: a host with the fixture plug-in loaded and started, its demo dialog, and
// an observer that counts what it is told.

#include "HostSession.h"
#include "HostTestSupport.h"
#include "IWorkspace.h"
#include "IControlView.h"
#include "IDialogMgr.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "TestFolder.h"
#include "UIFixture.h"

#include <gtest/gtest.h>
#include <vector>

// Not in a boss: attached by pointer, counted by nobody.
class RecordingObserver : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID change, ISubject*, PMIID protocol, void*) override { heard.push_back({change, protocol}); }
    struct Heard {
        ClassID change;
        PMIID protocol;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(app.LoadPlugIns(FIXTURE_PLUGIN_DIR), 1);
        app.Startup();
    }
    IDialog* NewDemoDialog(IDialog::DialogType type = IDialog::kMovableModal) {
        InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
        return dialogs->CreateNewDialog({0, PluginID(0x98000), kViewRsrcType, UIFixture::kDemoDialog}, type);
    }
    static IControlView* Find(IControlView* root, WidgetID id) {
        InterfacePtr<IPanelControlData> panel(root, IID_IPANELCONTROLDATA);
        return panel ? panel->FindWidget(id) : nullptr;
    }
    // What the fixture wrote: "started;Initialize;AutoAttach;...".
    std::u16string Events() {
        InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
        InterfacePtr<ITestText> text(workspace, IID_ITESTTEXT);
        return text ? text->Get() : u"";
    }
    HostApp app;
};
