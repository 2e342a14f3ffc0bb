// Tests of the template spread tree and its reading order.
#include "dtpPageTemplateStructure.h"

#include "dtpRecordFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PageTemplateTest : public ::testing::Test {
protected:
    PageTemplateTest() {
        // The spread is 1224 by 792 and starts at 100, 50, so positions have an offset to lose.
        // The sizes expected in the report are half of these, 612 by 396.
        document.left = 100;
        document.top = 50;
        document.right = 1324;
        document.bottom = 842;
        document.pagesPerSpread = 2;
    }

    FakePageFactory factory;
    FakeDocumentHelper document;
};

}  // namespace

TEST_F(PageTemplateTest, EmptySpread) {
    // The spread argument counts from 0 and the report from 1, so spread 0 is written as
    // SpreadIndex="1".
    dtpPageTemplateStructure spread(document, 0, false);
    EXPECT_TRUE(spread.children.empty());
    EXPECT_EQ(spread.toString(),
              u"<PageTemplate FormatVersion=\"1.0\" Height=\"396\" PagesInSpread=\"2\" SpreadIndex=\"1\" Width=\"612\" />");
}

TEST_F(PageTemplateTest, TreeRelativeToTheSpreadInMillimetres) {
    // With the origin taken off and the result halved, the first item lands at (300 - 100) / 2 =
    // 100 across and (250 - 50) / 2 = 100 down. The third has no size and no id, so those
    // attributes are missing from its tag, and its position becomes -50, -25.
    document.spreadItems = {
        {1, 300, 250, 500, 450, 6, 2, u"a", u"L2", false},
        {2, 110, 70, 210, 170, 0, 1, u"g", u"L1", true},
        {3, 0, 0, 0, 0, 9, 0, u"", u"L1", false},
    };
    // The key is the group's number in spreadItems. The member lands at (130 - 100) / 2 = 15 and
    // (90 - 50) / 2 = 20.
    factory.members[2] = {{4, 130, 90, 150, 110, 4, 0, u"c", u"L1", false}};

    dtpPageTemplateStructure spread(document, 0, false);
    ASSERT_EQ(spread.children.size(), 3u);
    const dtpPageTemplateStructure& group = *std::next(spread.children.begin());
    EXPECT_EQ(group.kind, dtpPageTemplateStructure::kGroup);
    EXPECT_EQ(group.itemIDData, dtpPageItemIDData(fakeDatabase(), 2));
    ASSERT_EQ(group.children.size(), 1u);
    // Inside a group the position is still relative to the spread.
    EXPECT_EQ(group.children.front().x, 15);
    EXPECT_EQ(group.children.front().y, 20);

    // Until sortChildren runs, the children stand in the order of spreadItems.
    EXPECT_EQ(spread.toString(),
              u"<PageTemplate FormatVersion=\"1.0\" Height=\"396\" PagesInSpread=\"2\" SpreadIndex=\"1\" Width=\"612\" >"
              u"<Container Height=\"100\" Id=\"a\" Type=\"Text\" Width=\"100\" X=\"100\" Y=\"100\" layer=\"L2\" />"
              u"<Group Height=\"50\" Id=\"g\" Width=\"50\" X=\"5\" Y=\"10\" >"
              u"<Container Height=\"10\" Id=\"c\" Type=\"Asset\" Width=\"10\" X=\"15\" Y=\"20\" layer=\"L1\" />"
              u"</Group>"
              u"<Container X=\"-50\" Y=\"-25\" layer=\"L1\" />"
              u"</PageTemplate>");

    // The order values 2, 1 and 0 given above turn the list round; the empty id shows as a dash.
    spread.sortChildren();
    std::u16string order;
    for (const dtpPageTemplateStructure& child : spread.children)
        order += child.id.empty() ? u"-" : child.id;
    EXPECT_EQ(order, u"-ga");

    // Raw units: points as the host gives them, not made relative.
    dtpPageTemplateStructure raw(document, 0, true);
    // This is 1324 - 100 without the halving.
    EXPECT_EQ(raw.width, 1224);
    EXPECT_EQ(raw.children.front().x, 300);
}

TEST(dtpPageTemplateStructure, ReadingOrderIsStrictEvenWithNaN) {
    struct Node {
        int32_t order;
        double x, y;
        std::u16string layer;
        std::u16string id;
    };
    // Children are compared by order, then y, x and layer. Among those with order 1, y = 5 puts a
    // first, x = 0 puts 2 next, and layers A and B settle 3 before 4. NaN has to rank after the
    // numbers: a plain < would find it equivalent to each of them although they differ among
    // themselves, which breaks the strict weak ordering a sort requires.
    const std::vector<Node> nodes = {
        {1, 5, 10, u"B", u"4"}, {1, 5, 10, u"A", u"3"}, {1, 0, 10, u"Z", u"2"},
        {0, 99, 99, u"", u"1"}, {1, 0, 5, u"", u"a"},   {2, 0, 0, u"", u"6"},
        {1, NAN, 10, u"", u"5"},
    };
    dtpPageTemplateStructure root;
    for (const Node& n : nodes) {
        dtpPageTemplateStructure child;
        child.kind = dtpPageTemplateStructure::kContainer;
        child.order = n.order;
        child.x = n.x;
        child.y = n.y;
        child.layer = n.layer;
        child.id = n.id;
        child.children.push_back(child);  // a grandchild list that is sorted too
        root.children.push_back(child);
    }
    root.sortChildren();
    std::u16string order;
    for (const dtpPageTemplateStructure& child : root.children)
        order += child.id;
    EXPECT_EQ(order, u"1a2345" u"6");
}
