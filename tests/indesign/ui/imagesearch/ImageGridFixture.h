/*
 * Starts a host with both plug-ins over fake data and builds one small panel around the image
 * grid, so that derived tests can drive the grid through its data interface. They can then check
 * what it draws, which items it holds and which changes its subject announced. SetUp needs its
 * order: the image host and plug-ins come before the widgets, and the observer is attached last.
 * TeardDown detaches it and lets go of the interfaces before the host shuts down.
 */
#pragma once
// What the image search tests in process share: a fake server of classifications, assets and a
// product (kinds by type name, searches answered from a list), the built-in images, both plug-ins
// started, and the grid in a panel of its own with the scroll bar and size field it reads.

#include "CObserver.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "IinVORNImageSearchWidgetData.h"
#include "PlugInRegistration.h"
#include "UIPainter.h"
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNImageSearchWidgetData.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIResources.h"
#include "../../../uimodels/imageSearchFakes.h"
#include "../pubview/PubViewWidgetTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// What the grid's subject tells under the data's protocol.
class ChangeLog : public CObserver {
public:
    // The log is a plain member of the fixture and belongs to no boss, hence the null.
    ChangeLog() : CObserver(nullptr) {}
    void Update(ClassID change, ISubject*, PMIID protocol, void*) override {
        if (protocol == IID_IINVORNIMAGESEARCHWIDGETDATA) changes.push_back(change.value);
    }
    // In order of arrival with repeats kept, so a test can count notifications as well as identify
    // them.
    std::vector<uint32_t> changes;
};

class ImageGridTest : public dtpLogTest {
protected:
    // From its corner at (10, 5) the grid reaches to 310 and 229, which is where the scroll bar
    // starts and ends. A change here means moving the scroll bar's frame too.
    static constexpr double kGridWidth = 300, kGridHeight = 224;
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUIDBFacade::installHost(&images);
        // Cleared once the new host is in place, so that nothing cached earlier is served in its
        // stead.
        getUIDBFacade().clearCache();
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        installed.emplace(logic);
        WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 340, 260}};
        // The scroll bar starts with the range 0 to 0, so there is nothing to scroll yet, and the
        // size field starts at 90.
        root.children = {
            {.kind = WidgetKind::kPanel, .id = kinVORNImageSearchGridWidgetID, .frame = {10, 5, 10 + kGridWidth, 5 + kGridHeight},
             .cls = kinVORNImageSearchGridWidgetBoss},
            {.kind = WidgetKind::kCounter, .id = kinVORNImageSearchScrollBarWidgetID, .frame = {310, 5, 326, 229},
             .minimum = 0, .maximum = 0},
            {.kind = WidgetKind::kNumberEdit, .id = kinVORNImageSearchSizeWidgetID, .frame = {10, 232, 60, 250}, .value = 90}};
        panelView = app.UI().MakeWidgets(root, nullptr);
        ASSERT_NE(panelView, nullptr);
        grid = InterfacePtr<IPanelControlData>(panelView, IID_IPANELCONTROLDATA)->FindWidget(kinVORNImageSearchGridWidgetID);
        ASSERT_NE(grid, nullptr);
        data = InterfacePtr<IinVORNImageSearchWidgetData>(grid, IID_IINVORNIMAGESEARCHWIDGETDATA);
        ASSERT_TRUE(data);
        // Gives tests the class behind the interface. It holds no reference of its own and is
        // valid only as long as data is.
        impl = dynamic_cast<inVORNImageSearchWidgetData*>(data.get());
        ASSERT_NE(impl, nullptr);
        subject = InterfacePtr<ISubject>(grid, IID_ISUBJECT);
        ASSERT_TRUE(subject);
        subject->AttachObserver(ISubject::kRegularAttachment, &changes, IID_IINVORNIMAGESEARCHWIDGETDATA);
    }
    void TearDown() override {
        // TearDown also runs when an assertion ended SetUp early, and then there may be no
        // subject.
        if (subject) subject->DetachObserver(ISubject::kRegularAttachment, &changes, IID_IINVORNIMAGESEARCHWIDGETDATA);
        subject = {};
        data = {};
        installed.reset();
        app.Shutdown();
        getUIDBFacade().clearCache();
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    // Lists what the grid draws, without the panel around it.
    std::vector<DisplayItem> draw() { return UIPainter::DisplayList(grid); }
    IControlView* panelWidget(WidgetID id) const {
        return InterfacePtr<IPanelControlData>(panelView, IID_IPANELCONTROLDATA)->FindWidget(id);
    }
    // Names in the data's index order; empty when the grid has no items.
    std::vector<std::u16string> shownNames() const {
        std::vector<std::u16string> names;
        for (int32_t i = 0; i < data->getItemCount(); ++i) names.push_back(data->getItemDetail(i).name);
        return names;
    }

    // The fakes are declared before the host and so are destroyed after it.
    ImageSearchLogic logic;
    PubViewImagesHost images;
    HostApp app;
    std::optional<FakeLogicSession::Installation> installed;
    IControlView* panelView = nullptr;
    IControlView* grid = nullptr;
    InterfacePtr<IinVORNImageSearchWidgetData> data;
    inVORNImageSearchWidgetData* impl = nullptr;
    InterfacePtr<ISubject> subject;
    ChangeLog changes;
};
