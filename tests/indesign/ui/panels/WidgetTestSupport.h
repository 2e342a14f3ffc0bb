#pragma once
// What the widget wrapper tests share: an observer that counts the changes it is told, an adaptor
// on a panel with that observer, as an observer-based adaptor would find them, and a test with a
// started host and one panel of widgets.

#include "CObserver.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "dtpLogTestSupport.h"
#include "inVORNPanelControlDataAdaptor.h"

#include <gtest/gtest.h>

#include <memory>

// Lives outside any boss.
class CountingObserver : public CObserver {
public:
    CountingObserver() : CObserver(nullptr) {}
    void Update(ClassID, ISubject*, PMIID, void*) override { ++changes; }
    int changes = 0;
};

class PanelAdaptor : public inVORNPanelControlDataAdaptor {
public:
    PanelAdaptor(IPanelControlData* panel, CObserver* observer) : inVORNPanelControlDataAdaptor(panel) {
        observer_ = observer;
    }
};

class PanelTest : public dtpLogTest {
protected:
    // The panel's widgets, made once the host has started.
    virtual WidgetSpec panelSpec() const = 0;
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        app = std::make_unique<HostApp>();
        app->Startup();
        panelView = app->UI().MakeWidgets(panelSpec(), nullptr);
        ASSERT_NE(panelView, nullptr);
        panel = InterfacePtr<IPanelControlData>(panelView, IID_IPANELCONTROLDATA);
    }
    void TearDown() override {
        app->Shutdown();
        app.reset();
        dtpLogTest::TearDown();
    }

    std::unique_ptr<HostApp> app;
    IControlView* panelView = nullptr;
    InterfacePtr<IPanelControlData> panel;
};
