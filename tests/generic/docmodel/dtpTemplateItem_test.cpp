// Template items: order of siblings, top anchors, keep loops and following the anchors.

#include "docmodelFakes.h"

#include "dtpTemplateItem.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// Tests template items laid out in a fake host model. The fixture puts a rectangle into the model
// under a uid, wraps the matching page item in a dtpTemplateItem and keeps ownership of it. Tests
// let the items find their anchors or keep items among the siblings, then change rectangles
// directly in the model and check where adjustForAnchors puts the dependent item. Anchors have to
// be located before anything is adjusted, since the gap is taken from the layout at that moment.
class TemplateItemTest : public ::testing::Test {
protected:
    TemplateItemTest() : factory(model) {}

    // The rectangle must be in the model before the factory is asked for the page item of the same
    // uid. The returned reference survives later calls, because the vector owns the items by
    // pointer and growing it moves only the pointers.
    dtpTemplateItem& add(uint32_t uid, double left, double top, double right, double bottom) {
        HostItem item;
        item.uid = uid;
        item.left = left, item.top = top, item.right = right, item.bottom = bottom;
        item.layer = u"L";
        model.add(item);
        items.push_back(std::make_unique<dtpTemplateItem>(
            factory.getPageItem(dtpPageItemIDData(model.database(), uid), -1), nullptr, true));
        return *items.back();
    }
    // The pointers are borrowed from the fixture, and the list includes the very item that is
    // asked to search it.
    std::vector<dtpTemplateItem*> siblings() {
        std::vector<dtpTemplateItem*> all;
        for (const auto& item : items)
            all.push_back(item.get());
        return all;
    }

    // The factory is built from the model, so the model is declared first; destruction runs in
    // reverse, items before factory before model.
    HostModel model;
    FakeFactory factory;
    std::vector<std::unique_ptr<dtpTemplateItem>> items;
};

TEST_F(TemplateItemTest, TopLeftOrder) {
    dtpTemplateItem& a = add(1, 50, 10, 60, 20);
    dtpTemplateItem& b = add(2, 10, 10.002, 20, 20);
    // Together the three separate the two criteria: b lies left of a but 0.002 lower and still
    // comes second, while c shares a's top and wins by its left edge.
    dtpTemplateItem& c = add(3, 10, 10, 20, 20);
    EXPECT_TRUE(dtpTemplateItem::topLeftCompare(&a, &b)) << "tops 0.002 apart decide alone";
    EXPECT_FALSE(dtpTemplateItem::topLeftCompare(&b, &a));
    EXPECT_TRUE(dtpTemplateItem::topLeftCompare(&c, &a)) << "equal tops: left 10 first";
    EXPECT_FALSE(dtpTemplateItem::topLeftCompare(&a, &c));
}

TEST_F(TemplateItemTest, TopAnchorsFollowTheNearestItemsAbove) {
    dtpTemplateItem& header = add(1, 0, 0, 100, 40);
    dtpTemplateItem& sideNote = add(2, 200, 0, 300, 90);
    dtpTemplateItem& body = add(3, 0, 50, 100, 90);
    for (dtpTemplateItem* item : siblings())
        item->locateAnchors(siblings());
    EXPECT_EQ(body.getVerticalMode(), dtpTemplateItem::kTopToBottom);
    // The body's top 50 less the header's bottom 40.
    EXPECT_EQ(body.getVerticalGap(), 10);
    EXPECT_EQ(body.getTopAnchors(), std::set<dtpTemplateItem*>{&header}) << "the side note does not overlap it";
    // Nothing lies above a top of 0.
    EXPECT_EQ(sideNote.getVerticalMode(), dtpTemplateItem::kNoVerticalAnchor);

    // The header grows by 30: the body follows with its gap kept.
    model.find(1)->bottom = 70;
    // The new header bottom 70 plus the gap 10 gives 80, a shift of 30 from the old top 50.
    EXPECT_TRUE(body.adjustForAnchors(1000));
    EXPECT_EQ(model.find(3)->top, 80);
    EXPECT_FALSE(body.adjustForAnchors(1000)) << "a shift of 0.0001 or less moves nothing";

    // Grown far beyond the limit: moved down only to the limit, never up by that rule.
    model.find(1)->bottom = 500;
    // The anchor asks for 500 + 10 = 510, so the limit 200 takes over; the body stood at 80 and
    // still moves down.
    EXPECT_TRUE(body.adjustForAnchors(200));
    EXPECT_EQ(model.find(3)->top, 200);
    // Now the body starts below the limit. Going to 200 would mean moving up, so it stays at 300.
    model.find(3)->top = 300, model.find(3)->bottom = 340;
    body.adjustForAnchors(200);
    EXPECT_EQ(model.find(3)->top, 300);
}

TEST_F(TemplateItemTest, KeepLoopsAreBroken) {
    dtpTemplateItem& a = add(1, 0, 0, 100, 40);
    dtpTemplateItem& b = add(2, 0, 50, 100, 90);
    dtpTemplateItem& c = add(3, 0, 100, 100, 140);
    a.addKeepItem(&b);
    b.addKeepItem(&c);
    c.addKeepItem(&a);
    a.addKeepItem(&a);
    // The chain runs a, b, c and back to a, and a also keeps itself.
    a.checkKeepNextItems();
    EXPECT_TRUE(a.getKeepItems().empty()) << "itself, and b which leads back through c";
    // This depends on the check of a before it: with a's link to b gone, the chain from b ends at
    // a and c may stay.
    b.checkKeepNextItems();
    EXPECT_EQ(b.getKeepItems(), std::vector<dtpTemplateItem*>{&c}) << "a no longer keeps b";
}

TEST_F(TemplateItemTest, KeepWithNextCollectsItemsBelowOnTheSameLayer) {
    dtpTemplateItem& top = add(1, 0, 0, 100, 40);
    // The flag is set after the template item was built but before locateAnchors, which collects
    // the keep items.
    model.find(1)->data.setKeepWithNext(true);
    dtpTemplateItem& below = add(2, 0, 50, 100, 90);
    add(3, 0, 100, 100, 140);  // covered by the first keep item
    top.locateAnchors(siblings());
    EXPECT_EQ(top.getKeepItems(), std::vector<dtpTemplateItem*>{&below});
}

}  // namespace
