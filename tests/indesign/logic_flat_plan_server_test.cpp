// Documents from the test server's page plans on the stand-in: plan "12" through the publication
// and page templates with each kind of cell, plan "13" on a right page, plan "14" picked up from
// a layout, and the failures (no publication template, server stopped, page far beyond the end).
#include "LogicTestSupport.h"
#include "clientTestSupport.h"
#include "logicEventObserver.h"

#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

const dtpContextID kGerman(u"ctx-de");

// A page item of the first spread as a test sees it.
struct Placed {
    UIDRef ref;
    std::u16string text;  // a text frame's story, without its end
    std::u16string layer;
    dtpVORNPlaceDataHolder place;
    bool group = false;
    double left = 0, top = 0;
};

class FlatPlanServer : public ClientTest {
protected:
    FlatPlanServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.SetServerEdition(true);  // documents go to the temporary folder, without questions
        app.Startup();
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    dtpObjectDetail plan(const std::u16string& id) {
        return client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(id, u"Planned Page"), kGerman, u"", u""), true);
    }
    // The document made from the plan; null when none was made.
    IDataBase* documentFrom(const std::u16string& id) {
        made = dtpFlatPlanHandler::createDocFromPlan(plan(id), kGerman, kMain, u".indd");
        auto* helper = dynamic_cast<inVORNDocumentHelper*>(made.get());
        return helper ? helper->getDocument().GetDataBase() : nullptr;
    }
    static std::vector<Placed> itemsOf(IDataBase* db) {
        std::vector<Placed> items;
        const UIDRef spread(db, InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0));
        for (const UIDRef& ref : childrenOf(spread)) {
            std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(ref);
            if (!item) continue;
            Placed placed;
            placed.ref = ref;
            placed.layer = item->getLayerName();
            placed.place = item->getPlaceDataHolder();
            placed.group = item->isGroupItem();
            double right = 0, bottom = 0;
            item->getLocation(placed.left, placed.top, right, bottom, false, false);
            if (InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, ref.GetUID()), IID_ITEXTMODEL); model) {
                placed.text = model->GetContent().Text();
                if (!placed.text.empty()) placed.text.pop_back();
            }
            items.push_back(std::move(placed));
        }
        return items;
    }
    static const Placed* withText(const std::vector<Placed>& items, const std::u16string& text) {
        for (const Placed& item : items)
            if (item.text == text) return &item;
        return nullptr;
    }

    TestHome home;
    HostApp app;
    std::unique_ptr<dtpDocumentHelper> made;
};

TEST_F(FlatPlanServer, PickupPlanCopiesThePageOnceAndMarksEachCopyFromItsCell) {
    IDataBase* db = documentFrom(u"PP-14");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(made->getPageNumber(0), 14);
    const std::vector<Placed> items = itemsOf(db);

    // P-100's frame and P-200's group at their places on the picked-up page (page 2 of the
    // layout; page 1 holds the nut, which must not come).
    const Placed* bolt = withText(items, u"Hex bolt M8x40");
    ASSERT_NE(bolt, nullptr);
    EXPECT_NEAR(bolt->left, 36, 0.01);
    EXPECT_NEAR(bolt->top, 25 * 72 / 25.4, 0.01);
    EXPECT_EQ(bolt->place.plannedPageID, u"PP-14");
    EXPECT_EQ(bolt->place.cellID, u"C-14-1");
    EXPECT_EQ(bolt->place.mountSource, u"LP-2");
    EXPECT_EQ(withText(items, u"Hex nut M8"), nullptr);
    const auto group = std::find_if(items.begin(), items.end(), [](const Placed& p) { return p.group; });
    ASSERT_NE(group, items.end());
    EXPECT_EQ(childrenOf(group->ref).size(), 2u);
    EXPECT_EQ(group->place.cellID, u"C-14-2") << "marked from its first member's object";
    EXPECT_EQ(group->place.objectRef, kLongBolt);

    // Left behind: the layout's furniture, its plan note and the loose frame on the note layer.
    for (const char16_t* text : {u"Fasteners", u"Old plan note", u"Loose text"})
        EXPECT_EQ(withText(items, text), nullptr) << dtpVORNStringUtils::toUTF8(text);
    // The plan's own note comes after the pickup, on the note layer.
    const Placed* note = withText(items, u"Picked up from the spring layout");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->layer, u"Notes");
}

TEST_F(FlatPlanServer, FurnitureAnEventIncludesIsPickedUpButNotMarked) {
    LogicEventObserver includeFurniture([](dtpVORNLogicEvent& events) {
        dtpPageItem* item = events.getEventCode() == dtpVORNLogicEvent::kNotifyItemPickup ? events.getEventData() : nullptr;
        if (item && item->getVORNPageItemData().frameType == 1) events.setValue(u"pickupItemState", u"1");
    });
    IDataBase* db = documentFrom(u"PP-14");
    ASSERT_NE(db, nullptr);
    const std::vector<Placed> items = itemsOf(db);
    const Placed* furniture = withText(items, u"Fasteners");
    ASSERT_NE(furniture, nullptr);
    EXPECT_TRUE(furniture->place.plannedPageID.empty());
    EXPECT_TRUE(furniture->place.cellID.empty());
    EXPECT_EQ(withText(items, u"Old plan note"), nullptr);
}

TEST_F(FlatPlanServer, PickupPageNumberComesFromTheLeadingDigitsOfItsName) {
    const struct {
        const char* name;
        bool pickedUp;
    } cases[] = {{"2 (spring)", true}, {"spring", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeData("catalogue.xml", "id=\"LP-2\" name=\"2\"", std::string("id=\"LP-2\" name=\"") + c.name + "\"");
        restartServer();
        IDataBase* db = documentFrom(u"PP-14");
        ASSERT_NE(db, nullptr) << "the page is made either way";
        const std::vector<Placed> items = itemsOf(db);
        EXPECT_EQ(withText(items, u"Hex bolt M8x40") != nullptr, c.pickedUp);
        EXPECT_NE(withText(items, u"Picked up from the spring layout"), nullptr) << "the plan's notes come anyway";
        changeData("catalogue.xml", std::string("id=\"LP-2\" name=\"") + c.name + "\"", "id=\"LP-2\" name=\"2\"");
    }
}

}  // namespace
