// The page-item base: tolerances, detached items, lock state, place information, layer actions
// and relinking.

#include "docmodelFakes.h"

#include "dtpLayerVersionMap.h"
#include "dtpPlaceData.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionMapping.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// The two comparisons work differently. The first ignores the order of its arguments and reports
// 0.0011 but not 0.0009. The second is signed and much finer: it reports 1.000011 over 1.0 but not
// 1.000009. A value can therefore be greater without counting as different, as the last case
// shows, so one must not be swapped for the other.
TEST(PageItem, Tolerances) {
    const struct {
        double a, b;
        bool differ, greater;
    } cases[] = {
        {0.0, 0.0009, false, false},
        {0.0, 0.0011, true, false},
        {0.0011, 0.0, true, true},
        {1.000009, 1.0, false, false},
        {1.000011, 1.0, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dtpPageItem::coordinatesDiffer(c.a, c.b), c.differ) << c.a << " " << c.b;
        EXPECT_EQ(dtpPageItem::coordinateGreater(c.a, c.b), c.greater) << c.a << " " << c.b;
    }
}

// A default-constructed item has no host item behind it. Queries must then give neutral values and
// changes must do nothing, so that callers need no check of their own first.
TEST(PageItem, DetachedItemAnswersNeutrally) {
    dtpPageItem item;
    double l = 1, t = 2, r = 3, b = 4;
    EXPECT_FALSE(item.getLocation(l, t, r, b, false, false));
    EXPECT_FALSE(item.canMove());
    EXPECT_FALSE(item.canModify());
    EXPECT_EQ(item.getSpreadNumber(), -1);
    EXPECT_EQ(item.getLayerName(), u"");
    EXPECT_FALSE(item.isLocked());
    EXPECT_STREQ(item.getTypeName(), "");
    EXPECT_EQ(item.duplicate(), nullptr);
    // Without an identity an item is not even the same as itself, so this test cannot be used to
    // find a detached item in a list.
    EXPECT_FALSE(item.isSameItem(&item));
    item.move(5, 5);
    item.setLocked(true);
    item.destroy();
    EXPECT_FALSE(item.isLocked());
    // Even a detached item hands out one data record, so the list is not empty here.
    EXPECT_EQ(item.getPageItemDataList().size(), 1u);
}

// Each call returns the same record and clears one range of its flags on the way, while the flags
// outside that range stay as the last caller left them.
TEST(PageItemIteratorOptions, DefaultOptionsClearTablesDescentLayerTestAndTableOnce) {
    dtpPageItemIteratorOptions& shared = getDefaultIteratorOptions();
    shared.flags.fill(true);
    // One flag outside the cleared range is switched off by hand. If the next call set the other
    // flags to a default, this one would come back as true or the rest would change.
    shared[dtpPageItemIteratorOptions::kGraphicFrames] = false;
    const dtpPageItemIteratorOptions& options = getDefaultIteratorOptions();
    EXPECT_EQ(&options, &shared) << "one shared record";
    for (size_t flag = 0; flag < dtpPageItemIteratorOptions::kFlagCount; ++flag) {
        // The range test rests on the order of the flag constants: a flag inserted between these
        // two would be expected to be cleared as well.
        const bool cleared = flag >= dtpPageItemIteratorOptions::kTables && flag <= dtpPageItemIteratorOptions::kTableOnce;
        const bool expected = !cleared && flag != dtpPageItemIteratorOptions::kGraphicFrames;
        EXPECT_EQ(options.flags[flag], expected) << "flag " << flag;
    }
    // The record outlives this test, so its flags are set again here; otherwise later users in the
    // same process would start from the values filled in above.
    shared.flags.fill(false);
    shared[dtpPageItemIteratorOptions::kTextFrames] = true;
    shared[dtpPageItemIteratorOptions::kGraphicFrames] = true;
    shared[dtpPageItemIteratorOptions::kGroups] = true;
}

// Each test starts with a fresh model holding one frame, UID 1, 100 wide and 50 high on layer L1.
class PageItemTest : public ::testing::Test {
protected:
    PageItemTest() : factory(model) {
        HostItem frame;
        frame.uid = 1;
        frame.left = 10, frame.top = 20, frame.right = 110, frame.bottom = 70;
        frame.layer = u"L1";
        model.add(frame);
    }
    // Each call makes a new page item over the same host item. What one call changes and the next
    // one sees must therefore have gone through the model, not through a field of the page item.
    std::unique_ptr<dtpPageItem> item(uint32_t uid = 1) {
        return factory.getPageItem(dtpPageItemIDData(model.database(), uid), -1);
    }

    // The model must be declared before the factory, because members are built in this order and
    // the factory's constructor takes the model.
    HostModel model;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
};

TEST_F(PageItemTest, MoveRespectsThePositionLock) {
    model.find(1)->lockedInPosition = true;
    item()->move(5, 5);
    EXPECT_EQ(model.find(1)->left, 10);
    // The counter shows that a locked item's move did not reach the host at all, rather than being
    // made and undone.
    EXPECT_EQ(model.moves, 0);

    model.find(1)->lockedInPosition = false;
    item()->move(5, -5);
    // The left goes from 10 to 15 and the top from 20 to 15, so a negative offset moves the frame
    // up.
    EXPECT_EQ(model.find(1)->left, 15);
    EXPECT_EQ(model.find(1)->top, 15);
}

TEST_F(PageItemTest, LockStateIsStoredInThePageItemData) {
    item()->setLocked(true);
    EXPECT_TRUE(item()->isLocked());
    EXPECT_EQ(model.dataWrites, 1);
    item()->setLocked(true);
    EXPECT_EQ(model.dataWrites, 1) << "an unchanged record is not written";
}

TEST_F(PageItemTest, PlaceInfoKeepsGivenBounds) {
    model.find(1)->data.frameType = 6;
    model.find(1)->data.object = product(u"P1");
    dtpPageInfo::FrameInfo given;
    // The given box has no width, only a height of 8 (1 to 9). That is enough for it to count as
    // given and not be replaced by the frame's own bounds.
    given.bounds.left = given.bounds.right = 5;
    given.bounds.top = 1, given.bounds.bottom = 9;
    item()->getPlaceInfo(given);
    EXPECT_EQ(given.bounds.left, 5);
    EXPECT_EQ(given.bounds.bottom, 9);
    EXPECT_EQ(given.frameType, 6);
    EXPECT_EQ(given.layer, u"L1");
    EXPECT_EQ(given.place.objectRef, product(u"P1")) << "an empty place record takes the item's object";
    EXPECT_TRUE(given.usages.empty() && given.oversets.empty()) << "a plain item fills no area";

    // With bounds left at their defaults the frame's own box is filled in: left 10, bottom 70.
    dtpPageInfo::FrameInfo none;
    item()->getPlaceInfo(none);
    EXPECT_EQ(none.bounds.left, 10);
    EXPECT_EQ(none.bounds.bottom, 70);
}

// The map is looked up by the name of the item's layer. Without an entry for L1 the action still
// succeeds, but it writes nothing.
TEST_F(PageItemTest, LayerActionAppliesTheMappedVersionOnly) {
    model.find(1)->data.versions = {u"V0"};
    model.find(1)->data.context = dtpContextID(u"C0");
    dtpLayerVersionMap layers;
    EXPECT_TRUE(item()->layerAction(layers, false, false, 1, false));
    EXPECT_EQ(model.dataWrites, 0);

    dtpLayerVersion entry;
    entry.versionID = u"V2";
    entry.contextID = dtpContextID(u"C2");
    entry.workspaceID = dtpWorkspaceID(u"W2");
    // This clears only the item's own context, C0 before; the mount context is still set to C2
    // from the same entry.
    entry.clearContext = true;
    layers[u"L1"] = entry;
    EXPECT_TRUE(item()->layerAction(layers, false, false, 1, false));
    const dtpVORNPageItemDataHolder& record = model.find(1)->data;
    EXPECT_EQ(record.mountVersion, u"V2");
    // The applied versions are replaced and not added to: V0 is gone and V2 stands alone.
    EXPECT_EQ(record.versions, std::set<std::u16string>{u"V2"});
    EXPECT_EQ(record.mountContext, dtpContextID(u"C2"));
    EXPECT_EQ(record.workspace, dtpWorkspaceID(u"W2"));
    EXPECT_TRUE(record.context.isEmpty());
}

// The first call finds no version to clear and so must not write; after V1 is stored, the second
// call writes once.
TEST_F(PageItemTest, EraseVersionInformationWritesOnlyWhatItCleared) {
    item()->eraseVersionInformation();
    EXPECT_EQ(model.dataWrites, 0);
    model.find(1)->data.versions = {u"V1"};
    item()->eraseVersionInformation();
    EXPECT_TRUE(model.find(1)->data.versions.empty());
    EXPECT_EQ(model.dataWrites, 1);
}

TEST_F(PageItemTest, StorePlaceInfoKeepsAnExplicitContext) {
    model.find(1)->data.context = dtpContextID(u"mine");
    dtpPlaceData request;
    request.contextID = dtpContextID(u"theirs");
    request.addObjectPlace(product(u"P9"));
    std::set<dtpPageItemIDData> done;
    // The start value of -1 proves that the call sets the count itself, as 0 is expected
    // afterwards.
    int32_t count = -1;
    EXPECT_EQ(item()->applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateApplied);
    EXPECT_EQ(count, 0);
    // The request names another context, yet the one already stored on the item wins. The object
    // from the request is stored all the same.
    EXPECT_EQ(model.find(1)->data.context, dtpContextID(u"mine"));
    EXPECT_EQ(model.find(1)->data.object, product(u"P9"));
}

// With false the call changes nothing and returns 0. With true it clears both the flag and the
// source reference in one go, and a repeat finds nothing left and returns 0.
TEST_F(PageItemTest, ClearDeleteNoContentAndSourceRef) {
    model.find(1)->data.deleteNoContent = true;
    model.find(1)->data.attribute.setSourceRefID(u"accessories", u"");
    EXPECT_EQ(item()->clearDeleteNoContentAndSourceRef(false), 0);
    EXPECT_TRUE(model.find(1)->data.deleteNoContent);
    EXPECT_EQ(item()->clearDeleteNoContentAndSourceRef(true), 3);
    EXPECT_FALSE(model.find(1)->data.deleteNoContent);
    EXPECT_TRUE(model.find(1)->data.attribute.sourceRef.isEmpty());
    EXPECT_EQ(item()->clearDeleteNoContentAndSourceRef(true), 0);
}

// Reading the record looks up the mounted version and takes over its context and workspace. The
// read also writes: the workspace is checked in the stored data, not just in the returned copy.
TEST_F(PageItemTest, PageItemDataHolderFollowsItsVersion) {
    model.find(1)->data.mountVersion = u"V1";
    dtpVersionDetail detail;
    detail.versionID = u"V1";
    detail.context = dtpContextID(u"VC");
    detail.workspace = dtpWorkspaceID(u"VW");
    versions.details[u"V1"] = detail;
    EXPECT_EQ(item()->getPageItemDataHolder().mountContext, dtpContextID(u"VC"));
    EXPECT_EQ(model.find(1)->data.workspace, dtpWorkspaceID(u"VW"));

    // A version that cannot be read is not taken as "no context".
    versions.failing = true;
    // The context found by the earlier successful read must survive in the returned record and in
    // the stored one.
    EXPECT_EQ(item()->getPageItemDataHolder().mountContext, dtpContextID(u"VC"));
    EXPECT_EQ(model.find(1)->data.mountContext, dtpContextID(u"VC"));
}

// Builds a version whose context is derived from its ID, so N1 gets C-N1. The layer names become
// the keys of its mappings; with none given, the version is tied to no layer.
dtpVersionDetail newVersion(const std::u16string& id, std::initializer_list<const char16_t*> layers = {}) {
    dtpVersionDetail detail;
    detail.versionID = id;
    detail.context = dtpContextID(u"C-" + id);
    for (const char16_t* layer : layers)
        detail.mappings[layer] = dtpVersionDetail::Mapping();
    return detail;
}

// An old version found in the mapping is replaced directly, even if the new one maps only L9. A
// master that is not found, such as V7, takes a new version that maps the frame's layer L1. If
// there is none, the master is emptied, or with a version change of 2 the frame is deleted.
TEST_F(PageItemTest, RelinkMapsMasterAndAppliedVersions) {
    const struct {
        const char* what;
        std::u16string master;
        std::set<std::u16string> applied;
        std::vector<std::pair<std::u16string, dtpVersionDetail>> mapping;
        int32_t versionChange;
        bool deleted;
        std::u16string newMaster;
        std::set<std::u16string> newApplied;
    } cases[] = {
        {"master and applied mapped", u"V1", {u"V1"}, {{u"V1", newVersion(u"N1")}}, 1, false, u"N1", {u"N1"}},
        {"unmapped applied stays", u"V1", {u"V1", u"V2"}, {{u"V1", newVersion(u"N1", {u"L9"})}}, 1, false, u"N1",
         {u"N1", u"V2"}},
        {"first applied without master", u"", {u"V1"}, {{u"V1", newVersion(u"N1")}}, 1, false, u"N1", {u"N1"}},
        {"mapping by layer", u"V7", {}, {{u"V1", newVersion(u"N1", {u"L1"})}}, 1, false, u"N1", {}},
        {"master left empty", u"V7", {}, {{u"V1", newVersion(u"N1", {u"L9"})}}, 1, false, u"", {}},
        {"version change deletes the unmapped", u"V7", {}, {{u"V1", newVersion(u"N1", {u"L9"})}}, 2, true, u"", {}},
    };
    for (const auto& c : cases) {
        // The cases share one frame, so master and applied versions are both set again before each
        // relink.
        HostItem& host = *model.find(1);
        host.data.mountVersion = c.master;
        host.data.versions = c.applied;
        dtpVersionMapping mapping;
        for (const auto& [oldID, detail] : c.mapping)
            mapping.add(oldID, detail);
        dtpUpdateOptions options;
        options.versionChange = c.versionChange;
        item()->relinkDocument({}, mapping, options);
        if (c.deleted) {
            EXPECT_EQ(model.find(1), nullptr) << c.what;
            // The deleted frame is put back with the same box and layer, since any case that
            // follows looks up UID 1 and uses it without a null check.
            model.add(HostItem{1, 10, 20, 110, 70, 0, u"L1"});
            continue;
        }
        EXPECT_EQ(model.find(1)->data.mountVersion, c.newMaster) << c.what;
        EXPECT_EQ(model.find(1)->data.versions, c.newApplied) << c.what;
    }
}

}  // namespace
