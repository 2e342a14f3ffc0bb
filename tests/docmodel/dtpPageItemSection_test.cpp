// Template sections of the page-item base: parts, extent, split points, tiling, the section
// update and the template application, against a small host document.

#include "docmodelFakes.h"

#include "dtpPlaceData.h"
#include "dtpRunContext.h"
#include "dtpTemplateItem.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// Builds sections from host records made by addPart() and gets page items for them through item().
// Tests act on such an item and check the records in the model, since page items are made anew on
// each request. The server's answer is set in the retrieval, as the objects of PARENT.
class SectionTest : public ::testing::Test {
protected:
    // Far enough down to stay out of the way: the lowest part in the tests that keep this value is
    // the last of twenty, ending at 950 + 40 = 990.
    SectionTest() : factory(model) { model.pageBottoms[0] = 1000; }

    // A part of section 7 of the parent object PARENT, showing the object.
    HostItem& addPart(uint32_t uid, double top, double height, const std::u16string& object, double left = 0,
                      double width = 100) {
        HostItem part;
        part.uid = uid;
        part.left = left, part.right = left + width, part.top = top, part.bottom = top + height;
        part.layer = u"L";
        // Source reference, section number and parent object are the same for all parts; a test
        // changes one of them to take a part out of the section.
        part.data.attribute.setSourceRefID(u"accessories", u"");
        part.data.sid = 7;
        part.data.parentObject = product(u"PARENT");
        // An empty text stands for a part that shows no object yet, as a template item does.
        part.data.object = object.empty() ? dtpVORNObjectRef() : product(object);
        return model.add(part);
    }
    // Two calls with one UID give two separate page items over the same record, so nothing kept in
    // the first is known to the second.
    std::unique_ptr<dtpPageItem> item(uint32_t uid) {
        return factory.getPageItem(dtpPageItemIDData(model.database(), uid), -1);
    }
    // Follows the order of the host's records, not the position on the page. Removed parts are
    // missing, and a part without an object gives an empty text.
    std::vector<std::u16string> shownObjects() {
        std::vector<std::u16string> shown;
        for (const HostItem& i : model.items)
            shown.push_back(i.data.object.objectID);
        return shown;
    }
    void serverSends(std::initializer_list<const char16_t*> ids) {
        // The access creates the entry, so sending no identifiers leaves a list that is present
        // but empty: a successful answer without objects, unlike retrieval.failing.
        auto& objects = retrieval.refObjects[u"PARENT"];
        objects.clear();
        for (const char16_t* id : ids)
            objects.push_back(objectDetail(id));
    }
    static dtpUpdateOptions sectionUpdate(bool forced = false) {
        dtpUpdateOptions options;
        options.templateSection = true;
        options.forced = forced;
        return options;
    }

    // Must stay in front of the factory, which is constructed with a reference to it.
    HostModel model;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
};

TEST_F(SectionTest, LastPartAndSectionBounds) {
    addPart(1, 0, 40, u"A");
    addPart(2, 50, 40, u"B");
    HostItem other = model.items.front();
    // The copy keeps parent, source reference and position of part 1, so the section number is all
    // that tells it apart.
    other.uid = 3, other.data.sid = 8;  // another section
    model.add(other);
    EXPECT_FALSE(item(1)->isLastSectionPart());
    EXPECT_TRUE(item(2)->isLastSectionPart());
    double l, t, r, b;
    ASSERT_TRUE(item(1)->getLocation(l, t, r, b, true, false));
    EXPECT_EQ(t, 0);
    // Part 1 alone ends at 40. The result is the extent of the section, whose part 2 ends at 50 +
    // 40 = 90.
    EXPECT_EQ(b, 90);

    HostModel alone;
    HostItem lonely;
    // Has a section number but neither a source reference nor a parent object.
    lonely.uid = 1;
    lonely.data.sid = 7;
    alone.add(lonely);
    FakeFactory aloneFactory(alone);
    EXPECT_TRUE(aloneFactory.getPageItem(dtpPageItemIDData(alone.database(), 1), -1)->isLastSectionPart())
        << "a section without parts on the document";
}

TEST_F(SectionTest, SectionExtent) {
    const struct {
        const char* what;
        bool rows;
        std::vector<std::array<double, 3>> parts;  // left, top, page
        // In columns, x is the left edge and y the bottom of the last part: 200 and 10 + 40 = 50
        // in the second case, although the left column reaches down to 90. In rows, x is its right
        // edge and y its top. The extent is measured on the last part's page, so the first part at
        // 500 on the earlier page does not count.
        double x, y, extent;
    } cases[] = {
        {"one column", false, {{0, 0, 0}, {0, 50, 0}}, 0, 90, 90},
        {"right column is last", false, {{0, 0, 0}, {0, 50, 0}, {200, 10, 0}}, 200, 50, 50},
        {"later page wins", false, {{0, 500, 0}, {0, 0, 1}}, 0, 40, 40},
        {"rows: lower row is last", true, {{0, 0, 0}, {110, 0, 0}, {0, 50, 0}}, 100, 50, 100},
    };
    for (const auto& c : cases) {
        model.items.clear();
        uint32_t uid = 1;
        for (const auto& [left, top, page] : c.parts)
            addPart(uid++, top, 40, u"X", left).page = static_cast<int32_t>(page);
        // Owns the page items for as long as the raw pointers in parts are used.
        std::vector<std::unique_ptr<dtpPageItem>> owned;
        std::vector<dtpPageItem*> parts;
        for (uint32_t u = 1; u < uid; ++u) {
            owned.push_back(item(u));
            parts.push_back(owned.back().get());
        }
        // No expected value is negative, so an output left unset fails the comparison.
        double x = -1, y = -1, extent = -1;
        owned.front()->computeSectionExtent(parts, c.rows, x, y, extent);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
        EXPECT_EQ(extent, c.extent) << c.what;
    }
}

// The parts cover 0 to 40, 50 to 90 and 100 to 140. A split point inside a part moves to that
// part's top or bottom, depending on the direction; one in a gap stays.
TEST_F(SectionTest, SplitPointMovesOffAStraddlingPart) {
    addPart(1, 0, 40, u"A").data.setCanSplitObject(1);
    addPart(2, 50, 40, u"B");
    addPart(3, 100, 40, u"C");
    const struct {
        double point;
        bool upward;
        double expected;
    } cases[] = {
        {70, true, 50},           // the middle part straddles: up to its top
        {70, false, 90},          // or down to its bottom
        {89.999995, false, 89.999995},  // 0.000005 above its bottom does not straddle
        {45, true, 45},           // in a gap
    };
    for (const auto& c : cases) {
        std::unique_ptr<dtpPageItem> section = item(1);
        std::vector<std::unique_ptr<dtpPageItem>> mounted;
        // The section's own record is mounted too, through a second page item for UID 1.
        for (uint32_t uid : {1u, 2u, 3u}) {
            mounted.push_back(item(uid));
            section->addMountedItem(mounted.back().get());
        }
        // The point is changed through the pointer, so a copy is passed and the case keeps its
        // original value for the message.
        double point = c.point;
        EXPECT_TRUE(section->canSplit(false, &point, c.upward));
        EXPECT_DOUBLE_EQ(point, c.expected) << c.point << (c.upward ? " up" : " down");
    }
    // Without a point to adjust, a null pointer asks only whether the item may be split.
    model.find(1)->data.setCanSplitObject(2);
    EXPECT_FALSE(item(1)->canSplit(true, nullptr, false)) << "mode 2 does not split when restricted";
    EXPECT_TRUE(item(1)->canSplit(false, nullptr, false));
}

// A list of the mounted items keeps their order and lists each once, so that moving them gives
// the same stacking order in every run (a list ordered by address did not).
TEST_F(SectionTest, MountedItemsAreListedInTheirOrderEachOnce) {
    addPart(1, 0, 40, u"A");
    addPart(2, 50, 40, u"B");
    addPart(3, 100, 40, u"C");
    std::unique_ptr<dtpPageItem> section = item(1);
    std::vector<std::unique_ptr<dtpPageItem>> mounted;
    // This order is neither that of the UIDs nor that of the page, so a list sorted by either
    // would be noticed.
    for (uint32_t uid : {3u, 1u, 2u}) {
        mounted.push_back(item(uid));
        section->addMountedItem(mounted.back().get());
    }
    // The item for UID 2 is in the list beforehand. It keeps its place at the front and is not
    // added again; 3 and 1 follow in the order they were mounted.
    std::vector<dtpPageItem*> listed{mounted[2].get()};
    section->addMountedItemsTo(listed);
    EXPECT_EQ(listed, (std::vector<dtpPageItem*>{mounted[2].get(), mounted[0].get(), mounted[1].get()}));
}

TEST_F(SectionTest, SplitHandsTheLowerPartsToTheNewItem) {
    for (const bool rows : {false, true}) {
        model.items.clear();
        addPart(1, 0, 40, u"A").data.tileAcross = rows;
        addPart(2, 50, 40, u"B");
        addPart(3, 100, 40, u"C");
        std::unique_ptr<dtpPageItem> section = item(1);
        std::vector<std::unique_ptr<dtpPageItem>> mounted;
        for (uint32_t uid : {1u, 2u, 3u}) {
            mounted.push_back(item(uid));
            section->addMountedItem(mounted.back().get());
        }
        std::unique_ptr<dtpPageItem> lower;
        bool split = false;
        // Parts 1 and 2 end at 40 and 90, above the split point of 95, and stay; part 3 starts at
        // 100 and goes to the new item.
        ASSERT_TRUE(section->split(lower, 95, split));
        EXPECT_TRUE(split);
        EXPECT_EQ(section->getMountedItems().size(), 2u);
        ASSERT_EQ(lower->getMountedItems().size(), 1u);
        EXPECT_EQ(lower->getPageItemIDData().getUID(), 3u) << "re-targeted to its first mounted item";
        // The new item remembers the split point when the parts are tiled in columns; with tiling
        // across, the offset remains 0.
        EXPECT_EQ(lower->getSplitOffset(), rows ? 0.0 : 95.0);
    }
}

// With height 40 and gap 10 the parts step by 50. Under a maximum of 100 the third would end at
// 140, so it starts a column at 100 + 10 = 110, back at the top. With the page bottom at 120, part
// 3 still moves from 80 to 100, but part 4 stays at 120 instead of going to 150.
TEST_F(SectionTest, TilingWrapsColumnsAtTheMaximum) {
    const struct {
        const char* what;
        double maximum;
        double pageBottom;
        std::vector<std::pair<double, double>> expected;  // left, top of each part
    } cases[] = {
        {"no maximum: one column", 0, 1000, {{0, 0}, {0, 50}, {0, 100}, {0, 150}}},
        {"MAX 100: third part starts a column", 100, 1000, {{0, 0}, {0, 50}, {110, 0}, {110, 50}}},
        {"page bottom limits the move", 0, 120, {{0, 0}, {0, 50}, {0, 100}, {0, 120}}},
    };
    for (const auto& c : cases) {
        model.items.clear();
        model.pageBottoms[0] = c.pageBottom;
        // Parts of height 40 stacked without gaps, to be tiled with a gap of 10.
        for (uint32_t uid = 1; uid <= 4; ++uid)
            addPart(uid, 40.0 * (uid - 1), 40, u"X");
        // Maximum and gap are read from the first part's record; a maximum of 0 means there is
        // none.
        model.find(1)->data.maxDistance = c.maximum;
        model.find(1)->data.gap = 10;
        std::unique_ptr<dtpPageItem> section = item(1);
        std::vector<std::unique_ptr<dtpPageItem>> mounted;
        for (uint32_t uid = 1; uid <= 4; ++uid) {
            mounted.push_back(item(uid));
            section->addMountedItem(mounted.back().get());
        }
        section->reflowMountedItems();
        for (uint32_t uid = 1; uid <= 4; ++uid) {
            EXPECT_EQ(model.find(uid)->left, c.expected[uid - 1].first) << c.what << " part " << uid;
            EXPECT_EQ(model.find(uid)->top, c.expected[uid - 1].second) << c.what << " part " << uid;
        }
    }
}

// The server's list differs from what is shown, so an update that did run would be seen. Leaving
// the work to the last part counts as success, and nothing is fetched.
TEST_F(SectionTest, UpdateOfAPartThatIsNotLastChangesNothing) {
    addPart(1, 0, 40, u"A");
    addPart(2, 50, 40, u"B");
    serverSends({u"C"});
    EXPECT_TRUE(item(1)->update(sectionUpdate()));
    EXPECT_EQ(retrieval.refCalls, 0);
    EXPECT_EQ(shownObjects(), (std::vector<std::u16string>{u"A", u"B"}));
}

// Parts whose object is still sent keep it, others are reused, added or removed. When nothing is
// sent, one part remains without an object, so the section keeps a place on the page.
TEST_F(SectionTest, UpdateMatchesReusesAddsAndRemovesParts) {
    const struct {
        const char* what;
        std::vector<const char16_t*> server;
        bool forced;
        std::vector<std::u16string> shown;
    } cases[] = {
        {"unchanged", {u"A", u"B"}, false, {u"A", u"B"}},
        {"one replaced", {u"A", u"C"}, false, {u"A", u"C"}},
        {"one added", {u"A", u"B", u"C"}, false, {u"A", u"B", u"C"}},
        {"one gone", {u"B"}, false, {u"B"}},
        {"forced reuses in order", {u"B", u"A"}, true, {u"B", u"A"}},
        {"none left: last part emptied", {}, false, {u""}},
    };
    for (const auto& c : cases) {
        model.items.clear();
        addPart(1, 0, 40, u"A");
        addPart(2, 50, 40, u"B");
        auto& objects = retrieval.refObjects[u"PARENT"];
        objects.clear();
        for (const char16_t* id : c.server)
            objects.push_back(objectDetail(id));
        // Part 2 is the last one, which is the part that carries out the update for the section.
        EXPECT_TRUE(item(2)->update(sectionUpdate(c.forced))) << c.what;
        EXPECT_EQ(shownObjects(), c.shown) << c.what;
    }
}

TEST_F(SectionTest, FailedFetchLeavesEveryPartAsItWas) {
    addPart(1, 0, 40, u"A");
    addPart(2, 50, 40, u"B");
    retrieval.failing = true;
    // A copy of the records, to be compared after both calls have failed.
    const std::vector<HostItem> before = model.items;
    EXPECT_FALSE(item(2)->update(sectionUpdate()));
    dtpLayerVersionMap layers;
    // Asks for another version of the layer all parts lie on, so the layer action has something to
    // do for this section.
    layers[u"L"].versionID = u"V2";
    EXPECT_FALSE(item(2)->layerActionForSection(layers, false, 1, false));
    // Stops the test on a different size, because the loop below indexes both lists.
    ASSERT_EQ(model.items.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(model.items[i].data, before[i].data);
        EXPECT_EQ(model.items[i].top, before[i].top);
    }
    // Rules out that a part was removed and then replaced by an equal one, which the size alone
    // would not show.
    EXPECT_EQ(model.destroyed, 0);
}

// An empty answer for PARENT is a valid result. The item's deleteNoContent setting decides whether
// the template item is removed or stays as the section's single, empty part.
TEST_F(SectionTest, ProcessTemplateSectionWithAndWithoutDelete) {
    for (const bool deleteWhenEmpty : {false, true}) {
        model.items.clear();
        HostItem& section = addPart(1, 0, 40, u"");
        section.data.deleteNoContent = deleteWhenEmpty;
        // Not part of a section yet, so the number found afterwards was assigned by the
        // application.
        section.data.sid = 0;
        serverSends({});
        dtpPlaceData request;
        request.addObjectPlace(product(u"PARENT"));
        std::unique_ptr<dtpPageItem> template1 = item(1);
        dtpTemplateItem parent(nullptr, nullptr, false);
        // Starts at -1 so that the expected 0 has to be written by the call.
        int32_t count = -1;
        const int32_t result = template1->processTemplateSection(request, count, &parent);
        EXPECT_EQ(count, 0);
        if (deleteWhenEmpty) {
            EXPECT_EQ(result, dtpPageItem::kTemplateDeleted);
            EXPECT_EQ(model.find(1), nullptr);
        } else {
            EXPECT_EQ(result, dtpPageItem::kTemplateApplied);
            ASSERT_EQ(template1->getMountedItems().size(), 1u);
            // The section item mounts itself, not a second page item for the same record.
            EXPECT_EQ(template1->getMountedItems().front(), template1.get());
            EXPECT_EQ(model.find(1)->data.sid, 1) << "the document's section counter";
        }
    }
}

TEST_F(SectionTest, ProcessTemplateSectionCopiesThePartPerObject) {
    addPart(1, 0, 40, u"").data.gap = 10;
    model.find(1)->data.sid = 0;
    serverSends({u"A", u"B", u"C"});
    dtpPlaceData request;
    request.addObjectPlace(product(u"PARENT"));
    std::unique_ptr<dtpPageItem> section = item(1);
    dtpTemplateItem parent(nullptr, nullptr, false);
    int32_t count = 0;
    EXPECT_EQ(section->processTemplateSection(request, count, &parent), dtpPageItem::kTemplateApplied);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(parent.getChildren().size(), 3u);
    EXPECT_EQ(model.find(1), nullptr) << "the template item gave way to its first copy";
    EXPECT_EQ(shownObjects(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // The tops follow from height 40 and gap 10: 0, 50 and 100. The copies are reached by index
    // because their UIDs are given by the host.
    EXPECT_EQ(model.items[1].top, 50) << "copies tiled with the gap";
    EXPECT_EQ(model.items[2].top, 100);
}

TEST_F(SectionTest, FailedFetchDuringApplyKeepsTheTemplateItem) {
    // With this setting an empty answer would delete the item, so the test shows that a failed
    // fetch is not taken for an empty one.
    addPart(1, 0, 40, u"").data.deleteNoContent = true;
    retrieval.failing = true;
    dtpPlaceData request;
    request.addObjectPlace(product(u"PARENT"));
    dtpTemplateItem parent(nullptr, nullptr, false);
    int32_t count = 0;
    EXPECT_EQ(item(1)->processTemplateSection(request, count, &parent), dtpPageItem::kTemplateFailed);
    EXPECT_NE(model.find(1), nullptr);
    EXPECT_TRUE(parent.getChildren().empty());
}

// Every page item is made anew for its update, so the single scan and fetch for twenty parts must
// be shared through the run and not through the items.
TEST_F(SectionTest, ARunScansEachSectionOnce) {
    for (uint32_t uid = 1; uid <= 20; ++uid)
        addPart(uid, 50.0 * (uid - 1), 40, std::u16string(1, static_cast<char16_t>(u'A' + uid - 1)));
    serverSends({});
    auto& objects = retrieval.refObjects[u"PARENT"];
    // The server sends exactly the objects already shown, so no part is added or removed while the
    // loop below goes through them by UID.
    for (const HostItem& part : model.items)
        objects.push_back(objectDetail(part.data.object.objectID));
    dtpRunContext::Scope run;
    for (uint32_t uid = 1; uid <= 20; ++uid)
        EXPECT_TRUE(item(uid)->update(sectionUpdate()));
    EXPECT_EQ(factory.sectionScans, 1);
    EXPECT_EQ(retrieval.refCalls, 1);
}

}  // namespace
