// Template items: order of siblings, top anchors, keep loops, following the anchors, moving on,
// splitting, removing and the saved form.

#include "docmodelFakes.h"

#include "dtpPlaceData.h"
#include "dtpTemplateItem.h"
#include "logicEventObserver.h"


#include <gtest/gtest.h>

#include <random>

using namespace docmodel_test;

namespace {

// An item whose host refuses to split it.
class UnsplittableItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    // Reports the refusal in all three ways a caller may look at: no new item, nothing done and a
    // false result.
    bool split(std::unique_ptr<dtpPageItem>& newItem, double, bool& splitDone) override {
        newItem.reset();
        splitDone = false;
        return false;
    }
};

// An item that the place request deletes.
class DeletedByPlaceItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    // The host item is gone before the result is returned, so the caller must drop this page item
    // and its identity.
    int32_t applyToTemplate(dtpPlaceData&, bool, std::set<dtpPageItemIDData>&, int32_t&, dtpTemplateItem*) override {
        destroy();
        return kTemplateDeleted;
    }
};

// An item that an update replaces by a new host item (as a table rebuilt after its update is).
class ReplacedByUpdateItem : public FakeItem {
public:
    ReplacedByUpdateItem(HostModel& model, uint32_t uid) : FakeItem(model, uid), fModel(model) {}
    // The copy must be made before the destroy, which removes the host item it is made from. The
    // returned item has a new UID, so identities kept by callers no longer match.
    std::unique_ptr<dtpPageItem> createUpdateFollowUp(dtpPageItem*) override {
        const uint32_t replacement = fModel.duplicate(getPageItemIDData().getUID());
        destroy();
        return std::make_unique<FakeItem>(fModel, replacement);
    }

private:
    HostModel& fModel;
};

// Makes the special kinds above for the UIDs listed.
class KindFactory : public FakeFactory {
public:
    explicit KindFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    // The model is asked first, so a listed UID without a host item still gives null. If a UID is
    // in more than one set, the first test that matches decides.
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t unused) override {
        if (!fModel.find(id.getUID()))
            return nullptr;
        if (deleted.count(id.getUID()))
            return std::make_unique<DeletedByPlaceItem>(fModel, id.getUID());
        if (unsplittable.count(id.getUID()))
            return std::make_unique<UnsplittableItem>(fModel, id.getUID());
        if (replaced.count(id.getUID()))
            return std::make_unique<ReplacedByUpdateItem>(fModel, id.getUID());
        return FakeFactory::getPageItem(id, unused);
    }
    // The sets are read when an item is made. A test must therefore fill them before it wraps the
    // UID; a later entry does not change an existing item.
    std::set<uint32_t> deleted;
    std::set<uint32_t> unsplittable;
    std::set<uint32_t> replaced;

private:
    HostModel& fModel;
};

// The split events with the UID of the page item each carries.
struct RecordingEvents : LogicEventObserver {
    // The callback is handed to the base before the events list below is built, so it must not run
    // during construction.
    RecordingEvents()
        : LogicEventObserver([this](dtpVORNLogicEvent& logic) {
              // The event's own name is taken from the last entry of the base's names, so the base
              // must have stored it before it calls back.
              events.push_back({names.back(), logic.getEventData()->getPageItemIDData().getUID()});
          }) {}
    std::vector<std::pair<std::u16string, uint32_t>> events;
};

class TemplateItemTest : public ::testing::Test {
protected:
    TemplateItemTest() : factory(model) {}

    HostItem& host(uint32_t uid, double left, double top, double right, double bottom,
                   std::vector<uint32_t> members = {}) {
        return model.addBox(uid, left, top, right, bottom, std::move(members));
    }
    dtpPageItemIDData id(uint32_t uid) const { return dtpPageItemIDData(model.database(), uid); }
    // The item comes from the factory, so the special kinds apply, and the UID must be in the
    // model or the template item gets a null page item.
    std::unique_ptr<dtpTemplateItem> wrap(uint32_t uid) {
        return std::make_unique<dtpTemplateItem>(factory.getPageItem(id(uid), -1), nullptr, true);
    }
    // The returned reference stays valid when more items are added, because the list holds
    // pointers and only those move when it grows.
    dtpTemplateItem& add(uint32_t uid, double left, double top, double right, double bottom) {
        host(uid, left, top, right, bottom);
        items.push_back(wrap(uid));
        return *items.back();
    }
    // Group 1 over three stacked members 2, 3 and 4, each 10 below the one before.
    std::unique_ptr<dtpTemplateItem> stackOfThree() {
        // The group names its members before their boxes exist. That works because the group is
        // wrapped last; wrapped earlier, its members would not be found.
        host(1, 0, 0, 100, 200, {2, 3, 4});
        host(2, 0, 0, 100, 40);
        host(3, 0, 50, 100, 90);
        host(4, 0, 100, 100, 140);
        return wrap(1);
    }
    static dtpTemplateItem& child(const dtpTemplateItem& parent, size_t index) {
        return *parent.getChildren().at(index);
    }
    // Gives the items as they are now, so it must be called again after another item is added.
    std::vector<dtpTemplateItem*> siblings() {
        std::vector<dtpTemplateItem*> all;
        for (const auto& item : items)
            all.push_back(item.get());
        return all;
    }

    // The order matters: the factory's constructor needs the model, and the items, declared last,
    // are destroyed first, while the model they refer to still exists.
    HostModel model;
    KindFactory factory;
    std::vector<std::unique_ptr<dtpTemplateItem>> items;
};

// The top decides first and the left only between tops that count as equal. The first item lies 40
// to the right of the second and still comes before it.
TEST_F(TemplateItemTest, TopLeftOrder) {
    dtpTemplateItem& a = add(1, 50, 10, 60, 20);
    dtpTemplateItem& b = add(2, 10, 10.002, 20, 20);
    dtpTemplateItem& c = add(3, 10, 10, 20, 20);
    EXPECT_TRUE(dtpTemplateItem::topLeftCompare(&a, &b)) << "tops 0.002 apart decide alone";
    EXPECT_FALSE(dtpTemplateItem::topLeftCompare(&b, &a));
    EXPECT_TRUE(dtpTemplateItem::topLeftCompare(&c, &a)) << "equal tops: left 10 first";
    EXPECT_FALSE(dtpTemplateItem::topLeftCompare(&a, &c));
}

// An item's top anchors are items above it that overlap it sideways. The gap is kept from then on:
// header bottom 40 and body top 50 give 10.
TEST_F(TemplateItemTest, TopAnchorsFollowTheNearestItemsAbove) {
    dtpTemplateItem& header = add(1, 0, 0, 100, 40);
    dtpTemplateItem& sideNote = add(2, 200, 0, 300, 90);
    dtpTemplateItem& body = add(3, 0, 50, 100, 90);
    for (dtpTemplateItem* item : siblings())
        item->locateAnchors(siblings());
    EXPECT_EQ(body.getVerticalMode(), dtpTemplateItem::kTopToBottom);
    EXPECT_EQ(body.getVerticalGap(), 10);
    EXPECT_EQ(body.getTopAnchors(), std::set<dtpTemplateItem*>{&header}) << "the side note does not overlap it";
    EXPECT_EQ(sideNote.getVerticalMode(), dtpTemplateItem::kNoVerticalAnchor);

    // The header grows by 30: the body follows with its gap kept.
    model.find(1)->bottom = 70;
    // The new top is the header's bottom plus the gap, 70 + 10 = 80. The argument is a limit that
    // this shift does not reach.
    EXPECT_TRUE(body.adjustForAnchors(1000));
    EXPECT_EQ(model.find(3)->top, 80);
    EXPECT_FALSE(body.adjustForAnchors(1000)) << "a shift of 0.0001 or less moves nothing";

    // Grown far beyond the limit: moved down only to the limit, never up by that rule.
    model.find(1)->bottom = 500;
    // The anchors ask for 500 + 10 = 510, but the limit of 200 cuts the move short.
    EXPECT_TRUE(body.adjustForAnchors(200));
    EXPECT_EQ(model.find(3)->top, 200);
    // The body now starts below the limit. Cutting 510 to 200 here would pull it up by 100, so it
    // must stay at 300.
    model.find(3)->top = 300, model.find(3)->bottom = 340;
    body.adjustForAnchors(200);
    EXPECT_EQ(model.find(3)->top, 300);
}

// The body overlaps both items above it, the banner only from 50 to 100, and so starts with two
// anchors.
TEST_F(TemplateItemTest, AnItemMovedOnKeepsTheAnchorsThatMovedWithItAndItsLeft) {
    dtpTemplateItem& header = add(1, 0, 0, 100, 40);
    dtpTemplateItem& banner = add(2, 50, 0, 150, 30);
    dtpTemplateItem& body = add(3, 0, 50, 100, 90);
    body.locateAnchors(siblings());
    ASSERT_EQ(body.getTopAnchors(), (std::set<dtpTemplateItem*>{&header, &banner}));

    // Header and body move on to the next column; the banner stays.
    for (uint32_t uid : {1u, 3u})
        model.find(uid)->left += 300, model.find(uid)->right += 300;
    // The argument lists the items that moved along. The banner is not among them, so it is
    // dropped as an anchor; otherwise the body would go on following an item in the old column.
    body.moveToNewLocation({&header, &body});
    EXPECT_EQ(body.getTopAnchors(), std::set<dtpTemplateItem*>{&header});
    EXPECT_EQ(body.getStoredLeft(), 300) << "the bounds are read again";

    // Pushed 30 to the right of its stored left, the item goes back to 300. The second call finds
    // it there and reports no move.
    model.find(3)->left = 330, model.find(3)->right = 430;
    EXPECT_TRUE(body.restoreLeft());
    EXPECT_EQ(model.find(3)->left, 300);
    EXPECT_FALSE(body.restoreLeft());
    model.find(3)->left = 280, model.find(3)->right = 380;
    EXPECT_FALSE(body.restoreLeft()) << "only an item right of its stored left moves back";
    EXPECT_EQ(model.find(3)->left, 280);
}

// The keeps form a circle from the first item through the other two and back, plus one item that
// keeps itself. Anything that follows keeps from item to item would not come to an end on it.
TEST_F(TemplateItemTest, KeepLoopsAreBroken) {
    dtpTemplateItem& a = add(1, 0, 0, 100, 40);
    dtpTemplateItem& b = add(2, 0, 50, 100, 90);
    dtpTemplateItem& c = add(3, 0, 100, 100, 140);
    a.addKeepItem(&b);
    b.addKeepItem(&c);
    c.addKeepItem(&a);
    a.addKeepItem(&a);
    a.checkKeepNextItems();
    EXPECT_TRUE(a.getKeepItems().empty()) << "itself, and b which leads back through c";
    // The order of the two checks matters: the circle is already cut at the first item, so the
    // keep from the second to the third no longer leads back and stays.
    b.checkKeepNextItems();
    EXPECT_EQ(b.getKeepItems(), std::vector<dtpTemplateItem*>{&c}) << "a no longer keeps b";
}

// The flag is set on the host item before the anchors are located, since that is the step that
// collects the keep items.
TEST_F(TemplateItemTest, KeepWithNextCollectsItemsBelowOnTheSameLayer) {
    dtpTemplateItem& top = add(1, 0, 0, 100, 40);
    model.find(1)->data.setKeepWithNext(true);
    dtpTemplateItem& below = add(2, 0, 50, 100, 90);
    add(3, 0, 100, 100, 140);  // covered by the first keep item
    top.locateAnchors(siblings());
    EXPECT_EQ(top.getKeepItems(), std::vector<dtpTemplateItem*>{&below});
}

TEST_F(TemplateItemTest, RoughSortOrdersRowsThenLeftsThenLayersThenTheEarlierOrder) {
    struct Case {
        const char* name;
        double topA, leftA, topB, leftB;
        const char16_t *layerA, *layerB;
        bool aInCandidates, bInCandidates;
        bool aFirst;
    };
    const Case cases[] = {
        {"tops 0.002 apart decide alone", 10, 50, 10.002, 10, u"L", u"L", true, true, true},
        {"equal tops: left 10 first", 10, 50, 10, 10, u"L", u"L", true, true, false},
        {"tops within the tolerance: the left decides", 10.0004, 10, 10, 50, u"L", u"L", true, true, true},
        {"same place: layer name", 10, 10, 10, 10, u"B", u"A", true, true, false},
        {"same place and layer: the earlier order", 10, 10, 10.0002, 10.0002, u"L", u"L", false, true, false},
        {"neither in the earlier order: exact top", 10.0002, 10, 10, 10, u"L", u"L", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse UIDs 1 and 2, so both the template items and the host items of the
        // previous case are removed first.
        items.clear();
        model.items.clear();
        dtpTemplateItem& a = add(1, c.leftA, c.topA, c.leftA + 10, c.topA + 10);
        dtpTemplateItem& b = add(2, c.leftB, c.topB, c.leftB + 10, c.topB + 10);
        model.find(1)->layer = c.layerA, model.find(2)->layer = c.layerB;
        // The second item is entered before the first, against the order in which they were made,
        // so the earlier order can be told apart from creation order. In the fifth case only the
        // second item is listed: it comes first although its exact top, 10.0002, is lower on the
        // page than 10.
        std::vector<dtpTemplateItem*> earlier;
        if (c.bInCandidates)
            earlier.push_back(&b);
        if (c.aInCandidates)
            earlier.push_back(&a);
        const TopLeftRoughSort order(earlier);
        // Both directions are asked, so a comparison that calls the two items equal fails as well
        // as one that orders them wrongly.
        EXPECT_EQ(order(&a, &b), c.aFirst);
        EXPECT_EQ(order(&b, &a), !c.aFirst);
    }
}

// The sort needs more than sensible answers for single pairs. If near-equal positions chain, each
// step within the tolerance but the ends beyond it, a plain pairwise rule is not transitive, and
// std::sort has undefined behaviour with such an order.
TEST_F(TemplateItemTest, RoughSortIsAStrictWeakOrderOnNearEqualPositions) {
    // Tops and lefts on steps of 0.0003 straddle both tolerances, so the rules of thumb would
    // order some triples in a circle.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(0, 12);
    std::vector<dtpTemplateItem*> all;
    for (uint32_t uid = 1; uid <= 36; ++uid) {
        // Twelve steps of 0.0003 spread the positions over at most 0.0036, so the pairs fall on
        // both sides of the tolerance.
        const double top = 100 + step(random) * 0.0003, left = 20 + step(random) * 0.0003;
        dtpTemplateItem& item = add(uid, left, top, left + 5, top + 5);
        // Every third item goes on layer B, so ties in position also reach the layer rule.
        model.find(uid)->layer = uid % 3 ? u"A" : u"B";
        all.push_back(&item);
    }
    // Only the last 18 items, in reverse, have an earlier place, so listed and unlisted items are
    // mixed in the comparisons.
    std::vector<dtpTemplateItem*> earlier(all.rbegin(), all.rbegin() + 18);
    const TopLeftRoughSort less(earlier);
    const auto equivalent = [&](dtpTemplateItem* x, dtpTemplateItem* y) { return !less(x, y) && !less(y, x); };
    // All 36 x 36 x 36 triples are tried, since a circle shows only when three items are looked at
    // together.
    for (dtpTemplateItem* a : all) {
        ASSERT_FALSE(less(a, a));
        for (dtpTemplateItem* b : all) {
            ASSERT_FALSE(less(a, b) && less(b, a));
            for (dtpTemplateItem* c : all) {
                ASSERT_FALSE(less(a, b) && less(b, c) && !less(a, c)) << "transitive";
                ASSERT_FALSE(equivalent(a, b) && equivalent(b, c) && !equivalent(a, c)) << "equivalence transitive";
            }
        }
    }
    // The order holds its own list of earlier items, built from a separate vector, so sorting this
    // one does not disturb it.
    std::sort(all.begin(), all.end(), less);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i]->getStoredTop() - all[j]->getStoredTop() > dtpPageItem::kCoordinateTolerance)
                << "tops farther apart than the tolerance keep their order";
}

// The split goes through an item from 50 to 300 at 200. The template item the caller holds goes on
// as the part below, and the part above becomes a new template item among its split parts.
TEST_F(TemplateItemTest, SplitGoesOnWithTheRemainder) {
    RecordingEvents events;
    dtpTemplateItem& above = add(1, 0, 0, 100, 40);
    dtpTemplateItem& item = add(2, 0, 50, 100, 300);
    host(3, 0, 60, 100, 80);   // attached above the split point
    host(4, 0, 250, 100, 290);  // attached below it
    item.addUniqueItem(factory.getPageItem(id(3), -1));
    item.addUniqueItem(factory.getPageItem(id(4), -1));
    item.locateAnchors(siblings());
    ASSERT_EQ(item.getTopAnchors().size(), 1u);

    bool splitDone = false;
    dtpTemplateItem* upper = item.split(200, splitDone);
    ASSERT_NE(upper, nullptr);
    EXPECT_TRUE(splitDone);
    EXPECT_EQ(item.getSplitParts().size(), 1u);
    // The upper part keeps the host identity of the original, so whoever remembers UID 2 finds the
    // upper part and not the remainder.
    EXPECT_EQ(upper->getPageItem()->getPageItemIDData(), id(2));
    EXPECT_NE(upper->getPageItem(), item.getPageItem()) << "the remainder is a new page item";
    // The remainder no longer follows the item above it; that relation belonged to the whole item,
    // whose top is now the upper part's.
    EXPECT_TRUE(item.getTopAnchors().empty());
    // Attached items are divided by position: the one from 60 to 80 leaves with the upper part,
    // the one from 250 to 290 stays.
    ASSERT_EQ(item.getAttachedItems().size(), 1u);
    EXPECT_EQ(item.getAttachedItems()[0]->getPageItemIDData(), id(4));
    const std::vector<std::pair<std::u16string, uint32_t>> expected{{u"splitMountedItem", 2}, {u"splitRemainderItem", 2}};
    EXPECT_EQ(events.events, expected);
    (void)above;

    // The UID must be listed before the item is added, because the kind is chosen when the factory
    // makes it.
    factory.unsplittable.insert(5);
    dtpTemplateItem& fixed = add(5, 0, 400, 100, 500);
    fixed.locateAnchors(siblings());
    // Anchors and page item are noted first, to show that a refused split leaves the template item
    // just as it was.
    const std::set<dtpTemplateItem*> anchors = fixed.getTopAnchors();
    dtpPageItem* before = fixed.getPageItem();
    // The flag is still true from the first split, so finding it false afterwards proves that the
    // refused split resets it.
    EXPECT_EQ(fixed.split(450, splitDone), nullptr);
    EXPECT_FALSE(splitDone);
    EXPECT_EQ(fixed.getPageItem(), before);
    EXPECT_EQ(fixed.getTopAnchors(), anchors);
    EXPECT_TRUE(fixed.getSplitParts().empty());
}

// A group is given up only when each of its members reports deletion; with one member left it
// still counts as applied.
TEST_F(TemplateItemTest, GroupWhoseMembersAreAllDeletedIsDeleted) {
    struct Case {
        const char* name;
        std::set<uint32_t> deleted;
        int32_t result;
    };
    const Case cases[] = {
        {"every member deleted", {2, 3}, dtpPageItem::kTemplateDeleted},
        {"one member left", {2}, dtpPageItem::kTemplateApplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.items.clear();
        factory.deleted = c.deleted;
        host(1, 0, 0, 100, 100, {2, 3});
        host(2, 0, 0, 100, 40);
        host(3, 0, 50, 100, 100);
        std::unique_ptr<dtpTemplateItem> group = wrap(1);
        ASSERT_EQ(group->getChildren().size(), 2u);
        // The identities are entered beforehand as if already handled. They must leave with the
        // deleted tree, since a stale entry would make a later item with the same identity look
        // done.
        std::set<dtpPageItemIDData> done{id(1), id(2), id(3)};
        dtpPlaceData request;
        EXPECT_EQ(group->applyToTemplate(request, false, done), c.result);
        const bool gone = c.result == dtpPageItem::kTemplateDeleted;
        EXPECT_EQ(group->getPageItem() == nullptr, gone);
        EXPECT_EQ(done.empty(), gone) << "identities of a deleted tree leave the done set";
    }
}

// The replacement takes over the middle position in the group, so the order of the members does
// not change.
TEST_F(TemplateItemTest, AnUpdatesFollowUpTakesTheReplacedItemsPlace) {
    factory.replaced.insert(3);
    std::unique_ptr<dtpTemplateItem> group = stackOfThree();
    // UID 77 does not belong to the group. It shows that the done set is not simply emptied; the
    // replacement's new identity is not entered either.
    std::set<dtpPageItemIDData> done{id(1), id(2), id(3), id(4), id(77)};
    group->applyUpdateFollowUps(done);
    const dtpPageItemIDData replacement = child(*group, 1).getPageItem()->getPageItemIDData();
    EXPECT_NE(replacement, id(3));
    EXPECT_NE(model.find(replacement.getUID()), nullptr);
    EXPECT_EQ(done, (std::set<dtpPageItemIDData>{id(1), id(2), id(4), id(77)})) << "only the replaced identity leaves";
}

// Other template items hold plain pointers to the removed one as anchors and keep items. Each of
// those links must be cut in the same call, or they would lead to an item without a page item.
TEST_F(TemplateItemTest, RemovingAnItemDropsAnchorsAndKeepsToIt) {
    std::unique_ptr<dtpTemplateItem> group = stackOfThree();
    dtpTemplateItem& first = child(*group, 0);
    dtpTemplateItem& second = child(*group, 1);
    dtpTemplateItem& third = child(*group, 2);
    std::vector<dtpTemplateItem*> members{&first, &second, &third};
    second.locateAnchors(members);
    third.addKeepItem(&first);
    ASSERT_EQ(second.getTopAnchors(), std::set<dtpTemplateItem*>{&first});

    // An item that is not in the tree is reported as false, and nothing is removed for it.
    std::unique_ptr<dtpPageItem> unknown = std::make_unique<FakeItem>(model, 99);
    EXPECT_FALSE(group->removeItem(*unknown));
    // A new page item object is made for the same UID, so the member has to be found by identity
    // and not by pointer.
    std::unique_ptr<dtpPageItem> target = factory.getPageItem(id(2), -1);
    EXPECT_TRUE(group->removeItem(*target));
    EXPECT_EQ(model.find(2), nullptr) << "the host item is deleted";
    // The template item itself lives on without a page item, which is why this reference may still
    // be used.
    EXPECT_EQ(first.getPageItem(), nullptr);
    EXPECT_TRUE(second.getTopAnchors().empty());
    EXPECT_TRUE(third.getKeepItems().empty());
    EXPECT_NE(group->getPageItem(), nullptr);

    // With the last two members gone the group gives up its page item too. Only the template item
    // lets go of it; the host group is not deleted.
    EXPECT_TRUE(group->removeItem(*factory.getPageItem(id(3), -1)));
    EXPECT_TRUE(group->removeItem(*factory.getPageItem(id(4), -1)));
    EXPECT_EQ(group->getPageItem(), nullptr) << "no member left";
    EXPECT_NE(model.find(1), nullptr) << "the group's host item stays";
}

TEST_F(TemplateItemTest, TreeIsRebuiltFromItsSavedEntries) {
    std::unique_ptr<dtpTemplateItem> group = stackOfThree();
    std::vector<dtpTemplateItem*> members;
    for (const auto& member : group->getChildren()) {
        members.push_back(member.get());
        // The members are mounted on the group's page item as well, so that the rebuilt tree can
        // be checked for these links.
        group->getPageItem()->addMountedItem(member->getPageItem());
    }
    for (dtpTemplateItem* member : members)
        member->locateAnchors(members);
    // The entry must hold all that the rebuild needs, as the old tree is destroyed right after it
    // is made.
    const dtpTemplateItemEntry entry = group->makeEntry();
    group.reset();

    dtpTemplateItem::ItemMap map;
    dtpTemplateItem rebuilt(entry, map, nullptr);
    // Anchors are restored in a second step, because they point at siblings that exist only once
    // the whole tree is built. The map filled by the constructor leads from the saved entries to
    // the new items.
    rebuilt.restoreAnchors(entry, map);
    ASSERT_EQ(rebuilt.getChildren().size(), 3u);
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(child(rebuilt, 1).getTopAnchors(), std::set<dtpTemplateItem*>{&child(rebuilt, 0)});
    EXPECT_EQ(child(rebuilt, 2).getTopAnchors(), (std::set<dtpTemplateItem*>{&child(rebuilt, 0), &child(rebuilt, 1)}))
        << "every item above it is a top-to-bottom anchor";
    EXPECT_EQ(child(rebuilt, 2).getVerticalMode(), dtpTemplateItem::kTopToBottom);
    // The gap is measured from the nearest anchor: 100 - 90 = 10, not 60 from the first member,
    // which ends at 40.
    EXPECT_EQ(child(rebuilt, 2).getVerticalGap(), 10);
    std::vector<dtpPageItem*> mounted;
    for (const auto& member : rebuilt.getChildren())
        mounted.push_back(member->getPageItem());
    EXPECT_EQ(rebuilt.getPageItem()->getMountedItems(), mounted);

    // The middle member deleted meanwhile: it is left out, and so is the anchor to it.
    model.remove(3);
    // A fresh map is used, since the first one still points at the items of the other tree.
    dtpTemplateItem::ItemMap secondMap;
    dtpTemplateItem second(entry, secondMap, nullptr);
    second.restoreAnchors(entry, secondMap);
    ASSERT_EQ(second.getChildren().size(), 2u);
    EXPECT_EQ(child(second, 1).getPageItem()->getPageItemIDData(), id(4));
    // The last member was saved with two anchors. The one to the deleted member is dropped and the
    // one to the first member stays.
    EXPECT_EQ(child(second, 1).getTopAnchors(), std::set<dtpTemplateItem*>{&child(second, 0)});
    EXPECT_EQ(second.getPageItem()->getMountedItems().size(), 2u);
}

}  // namespace
