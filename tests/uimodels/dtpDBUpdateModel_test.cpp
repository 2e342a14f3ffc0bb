// The update model: entries and both groupings of the update tree, the filter, check marks kept by
// node against a plain scan of the entries, row texts and icons, the checked data, splitting
// values, the object-list tree, and the write back with its results.
#include "dtpDBUpdateModel.h"
#include "dtpObjectWriteDetail.h"
#include "uiModelFakes.h"
#include "updateModelFakes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace updatefakes;

namespace {

// Only the address is used, as the database part of a frame's id. Since it is the same for all
// frames, two ids are equal exactly when their uids are, and repeated calls of frame(1) reach the
// same record.
const int kDatabase = 0;
dtpPageItemIDData frame(uint32_t uid) { return dtpPageItemIDData(&kDatabase, uid); }

// The rows as the tree shows them: indented labels, and the check state of rows with a box.
std::u16string rowsOf(const dtpDBUpdateModel& model, const dtpIntPath& path = {}, int depth = 0) {
    // Walks the tree depth first and indents two spaces per level. One comparison of the text thus
    // covers the number of children, the lookup by path, the labels, the boxes and the check
    // states together.
    std::u16string rows;
    for (int32_t i = 0; i < model.getNumChildren(path); ++i) {
        const dtpIntPath child = path.child(i);
        rows += std::u16string(2 * depth, u' ') + model.getLabel(model.nodeAtPath(child));
        // The state is printed as 0 for unticked, 1 for ticked and 2 for mixed. Rows without a
        // box, such as the old and new values, get no mark at all.
        if (model.hasCheckBox(child)) rows += u" #" + dtpVORNStringUtils::toString(model.getCheckState(child), false);
        rows += u"\n" + rowsOf(model, child, depth + 1);
    }
    return rows;
}

// The same walk over the object-list tree, which the model offers through its own set of functions
// with its own paths and marks.
std::u16string objectListRowsOf(const dtpDBUpdateModel& model, const dtpIntPath& path = {}, int depth = 0) {
    std::u16string rows;
    for (int32_t i = 0; i < model.objectListGetNumChildren(path); ++i) {
        const dtpIntPath child = path.child(i);
        rows += std::u16string(2 * depth, u' ') + model.objectListGetLabel(model.objectListNodeAtPath(child));
        if (model.objectListHasCheckBox(child))
            rows += u" #" + dtpVORNStringUtils::toString(model.objectListGetCheckState(child), false);
        rows += u"\n" + objectListRowsOf(model, child, depth + 1);
    }
    return rows;
}

class UpdateModel : public testing::Test {
protected:
    UpdateModel() {
        // Names an attribute by its id in angle brackets. In an expected text <price> therefore
        // shows that the name was looked up, while a bare price is the id itself.
        logic.attributeNames = [](const dtpAttribID& attribute) { return u"<" + attribute.id + u">"; };
    }
    ShortKeys keys;
    FakeLogicSession logic;
    // Declared before installation, so that the fake outlives its own installation when the
    // members are destroyed in reverse order.
    FakeLogicSession::Installation installation{logic};
    dtpDBUpdateModel model;
};

// P-100 placed in frames 1 and 2 with the same description difference; frame 1 also shows its
// price and a table whose structure matches with nothing changed.
dtpFrameUpdateDataMap twoFrames() {
    // Gives four entries, three in frame 1 and one in frame 2. The tests rely on the order in
    // which the items are added: description, price, specs.
    dtpFrameUpdateDataMap records;
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"description", u"old", u"new"));
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"price", u"9", u"10"));
    dtpFrameUpdateData::UpdateItem table = item(dtpFrameUpdateData::kTable, u"specs");
    table.tableStructureMatch = true;
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), table);
    records[frame(2)].addUpdateItem(frameKey(u"P-100"), attribute(u"description", u"old", u"new"));
    return records;
}

TEST_F(UpdateModel, AnEmptyMapGivesNoEntriesAndAnUnmatchedSelectorReadsMixed) {
    model.loadUpdateData({});
    EXPECT_EQ(model.countEntries(), 0);
    EXPECT_EQ(model.getNumChildren({}), 0);
    // With no entries to agree on, the state reads 2, for the empty path as well as for {3, 1},
    // which leads nowhere in an empty tree.
    EXPECT_EQ(model.getCheckState({}), 2);
    EXPECT_EQ(model.getCheckState({3, 1}), 2);
    EXPECT_TRUE(model.collectCheckedUpdateData(true).empty());
}

TEST_F(UpdateModel, BothGroupingsShowTheEntriesAndKeepTheirMarks) {
    model.loadUpdateData(twoFrames());
    ASSERT_EQ(model.countEntries(), 4);
    model.setGrouping(dtpDBUpdateModel::kByFrame);
    // By frame, a path names frame, object, group and item in turn. Only one of frame 1's three
    // entries gets ticked, so its group, object and frame read 2, while the equal description in
    // frame 2 stays at 0.
    model.setCheckState({0, 0, 0, 0}, true);  // frame 1's description
    EXPECT_EQ(rowsOf(model),
              u"{DBUFrame}<description>; <price>; <specs> #2\n"
              u"  {DBUContext}ctx-en {DBUWorkspace}Main {DBUObjectt}P-100 {DBUObjectType}Product #2\n"
              u"    {DBUAttribGroup} #2\n"
              u"      <description> #1\n"
              u"        {DBUPlaced}old\n"
              u"        {DBUDB}new\n"
              u"      <price> #0\n"
              u"        {DBUPlaced}9\n"
              u"        {DBUDB}10\n"
              u"    {DBUTableGroup} #0\n"
              u"      <specs>: {DBUTableStructureMatch} #0\n"
              u"{DBUFrame}<description> #0\n"
              u"  {DBUContext}ctx-en {DBUWorkspace}Main {DBUObjectt}P-100 {DBUObjectType}Product #0\n"
              u"    {DBUAttribGroup} #0\n"
              u"      <description> #0\n"
              u"        {DBUPlaced}old\n"
              u"        {DBUDB}new\n");
    // By object the object stands once; each item holds one frame row per placement, and ticking
    // the item ticks it in both frames.
    model.setGrouping(dtpDBUpdateModel::kByObject);
    // By object, a path names object, item and placement. The description of frame 1 is ticked
    // already, so this call adds the one of frame 2, which makes two ticked entries of four.
    model.setCheckState({0, 0}, true);
    EXPECT_EQ(rowsOf(model),
              u"{DBUContext}ctx-en {DBUWorkspace}Main {DBUObjectt}P-100 {DBUObjectType}Product #2\n"
              u"  {DBUAttrib}<description> #1\n"
              u"    {DBUFrame}<description>; <price>; <specs> #1\n"
              u"      {DBUPlaced}old\n"
              u"      {DBUDB}new\n"
              u"    {DBUFrame}<description> #1\n"
              u"      {DBUPlaced}old\n"
              u"      {DBUDB}new\n"
              u"  {DBUAttrib}<price> #0\n"
              u"    {DBUFrame}<description>; <price>; <specs> #0\n"
              u"      {DBUPlaced}9\n"
              u"      {DBUDB}10\n"
              u"  {DBUTable}<specs>: {DBUTableStructureMatch} #0\n"
              u"    {DBUFrame}<description>; <price>; <specs> #0\n");
    EXPECT_EQ(model.countCheckedEntries(), 2);
    // The marks live on the entries: back by frame, frame 2 now reads checked.
    model.setGrouping(dtpDBUpdateModel::kByFrame);
    // Frame 2 holds the description alone, so its one ticked entry makes the whole frame read 1.
    // Frame 1 has one ticked entry of three and reads 2.
    EXPECT_EQ(model.getCheckState({1}), 1);
    EXPECT_EQ(model.getCheckState({0}), 2);
}

// Equal items are merged in the tree only, not in the entries. Two entries stand behind one row
// here, ticking the row marks both, and both come out again in the collected data.
TEST_F(UpdateModel, EqualItemsOfOneFrameAndObjectShareOneRow) {
    dtpFrameUpdateDataMap records;
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), attribute(u"name", u"a", u"b"));
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), attribute(u"name", u"a", u"b"));
    model.loadUpdateData(records);
    ASSERT_EQ(model.countEntries(), 2);
    // No grouping has been set, so the paths are those of the grouping by frame and {0, 0, 0} is
    // the attribute group of the only object.
    EXPECT_EQ(model.getNumChildren({0, 0, 0}), 1);
    model.setCheckState({0, 0, 0, 0}, true);
    EXPECT_EQ(model.countCheckedEntries(), 2);
    EXPECT_EQ(model.collectCheckedUpdateData(true).at(frame(1)).frames.begin()->second.size(), 2u);
}

// Rows are shared however many siblings they have: 20 objects in each of two frames give 20
// object rows by object, each with one item placed in both frames, in the order first met.
TEST_F(UpdateModel, EqualKeysShareOneRowAmongManySiblings) {
    dtpFrameUpdateDataMap records;
    // The frames form the outer loop, so frame 1 alone meets all 20 objects first and sets their
    // order. Frame 2 must then find the existing rows instead of adding new ones.
    for (uint32_t uid : {1u, 2u})
        for (int n = 0; n < 20; ++n) {
            // Builds the ids P-A to P-T, all different, so that each index can be checked against
            // its letter.
            const std::u16string object = u"P-" + std::u16string(1, char16_t(u'A' + n));
            records[frame(uid)].addUpdateItem(frameKey(object), attribute(u"name", u"old " + object, u"new"));
        }
    model.loadUpdateData(records);
    model.setGrouping(dtpDBUpdateModel::kByObject);
    ASSERT_EQ(model.getNumChildren({}), 20);
    for (int32_t n = 0; n < 20; ++n) {
        EXPECT_EQ(model.getSelector({n}).frameKey->object.objectID, u"P-" + std::u16string(1, char16_t(u'A' + n)));
        EXPECT_EQ(model.getNumChildren({n}), 1) << n;
        // One item row per object holding two frame rows: both frames carry the same attribute
        // with the same values for that object.
        EXPECT_EQ(model.getNumChildren({n, 0}), 2) << n;
    }
    // Object 19 is P-T and its placement 1 is frame 2. The same entry is found at {1, 19} by
    // frame, and its neighbour at {1, 18} must stay unticked.
    model.setCheckState({19, 0, 1}, true);  // the last object's name in frame 2
    model.setGrouping(dtpDBUpdateModel::kByFrame);
    ASSERT_EQ(model.getNumChildren({}), 2);
    EXPECT_EQ(model.getNumChildren({1}), 20);
    EXPECT_EQ(model.getCheckState({1, 19}), 1);
    EXPECT_EQ(model.getCheckState({1, 18}), 0);
}

TEST_F(UpdateModel, TheFilterHidesTablesNeedingNoUpdateAndClosesUpTheIndexes) {
    dtpFrameUpdateDataMap records = twoFrames();
    // Frame 0 shows only the matching table: it vanishes whole under the filter.
    dtpFrameUpdateData::UpdateItem table = item(dtpFrameUpdateData::kTable, u"specs");
    table.tableStructureMatch = true;
    // Frame 0 sorts before frames 1 and 2, so hiding it moves every later index down by one: {0}
    // means frame 0 without the filter and frame 1 with it.
    records[frame(0)].addUpdateItem(frameKey(u"P-9"), table);
    model.loadUpdateData(records);
    model.setGrouping(dtpDBUpdateModel::kByFrame);
    EXPECT_EQ(model.getNumChildren({}), 3);
    model.setCheckState({0}, true);
    // The return value tells whether the setting changed, so the second, equal call gives false.
    EXPECT_TRUE(model.setFilter(true));
    EXPECT_FALSE(model.setFilter(true));
    EXPECT_EQ(model.getNumChildren({}), 2);
    // Frame 1's table group is gone; its attribute group is what is left.
    EXPECT_EQ(model.getNumChildren({0, 0}), 1);
    EXPECT_EQ(model.getLabel(model.nodeAtPath({0, 0, 0})), u"{DBUAttribGroup}");
    EXPECT_EQ(model.getLabel(model.nodeAtPath({1})), u"{DBUFrame}<description>");
    model.setFilter(false);
    EXPECT_EQ(model.getCheckState({0}), 1);  // the hidden frame kept its mark
    model.setFilter(true);
    // A table whose structure differs, or whose attributes changed, stays.
    for (bool match : {false, true}) {
        dtpFrameUpdateDataMap tables;
        dtpFrameUpdateData::UpdateItem changed = item(dtpFrameUpdateData::kTable, u"specs");
        changed.tableStructureMatch = match;
        if (match) changed.changedAttributes.insert(dtpAttribID(u"width"));
        tables[frame(5)].addUpdateItem(frameKey(u"P-5"), changed);
        model.loadUpdateData(tables);
        EXPECT_EQ(model.getNumChildren({}), 1) << match;
    }
    // Ticking the first row shown under the filter ticks frame 1, the second once all show.
    model.loadUpdateData(records);
    model.setCheckState({0}, true);
    model.setFilter(false);
    EXPECT_EQ(model.getCheckState({0}), 0);
    EXPECT_EQ(model.getCheckState({1}), 1);
}

TEST_F(UpdateModel, CheckStatesKeptByNodeEqualAPlainScanOfTheEntries) {
    // Three frames, two objects, attributes, assets and tables, some placed twice.
    dtpFrameUpdateDataMap records;
    const char16_t* objects[] = {u"P-1", u"P-2"};
    for (uint32_t uid = 1; uid <= 3; ++uid)
        for (const char16_t* object : objects) {
            records[frame(uid)].addUpdateItem(frameKey(object), attribute(u"name", u"a", u"b"));
            records[frame(uid)].addUpdateItem(frameKey(object), item(dtpFrameUpdateData::kAsset, u"image"));
            // Frame 2 goes without a price, so the by-object tree has items placed in three frames
            // next to items placed in two.
            if (uid != 2) records[frame(uid)].addUpdateItem(frameKey(object), attribute(u"price", u"1", u"2"));
        }
    model.loadUpdateData(records);
    // Visits every path, ticking some, and compares each state with the selector scan.
    std::function<void(const dtpIntPath&, int)> visit = [&](const dtpIntPath& path, int step) {
        for (int32_t i = 0; i < model.getNumChildren(path); ++i) {
            const dtpIntPath child = path.child(i);
            // Sets a mark at every sum divisible by 3, ticking for even sums and unticking for odd
            // ones: 0 ticks, 3 unticks, 6 ticks. Rows between are left as they are, which produces
            // mixed parents.
            if ((step + i) % 3 == 0) model.setCheckState(child, (step + i) % 2 == 0);
            const dtpDBUpdateModel::Selector selector = model.getSelector(child);
            // Starts at -1 for no matching entry so far. The first match sets 0 or 1, and a later
            // one that differs turns it to 2. There it stays, since 2 differs from both marks.
            int32_t expected = -1;
            for (const dtpDBUpdateModel::Entry& entry : model.getEntries())
                if (selector.matches(entry)) expected = expected < 0 ? entry.checked : expected != entry.checked ? 2 : expected;
            EXPECT_EQ(model.getCheckState(child), expected < 0 ? 2 : expected) << child.toString();
            // Raises the step with depth and position, so that the pattern of ticks shifts from
            // one branch to the next.
            visit(child, step + i + 1);
        }
    };
    for (int32_t grouping : {dtpDBUpdateModel::kByFrame, dtpDBUpdateModel::kByObject}) {
        model.setGrouping(grouping);
        visit({}, 0);
        // A row is compared before the rows below it are ticked, so the first pass never sees the
        // effect of the deeper marks on it. The second pass starts from the marks the first one
        // left, and with a shifted pattern.
        visit({}, 1);
    }
}

TEST_F(UpdateModel, ItemLabelsFollowKindPriceNumberReferencesAndSetting) {
    // The flag grouped chooses the grouping the label is read in, and with it the path of the row.
    // The flag identifiers switches the setting that adds the attribute's id in square brackets.
    struct Case {
        dtpFrameUpdateData::UpdateItem item;
        bool grouped;
        bool identifiers;
        const char16_t* label;
    };
    // The number 2 makes the label end in (2). With the setting on, the id comes between name and
    // number: <price> [price] (2).
    dtpFrameUpdateData::UpdateItem priced = attribute(u"price", u"", u"");
    priced.attribute.priceNumber = 2;
    dtpFrameUpdateData::UpdateItem referenced = attribute(u"name", u"", u"");
    referenced.attribute.sourceRef = dtpAttribID::SourceRefID(u"accessories");
    referenced.attribute.setAttributeRefID(u"R-7");
    // A conditional reference is labelled by its changed attributes a and b, and its own name cond
    // appears nowhere in the label.
    dtpFrameUpdateData::UpdateItem condition = item(dtpFrameUpdateData::kConditionalRef, u"cond");
    condition.changedAttributes = {dtpAttribID(u"a"), dtpAttribID(u"b")};
    dtpFrameUpdateData::UpdateItem differs = item(dtpFrameUpdateData::kTable, u"specs");
    dtpFrameUpdateData::UpdateItem matches = item(dtpFrameUpdateData::kTable, u"specs");
    matches.tableStructureMatch = true;
    // Given as w, h but expected as <h>; <w>: the label follows the order of the set, not the
    // order in which the attributes were written here.
    matches.changedAttributes = {dtpAttribID(u"w"), dtpAttribID(u"h")};
    // An attribute, asset or table names its kind only by object, because by frame the group row
    // above it already does. The kind 42 is unknown to the model and yields the bare name.
    const Case cases[] = {
        {attribute(u"price", u"", u""), true, false, u"<price>"},
        {priced, true, false, u"<price> (2)"},
        {priced, false, true, u"{DBUAttrib}<price> [price] (2)"},
        {referenced, true, false, u"accessories - R-7 - <name>"},
        {item(dtpFrameUpdateData::kAsset, u"img"), false, false, u"{DBUAsset}<img>"},
        {condition, true, false, u"{DBUCondRefAttribs}<a>; <b>"},
        {condition, false, false, u"{DBUCondRefGroup}:<a>; <b>"},
        {differs, false, false, u"{DBUTable}<specs>: {DBUTableStructureDiff}"},
        {matches, true, false, u"<specs>: {DBUTableStructureMatch}<h>; <w>"},
        {item(42, u"odd"), false, false, u"<odd>"},
    };
    for (const Case& c : cases) {
        FakeSettingsHost host;
        host.settings.SIDAN = c.identifiers;
        dtpUIDBFacade::installHost(&host);
        dtpFrameUpdateDataMap records;
        records[frame(1)].addUpdateItem(frameKey(u"P-1"), c.item);
        model.loadUpdateData(records);
        // By frame an item stands under its group, by object right under the object.
        model.setGrouping(c.grouped ? dtpDBUpdateModel::kByFrame : dtpDBUpdateModel::kByObject);
        // The item is the fourth level by frame, below frame, object and group, but the second by
        // object.
        const dtpIntPath row = c.grouped ? dtpIntPath{0, 0, 0, 0} : dtpIntPath{0, 0};
        EXPECT_EQ(model.getLabel(model.nodeAtPath(row)), c.label);
        // The host is local to this pass of the loop, so it has to be taken out before it goes out
        // of scope. A failed EXPECT does not leave the loop, so this line is reached even then.
        dtpUIDBFacade::installHost(nullptr);
    }
}

TEST_F(UpdateModel, OtherRowsLabelsAndIcons) {
    dtpFrameUpdateDataMap records;
    dtpFrameUpdateData::UpdateItem condition = item(dtpFrameUpdateData::kConditionalRef, u"cond");
    condition.changedAttributes = {dtpAttribID(u"x"), dtpAttribID(u"y")};
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), condition);
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), item(dtpFrameUpdateData::kAsset, u"image"));
    model.loadUpdateData(records);
    // The object row takes its icon from the user type known for the object, while its label keeps
    // showing the plain type Product.
    logic.prefetchedUserTypes[u"P-1"] = u"UT-Product";
    struct Case {
        dtpIntPath path;
        const char16_t* label;
        const char16_t* icon;
    };
    // In the frame's label the conditional reference is replaced by its changed attributes, giving
    // <x>; <y> ahead of <image>. The empty path addresses the root, which has neither label nor
    // icon.
    const Case cases[] = {
        {{0}, u"{DBUFrame}<x>; <y>; <image>", u"AttributeGroup.gif"},
        {{0, 0}, u"{DBUContext}ctx-en {DBUWorkspace}Main {DBUObjectt}P-1 {DBUObjectType}Product", u"UT-Product"},
        {{0, 0, 0}, u"{DBUCondRefGroup}", u"AttributeGroup.gif"},
        {{0, 0, 0, 0}, u"{DBUCondRefAttribs}<x>; <y>", u""},
        {{0, 0, 1}, u"{DBUAssetGroup}", u"AttributeGroup.gif"},
        {{0, 0, 1, 0}, u"<image>", u"Asset.gif"},
        {{}, u"", u""},
    };
    for (const Case& c : cases) {
        const dtpDBUpdateModel::Node& node = model.nodeAtPath(c.path);
        EXPECT_EQ(model.getLabel(node), c.label) << c.path.toString();
        EXPECT_EQ(model.getIconName(node), c.icon) << c.path.toString();
    }
    dtpFrameUpdateDataMap kinds;
    kinds[frame(2)].addUpdateItem(frameKey(u"P-2"), attribute(u"a", u"", u""));
    kinds[frame(2)].addUpdateItem(frameKey(u"P-2"), item(dtpFrameUpdateData::kTable, u"t"));
    model.loadUpdateData(kinds);
    model.setGrouping(dtpDBUpdateModel::kByObject);
    EXPECT_EQ(model.getIconName(model.nodeAtPath({0, 0})), u"Attribute.gif");
    EXPECT_EQ(model.getIconName(model.nodeAtPath({0, 1})), u"TableTypes.gif");
    // Built by hand instead of by a load, to reach a group kind the model has no label for. It has
    // to answer with empty text.
    dtpDBUpdateModel::Node group;
    group.kind = dtpDBUpdateModel::kGroup;
    group.groupKind = 9;
    EXPECT_EQ(model.getLabel(group), u"");
}

TEST_F(UpdateModel, CheckedDataKeepTheStructureFlagOnlyWhenAsked) {
    model.loadUpdateData(twoFrames());
    model.checkAll();
    // Both passes collect from the same ticked entries, so dropping the flag the first time must
    // change the collected copy only. Otherwise the second pass could not find it set.
    for (bool keep : {false, true}) {
        const dtpFrameUpdateDataMap records = model.collectCheckedUpdateData(keep);
        ASSERT_EQ(records.size(), 2u);
        const auto& items = records.at(frame(1)).frames.at(frameKey(u"P-100"));
        ASSERT_EQ(items.size(), 3u);
        // Item 2 is the table, which was loaded with a matching structure; the flag comes out true
        // only if the caller asked to keep it.
        EXPECT_EQ(items[2].tableStructureMatch, keep);
        EXPECT_EQ(items[0].dataValue, u"old");
        // The frame's own context was not set when the data was built, and collecting does not
        // fill it in from the context in the frame keys.
        EXPECT_TRUE(records.at(frame(1)).context.id.empty());
    }
    model.uncheckAll();
    EXPECT_TRUE(model.collectCheckedUpdateData(false).empty());
}

TEST(UpdateModelValues, SplitValues) {
    struct Case {
        const char16_t* text;
        const char16_t* separator;
        std::vector<std::u16string> values;
    };
    // A separator ends a value instead of opening the next one. So a;b; gives two values, a lone ;
    // gives one empty value and the empty text gives none, but an empty value before or between
    // separators is kept. An empty separator splits nothing.
    const Case cases[] = {
        {u"", u";", {}},
        {u"a;b", u"", {u"a;b"}},
        {u"a;b;c", u";", {u"a", u"b", u"c"}},
        {u"a;;b", u";", {u"a", u"", u"b"}},
        {u"a;b;", u";", {u"a", u"b"}},
        {u";a", u";", {u"", u"a"}},
        {u";", u";", {u""}},
        {u"a||b|c", u"||", {u"a", u"b|c"}},
        {u"abc", u";", {u"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dtpDBUpdateModel::splitValues(c.text, c.separator), c.values) << testing::PrintToString(std::u16string(c.text));
}

// ---- the object-list tree

dtpFrameUpdateData::UpdateItem section(std::initializer_list<const char16_t*> placed,
                                       std::initializer_list<const char16_t*> server) {
    // The first list holds the objects placed in the document, the second those the server has.
    // What the tree shows as additions and deletions is the difference between the two.
    dtpFrameUpdateData::UpdateItem result = item(dtpFrameUpdateData::kTemplateSection, u"");
    for (const char16_t* key : placed) result.placedObjects.insert(dtpVORNObjectRef(key, u"Product"));
    for (const char16_t* key : server) result.databaseObjects.insert(dtpVORNObjectRef(key, u"Product"));
    return result;
}

TEST_F(UpdateModel, ObjectListShowsAdditionsAndDeletionsPerItem) {
    dtpFrameUpdateDataMap records;
    // P-1 is on both sides and is not shown. P-2 and P-4 are only on the server and become
    // additions, while P-3 is only placed and becomes a deletion.
    records[frame(1)].addUpdateItem(frameKey(u"S-1"), section({u"P-1", u"P-3"}, {u"P-1", u"P-2", u"P-4"}));
    // Both sides are equal here, so the item has no rows below it, yet it is still listed itself.
    dtpFrameUpdateData::UpdateItem repeat = section({u"P-1"}, {u"P-1"});
    repeat.kind = dtpFrameUpdateData::kRepeatArea;
    records[frame(2)].addUpdateItem(frameKey(u"P-7"), repeat);
    // Added a second time unchanged: unlike equal items of the update tree, equal items here do
    // not share a row.
    records[frame(2)].addUpdateItem(frameKey(u"P-7"), repeat);
    dtpFrameUpdateData::UpdateItem group = item(dtpFrameUpdateData::kAttributeGroup, u"G");
    group.placedGroupAttributes = {dtpAttribID(u"a")};
    group.databaseGroupAttributes = {dtpAttribID(u"b")};
    dtpFrameUpdateData::FrameKey children = frameKey(u"S-2");
    // The source reference in the frame key decides how the row names its source: children for
    // this one, the object itself for S-1, whose key has no such reference.
    children.sourceRef = dtpAttribID::pseudoChildrenID(u"").sourceRef;
    records[frame(3)].addUpdateItem(children, section({}, {u"P-5"}));
    records[frame(3)].addUpdateItem(frameKey(u"P-8"), group);
    model.loadUpdateData(records);
    // Sections, repeat areas and attribute groups go to the object-list tree alone and do not
    // count as entries of the update tree.
    EXPECT_EQ(model.countEntries(), 0);
    EXPECT_EQ(objectListRowsOf(model),
              u"{OLDBUSectionTemplates} #0\n"
              u"  {OLDBUSectionTemplate}{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}S-1{DBUObjectType}Product"
              u"{OLDBUSource}{OLDBUSourceObject} #0\n"
              u"    {OLDBUAdditions}P-2,P-4\n"
              u"    {OLDBUDeletions}P-3\n"
              u"  {OLDBUSectionTemplate}{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}S-2{DBUObjectType}Product"
              u"{OLDBUSource}{OLDBUSourceKeyChildren} #0\n"
              u"    {OLDBUAdditions}P-5\n"
              u"{OLDBURepeatAreas} #0\n"
              u"  {OLDBURepeatArea}{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}P-7{DBUObjectType}Product #0\n"
              u"  {OLDBURepeatArea}{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}P-7{DBUObjectType}Product #0\n"
              u"{OLDBUAttributeGroups} #0\n"
              u"  {OLDBUAttributeGroup}{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}P-8{DBUObjectType}Product #0\n"
              u"    {OLDBUAdditions}b\n"
              u"    {OLDBUDeletions}a\n");
    // The third level lists additions or deletions as text; only the groups and their items can be
    // ticked.
    EXPECT_FALSE(model.objectListHasCheckBox({0, 0, 0}));
    EXPECT_EQ(model.objectListGetIconName(model.objectListNodeAtPath({0})), u"");
    // The two equal repeat areas keep their own marks; a partly ticked group reads mixed, and
    // ticking a group leaves the others alone.
    model.objectListSetCheckState({1, 1}, true);
    EXPECT_EQ(model.objectListGetCheckState({1}), 2);
    EXPECT_EQ(model.objectListGetCheckState({1, 0}), 0);
    model.objectListSetCheckState({0}, true);
    EXPECT_EQ(model.objectListGetCheckState({0}), 1);
    EXPECT_EQ(model.objectListGetCheckState({2}), 0);
    model.objectListSetCheckState({0, 0, 0}, false);  // an additions row changes nothing
    EXPECT_EQ(model.objectListGetCheckState({0}), 1);
    EXPECT_EQ(model.objectListCountItems(), 5);
    // Three are ticked: the two sections through their group and one of the two repeat areas.
    EXPECT_EQ(model.objectListCountChecked(), 3);
    // Checked items go out unchanged, under their own frame keys.
    const dtpFrameUpdateDataMap checked = model.collectCheckedUpdateData(false);
    EXPECT_EQ(checked.at(frame(1)).frames.size(), 1u);
    // Two equal repeat areas were loaded under this key and only the ticked one comes out, so the
    // marks belong to the single item and not to its contents.
    EXPECT_EQ(checked.at(frame(2)).frames.at(frameKey(u"P-7")).size(), 1u);
    EXPECT_EQ(checked.at(frame(3)).frames.at(children)[0].databaseObjects.size(), 1u);
    model.objectListUncheckAll();
    EXPECT_EQ(model.objectListCountChecked(), 0);
    model.objectListCheckAll();
    EXPECT_EQ(model.objectListCountChecked(), 5);
    // A load without such items empties the tree.
    model.loadUpdateData(twoFrames());
    EXPECT_EQ(model.objectListGetNumChildren({}), 0);
    EXPECT_EQ(model.objectListCountItems(), 0);
}

// ---- write back

struct WriteCase {
    std::u16string results;  // group: labels
    size_t writes;
};

// Prints the result groups in index order, each with its count and its lines: 0 written, 1 value
// error, 2 attribute error, 3 validation error, 4 permission error, 5 system error.
std::u16string resultsOf(const dtpDBUpdateModel& model) {
    std::u16string text;
    for (int32_t group = 0; group < dtpDBUpdateModel::kWriteResultGroupCount; ++group) {
        text += model.getWriteResultGroupLabel(group) + u" - " +
                dtpVORNStringUtils::toString(model.getWriteResultCount(group), false) + u"\n";
        for (int32_t n = 0; n < model.getWriteResultCount(group); ++n) text += u"  " + *model.getWriteResult(group, n) + u"\n";
    }
    return text;
}

// The server takes every value except "price" (attribute error) and reports code 5 for "odd".
dtpObjectWriteDetail serverAnswer(const dtpObjectWriteDetail& request) {
    // Starts from a copy of the request, so the reply keeps the same attributes in the same order
    // and only the result codes are new.
    dtpObjectWriteDetail reply = request;
    reply.status = u"OK";
    for (dtpObjectWriteDetail::Attrib& attribute : reply.attributes)
        attribute.result = attribute.id.id == u"price" ? 2 : attribute.id.id == u"odd" ? 5 : 0;
    return reply;
}

TEST_F(UpdateModel, NothingCheckedWritesNothingAndShowsSixEmptyGroups) {
    model.loadUpdateData(twoFrames());
    model.writeBackObjects(dtpWorkspaceID(), false);
    EXPECT_TRUE(logic.writes.empty());
    EXPECT_EQ(resultsOf(model),
              u"{MWRWriteOK} - 0\n{MWRValueError} - 0\n{MWRAttribError} - 0\n{MWRValidationError} - 0\n"
              u"{MWRPermissionError} - 0\n{MWRSystemError} - 0\n");
    // Six groups exist, with indexes 0 to 5. An index outside them counts nothing and has an empty
    // label, and a missing line is returned as a null pointer, so check before dereferencing.
    EXPECT_EQ(model.getWriteResultCount(6), 0);
    EXPECT_EQ(model.getWriteResult(0, 0), nullptr);
    EXPECT_EQ(model.getWriteResultGroupLabel(-1), u"");
}

TEST_F(UpdateModel, WriteBackSendsOneWritePerObjectAndRecordsEachAttribute) {
    logic.writeAnswer = serverAnswer;
    dtpFrameUpdateDataMap records;
    dtpFrameUpdateData::UpdateItem colours = attribute(u"colours", u"red;blue;", u"");
    // With this separator the text red;blue; goes out as the two values red and blue, because the
    // trailing separator adds no empty third one.
    colours.textSeparator = u";";
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"name", u"Chair", u"Stool"));
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"price", u"12", u"10"));
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), colours);
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"empty", u"", u"x"));
    records[frame(1)].addUpdateItem(frameKey(u"P-100"), item(dtpFrameUpdateData::kAsset, u"image"));
    records[frame(2)].addUpdateItem(frameKey(u"P-100"), attribute(u"name", u"Chair", u"Stool"));
    records[frame(2)].addUpdateItem(frameKey(u"P-100"), attribute(u"odd", u"o", u""));
    // The same object in another workspace is another write.
    records[frame(2)].addUpdateItem(frameKey(u"P-100", u"Draft"), attribute(u"name", u"Seat", u"Stool"));
    model.loadUpdateData(records);
    model.checkAll();
    model.writeBackObjects(dtpWorkspaceID(), true);
    ASSERT_EQ(logic.writes.size(), 2u);
    // The write for Draft comes first although its record was added last, so the one for Main is
    // at index 1.
    const dtpObjectWriteDetail& main = logic.writes[1];
    EXPECT_EQ(main.workspaceID.id, u"Main");
    EXPECT_TRUE(main.canWriteInheritedAttribute);
    // None of the ticked attributes is the object's name, so nothing is renamed.
    EXPECT_FALSE(main.renameExisting);
    // The five are name, price, colours, empty and odd. The name is ticked in both frames with the
    // same value and therefore goes out once.
    ASSERT_EQ(main.attributes.size(), 5u);  // the name once, the asset never
    EXPECT_EQ(main.attributes[0].id.id, u"name");
    EXPECT_EQ(main.attributes[2].values, (std::vector<std::u16string>{u"red", u"blue"}));
    // An empty text is sent as an attribute without values, and is not left out of the write.
    EXPECT_TRUE(main.attributes[3].values.empty());
    const std::u16string p100 = u"{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}P-100{DBUObjectType}Product: ";
    // The result lines show the placed text as it was, red;blue; included, and not the values it
    // was split into.
    EXPECT_EQ(resultsOf(model),
              u"{MWRWriteOK} - 4\n"
              u"  {DBUContext}ctx-en{DBUWorkspace}Draft{DBUObjectt}P-100{DBUObjectType}Product: name = Seat\n"
              u"  " + p100 + u"name = Chair\n"
              u"  " + p100 + u"colours = red;blue;\n"
              u"  " + p100 + u"empty = \n"
              u"{MWRValueError} - 0\n"
              u"{MWRAttribError} - 1\n"
              u"  " + p100 + u"price = 12\n"
              u"{MWRValidationError} - 0\n{MWRPermissionError} - 0\n{MWRSystemError} - 0\n");
    // Code 5 is kept but shown in no group.
    int32_t shown = 0;
    for (int32_t group = 0; group < dtpDBUpdateModel::kWriteResultGroupCount; ++group) shown += model.getWriteResultCount(group);
    // Six attributes were sent, one for Draft and five for Main. The one answered with code 5 is
    // missing from the groups, which leaves five.
    EXPECT_EQ(shown, 5);
}

// What a write back offers of an attribute: nothing when the placed text is the server's without
// the host's tagged-text tags; otherwise the placed text in the server's markup.
TEST_F(UpdateModel, WriteBackOffersEditedValuesInTheServersMarkup) {
    const std::u16string body = u"<ParaStyle:Body>Steel, <CharStyle:Bold>grade 8<CharStyle:>, thread.";
    // Placed and server text are compared without the tags. For grade 9 only the 8 differs, so the
    // 9 goes into the bold run and all tags stay. Tags survive even when their text is gone: Wood
    // takes the place of the first text, and the bold pair is left empty behind it. Tags such as
    // <b> are not of the host's kind and count as ordinary text.
    const struct {
        const char* what;
        std::u16string placed, server;
        std::optional<std::u16string> offered;  // none: left out
    } cases[] = {
        {"unchanged text in markup", u"Steel, grade 8, thread.", body, std::nullopt},
        {"unchanged plain text", u"Chair", u"Chair", std::nullopt},
        {"a word changed", u"Steel, grade 9, thread.", body,
         u"<ParaStyle:Body>Steel, <CharStyle:Bold>grade 9<CharStyle:>, thread."},
        {"text added at the end", u"Steel, grade 8, thread. New.", body,
         u"<ParaStyle:Body>Steel, <CharStyle:Bold>grade 8<CharStyle:>, thread. New."},
        {"the bold run deleted", u"Steel, , thread.", body, u"<ParaStyle:Body>Steel, <CharStyle:Bold><CharStyle:>, thread."},
        {"a change across a tag", u"Steel and grade 8, thread.", body,
         u"<ParaStyle:Body>Steel and <CharStyle:Bold>grade 8<CharStyle:>, thread."},
        {"everything replaced", u"Wood", body, u"<ParaStyle:Body>Wood<CharStyle:Bold><CharStyle:>"},
        {"the server's value empty", u"New", u"", u"New"},
        {"server tags of the conversion table stay text", u"a <b>x</b>", u"a <b>y</b>", u"a <b>x</b>"},
        {"an escaped bracket is text", u"\\<x:y> z", u"\\<x:y> z", std::nullopt},
    };
    for (const auto& c : cases) {
        dtpFrameUpdateDataMap records;
        records[frame(1)].addUpdateItem(frameKey(u"P-100"), attribute(u"description", c.placed, c.server));
        // The asset is not an attribute and passes the comparison untouched. It keeps the frame in
        // the data, so the count is 2 when the description is offered and 1 when it is not.
        records[frame(1)].addUpdateItem(frameKey(u"P-100"), item(dtpFrameUpdateData::kAsset, u"image"));
        model.loadWriteBackData(records);
        ASSERT_EQ(model.countEntries(), c.offered ? 2 : 1) << c.what;
        // If the description was left out, the first entry is the asset, whose value says nothing
        // about the case.
        if (c.offered) {
            EXPECT_EQ(model.getEntries().front().item.dataValue, *c.offered) << c.what;
        }
    }
    // A frame left without items is left out with them.
    dtpFrameUpdateDataMap unchanged;
    unchanged[frame(2)].addUpdateItem(frameKey(u"P-100"), attribute(u"name", u"Chair", u"Chair"));
    model.loadWriteBackData(unchanged);
    EXPECT_EQ(model.countEntries(), 0);
    EXPECT_EQ(model.getNumChildren({}), 0);
}

TEST_F(UpdateModel, ConflictingValuesAreNotWrittenAndEachPlacementIsReported) {
    logic.writeAnswer = serverAnswer;
    dtpFrameUpdateDataMap records;
    // The name has two different placed values, Chair and Stool, and is in conflict. The size is L
    // in frames 1 and 3, so its placements agree and it is still written.
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), attribute(u"name", u"Chair", u""));
    records[frame(1)].addUpdateItem(frameKey(u"P-1"), attribute(u"size", u"L", u""));
    records[frame(2)].addUpdateItem(frameKey(u"P-1"), attribute(u"name", u"Stool", u""));
    records[frame(3)].addUpdateItem(frameKey(u"P-1"), attribute(u"size", u"L", u""));
    model.loadUpdateData(records);
    model.checkAll();
    model.writeBackObjects(dtpWorkspaceID(), false);
    ASSERT_EQ(logic.writes.size(), 1u);
    ASSERT_EQ(logic.writes[0].attributes.size(), 1u);
    EXPECT_EQ(logic.writes[0].attributes[0].id.id, u"size");
    const std::u16string p1 = u"{DBUContext}ctx-en{DBUWorkspace}Main{DBUObjectt}P-1{DBUObjectType}Product: ";
    ASSERT_EQ(model.getWriteResultCount(1), 2);
    EXPECT_EQ(*model.getWriteResult(1, 0), p1 + u"name = Chair");
    EXPECT_EQ(*model.getWriteResult(1, 1), p1 + u"name = Stool");
    // The size was placed twice but sent once, and so it is reported once, while a conflict is
    // reported for each of its placements.
    EXPECT_EQ(model.getWriteResultCount(0), 1);
    // Only conflicts: nothing is sent at all.
    records.erase(frame(3));
    // Removes the size from frame 1, the last item added there. With frame 3 gone as well, only
    // the conflicting name is left.
    records[frame(1)].frames.begin()->second.pop_back();
    model.loadUpdateData(records);
    model.checkAll();
    model.writeBackObjects(dtpWorkspaceID(), false);
    // The count of 1 is still the write from before. The value errors are again 2 and not 4,
    // because each write back replaces the earlier results.
    EXPECT_EQ(logic.writes.size(), 1u);
    EXPECT_EQ(model.getWriteResultCount(1), 2);
}

TEST_F(UpdateModel, RenamesAChosenWorkspaceAndFailedWrites) {
    dtpFrameUpdateDataMap records;
    // This attribute id stands for the object's name. It is sent as the name of the write with
    // renameExisting set, and not in the list of attributes.
    records[frame(1)].addUpdateItem(frameKey(u"P-1", u"Main"), attribute(u"zorva.pseudoObjectName", u"New name", u""));
    records[frame(2)].addUpdateItem(frameKey(u"P-1", u"Draft"), attribute(u"zorva.pseudoObjectName", u"Other", u""));
    records[frame(3)].addUpdateItem(frameKey(u"P-2"), attribute(u"name", u"x", u""));
    model.loadUpdateData(records);
    model.checkAll();
    // A rename comes back without a name: permission error; the other object's write fails whole.
    logic.writeAnswer = [](const dtpObjectWriteDetail& request) {
        // A reply whose status is other than OK fails the whole write, so the attribute of P-2
        // ends up among the system errors.
        if (request.objectRef.objectID == u"P-2") return dtpObjectWriteDetail(u"Locked by anna");
        dtpObjectWriteDetail reply(u"OK");
        // Leaves the name in the reply empty although a rename was asked for, which the model
        // takes as a rename that was not permitted.
        reply.renameExisting = request.renameExisting;
        return reply;
    };
    // Both workspaces are written into "Live": P-1's two frame keys share one write, the first
    // name wins.
    model.writeBackObjects(dtpWorkspaceID(u"Live"), false);
    ASSERT_EQ(logic.writes.size(), 2u);
    EXPECT_TRUE(logic.writes[0].renameExisting);
    EXPECT_EQ(logic.writes[0].name, u"New name");
    EXPECT_TRUE(logic.writes[0].attributes.empty());
    EXPECT_EQ(logic.writes[0].workspaceID.id, u"Live");
    // The writes are one run of the logic's server calls, closed when the write back ends: once a
    // write has used up its retries, the others fail at once.
    EXPECT_EQ(logic.writesInRun, (std::vector<bool>{true, true}));
    EXPECT_EQ(logic.openRuns, 0);
    EXPECT_EQ(*model.getWriteResult(4, 0),
              u"{DBUContext}ctx-en{DBUWorkspace}Live{DBUObjectt}P-1{DBUObjectType}Product: zorva.pseudoObjectName = New name");
    EXPECT_EQ(*model.getWriteResult(5, 0),
              u"{DBUContext}ctx-en{DBUWorkspace}Live{DBUObjectt}P-2{DBUObjectType}Product: name = x");
    EXPECT_EQ(model.getWriteResultCount(0), 0);
    // The failure must show up in the results only, so messages of other kinds are accepted here
    // but no alert is.
    for (const dtpUserMessageRecorder::Message& message : keys.messages())
        EXPECT_NE(message.kind, dtpUserMessageRecorder::kAlert) << "the refused write is told by its results alone: "
                                                                << dtpVORNStringUtils::toUTF8(message.text);
    // Without a logic every write fails as an internal error: code 99 for each attribute.
    dtpUIDBInterface::install({});
    // No workspace is chosen this time, so P-1 in Main, P-1 in Draft and P-2 are three separate
    // writes with one attribute each. All three fail, which gives the three system errors.
    model.writeBackObjects(dtpWorkspaceID(), false);
    EXPECT_EQ(model.getWriteResultCount(5), 3);
}

}  // namespace
