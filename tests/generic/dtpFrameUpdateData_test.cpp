// Tests of a page item's update data and its comparison with the server's reply.
#include "dtpFrameUpdateData.h"
#include "dtpFrameUpdateDataManipulator.h"

#include "dtpRecordFakes.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-built update records through the comparison with faked database answers and checks
// what is left: the reply text, the remaining frames or the lookups made. In the fixture, perform
// walks a FakeDocument whose single item hands over a prepared record map. The callback in
// factory.compare decides texts, tables and conditional references, while groups, sections and
// assets are compared with the answers stored in retrieval. Unchanged items disappear and changed
// ones reach the reply. The tests without the fixture call the adding, merging and comparing
// functions directly, with no document.
const dtpContextID kC1(u"C1");
const dtpWorkspaceID kW1(u"W1");
const dtpVORNObjectRef kP1(u"P1", u"Product");

dtpVORNObjectRef product(const char16_t* id) {
    return dtpVORNObjectRef(id, u"Product");
}

// A filled compositeAttributeType is what sets these attributes apart: their changes are reported
// in update mode but dropped, with a user message, in write-back mode.
dtpAttribID composite(const char16_t* id) {
    dtpAttribID attribute(id);
    attribute.compositeAttributeType = u"composite";
    return attribute;
}

dtpAssetDetail asset(const char16_t* attribute, const char16_t* object, const char16_t* version) {
    dtpAssetDetail detail;
    detail.attribID = dtpAttribID(attribute);
    detail.assetRef = dtpVORNObjectRef(object, u"Asset");
    detail.version = version;
    return detail;
}

// The mountVersion set here comes back as the version of the frame, so expected replies and keys
// for asset records carry V2 even when the manipulator itself has no version.
dtpVORNPageItemDataHolder assetRecord(const dtpVORNObjectRef& object) {
    dtpVORNPageItemDataHolder record;
    record.object = object;
    record.attribute = dtpAttribID(u"img");
    record.context = kC1;
    record.workspace = kW1;
    record.mountVersion = u"V2";
    return record;
}

// The document model's part: the one item of the document's walk hands in the records that
// its page items collect; the document compares them.
class CollectingItem : public dtpPageItem {
public:
    explicit CollectingItem(std::function<dtpFrameUpdateDataMap()> collect) : fCollect(std::move(collect)) {}
    // Assigns the whole map instead of adding to it, which would discard records of earlier items;
    // this works because the walk yields exactly one item.
    void addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder&, bool) override { map = fCollect(); }

private:
    std::function<dtpFrameUpdateDataMap()> fCollect;
};

class FakeDocument : public dtpDocument {
public:
    // In the initialiser list the inner name is the parameter and the outer one the member, so the
    // callback is moved into the member although both are called collect.
    explicit FakeDocument(std::function<dtpFrameUpdateDataMap()> collect)
        : dtpDocument(std::make_unique<FakeDocumentHelper>()), collect(std::move(collect)) {}
    static std::unique_ptr<dtpPageItemIterator> walk(dtpDocument& document) {
        // The cast is unchecked, so only a FakeDocument may be walked while this function is
        // installed. The callback is copied out of the document and captured by value, which keeps
        // the maker usable without a reference to the document.
        auto collect = static_cast<FakeDocument&>(document).collect;
        return std::make_unique<FakePageItemIterator>(std::vector<FakePageItemIterator::Maker>{
            [collect] { return std::unique_ptr<dtpPageItem>(std::make_unique<CollectingItem>(collect)); }});
    }

    std::function<dtpFrameUpdateDataMap()> collect;
};

class CheckDBUpdateTest : public ::testing::Test {
protected:
    CheckDBUpdateTest() {
        // Each uid used as a record key in collect needs an entry here, because records of a page
        // item that the factory doesn't know are removed instead of compared.
        for (uint32_t uid : {10u, 11u, 12u, 13u})
            factory.items[uid] = FakeItemSpec{uid};
        // Item 10 holds the only section, so its plan is the single entry expected later in
        // retrieval.refPlans.
        factory.items[10].plan = u"PLAN1";
        factory.documentWalk = &FakeDocument::walk;
        // The page items' own comparison of texts, tables and conditional references.
        factory.compare = [](dtpFrameUpdateData::UpdateItem& item, bool writeBack) {
            // The callback returns true for an unchanged item and false for a changed one. What it
            // writes into the item is what the reply shows: the flag becomes
            // tableStructureMatch="1", and w and h are listed as h, w.
            if (item.kind == dtpFrameUpdateData::kTable) {
                item.tableStructureMatch = true;
                item.changedAttributes = {dtpAttribID(u"w"), dtpAttribID(u"h")};
                item.dbValue = u"<t2/>";
                return false;
            }
            if (item.kind == dtpFrameUpdateData::kConditionalRef) {
                item.changedAttributes = {dtpAttribID(u"flag")};
                return false;
            }
            // The name differs in both modes, with "Table" in the database. Only write-back also
            // alters dataValue, so "Chair" or "Chair!" in the reply tells which mode reached the
            // callback.
            if (item.attribute.id == u"name") {
                item.dbValue = u"Table";
                if (writeBack)
                    item.dataValue = u"Chair!";
            }
            // Only desc counts as unchanged. The name item gets here too, after its values are
            // set, and is returned as changed.
            return item.attribute.id == u"desc";
        };
        // The database group has the three values a, b and c, while collect places only a and b,
        // so the group is reported as changed.
        retrieval.groups[u"P1"].values.resize(3);
        retrieval.groups[u"P1"].values[0].attribID = dtpAttribID(u"a");
        retrieval.groups[u"P1"].values[1].attribID = dtpAttribID(u"b");
        retrieval.groups[u"P1"].values[2].attribID = dtpAttribID(u"c");
        // The database has P3 alone under P2, whereas the placed section lists P3 and P4; the
        // reply shows both lists.
        retrieval.refObjects[u"P2"].resize(1);
        retrieval.refObjects[u"P2"][0].objectRef = product(u"P3");
        // P5 has version 2 of A1 in the database against the placed version 1, so item 11 is
        // reported. For P6 the img asset A2 has version 1 on both sides, and the extra asset
        // belongs to another attribute, so item 12 leaves no trace in the reply.
        retrieval.assets[u"P5"] = {asset(u"img", u"A1", u"2")};
        retrieval.assets[u"P6"] = {asset(u"other", u"A9", u"1"), asset(u"img", u"A2", u"1")};
    }

    // Builds the records of four page items afresh on each call, so changes made by one comparison
    // don't reach the next. It is static because the document stores it as a plain callable
    // without a fixture object.
    static dtpFrameUpdateDataMap collect() {
        dtpFrameUpdateDataMap records;
        dtpFrameUpdateDataManipulator text(kC1, u"V1");
        // The empty context is replaced by the manipulator's own C1, which puts this item in the
        // same frame as the later ones for P1. Its start of 0 is left out of the expected reply.
        text.addAttribute(dtpContextID(), kW1, kP1, dtpAttribID(u"name"), 0, 5, u"Chair", u", ", u"fail", u"");
        text.addAttribute(dtpContextID(), kW1, kP1, dtpAttribID(u"desc"), 6, 10, u"Old", u"", u"", u"");
        text.addTable(kC1, kW1, kP1, dtpAttribID(u"dims"), 11, 12, u"<t/>");
        text.addCondRef(kC1, kW1, kP1, 13, 14);
        text.addAttributeGroup(kC1, kW1, kP1, {dtpAttribID(u"a"), dtpAttribID(u"b")}, dtpAttribID(u"grp"), 15, 16);
        text.addSection(kC1, kW1, product(u"P2"), {product(u"P3"), product(u"P4")},
                        dtpAttribID::SourceRefID(u"children"), true, -1, -1);
        text.addAttribute(kC1, kW1, kP1, composite(u"part"), 17, 18, u"x", u"", u"", u"");
        records[dtpPageItemIDData(fakeDatabase(), 10)] = text.data;

        dtpVORNPageItemDataHolder changedImage = assetRecord(product(u"P5"));
        dtpFrameUpdateDataManipulator image(changedImage.getContextID(), changedImage.getVersionID());
        image.addAsset(changedImage, {asset(u"img", u"A1", u"1")});
        records[dtpPageItemIDData(fakeDatabase(), 11)] = image.data;

        dtpVORNPageItemDataHolder sameImage = assetRecord(product(u"P6"));
        dtpFrameUpdateDataManipulator unchanged(sameImage.getContextID(), sameImage.getVersionID());
        unchanged.addAsset(sameImage, {asset(u"img", u"A2", u"1")});
        records[dtpPageItemIDData(fakeDatabase(), 12)] = unchanged.data;

        // With no version given, the frame of item 13 is written without a version attribute. Its
        // desc is unchanged, so the composite part2 alone decides whether the frame appears at
        // all.
        dtpFrameUpdateDataManipulator other(kC1, u"");
        other.addAttribute(kC1, kW1, kP1, dtpAttribID(u"desc"), 0, 1, u"", u"", u"", u"");
        other.addAttribute(kC1, kW1, kP1, composite(u"part2"), 1, 2, u"", u"", u"", u"");
        records[dtpPageItemIDData(fakeDatabase(), 13)] = other.data;
        return records;
    }

    FakePageFactory factory;
    FakeObjectRetrieval retrieval;
    FakeDocument document{&CheckDBUpdateTest::collect};
};

// Opens the P1 object of both item 10 and item 13, hence its double use in the update mode reply.
const std::u16string kObjectP1Start = u"<ObjectData objectID=\"P1\" objectType=\"Product\" >\n";
const std::u16string kTableAndRest =
    u"<Table end=\"12\" start=\"11\" tableID=\"dims\" tableStructureMatch=\"1\" >\n"
    u"<AttribChanges >\n<Attrib attribID=\"h\" />\n<Attrib attribID=\"w\" />\n</AttribChanges>\n</Table>\n"
    u"<CondRef end=\"14\" start=\"13\" >\n<AttribChanges >\n<Attrib attribID=\"flag\" />\n</AttribChanges>\n"
    u"</CondRef>\n"
    u"<AttrGroup attribGroupID=\"grp\" end=\"16\" start=\"15\" />\n";
// Starts by closing the P1 object of item 10 and ends after the whole frame of item 11, so it fits
// only directly behind the items of P1.
const std::u16string kSectionAndImage =
    u"</ObjectData>\n"
    u"<ObjectData objectID=\"P2\" objectType=\"Product\" >\n"
    u"<TemplateSection end=\"-1\" start=\"-1\" >\n"
    u"<PlacedData >\n<Object objectID=\"P3\" objectTypeID=\"Product\" />\n"
    u"<Object objectID=\"P4\" objectTypeID=\"Product\" />\n</PlacedData>\n"
    u"<DatabaseData >\n<Object objectID=\"P3\" objectTypeID=\"Product\" />\n</DatabaseData>\n"
    u"</TemplateSection>\n</ObjectData>\n</FrameData>\n"
    u"<FrameData context=\"C1\" frameID=\"11\" version=\"V2\" >\n"
    u"<ObjectData objectID=\"P5\" objectType=\"Product\" >\n<Asset assetsID=\"img\" />\n</ObjectData>\n"
    u"</FrameData>\n";

}  // namespace

TEST_F(CheckDBUpdateTest, GoldenReplyInUpdateMode) {
    // The recorder is a single shared instance, so messages left by an earlier test would spoil
    // the count below.
    dtpUserMessageRecorder::getInstance().clear();
    std::u16string reply = dtpFrameUpdateDataManipulator::getInstance().perform(document, u"<checkDBUpdate>");
    // Items are grouped by object: part was added after the section of P2 but is written before
    // it, with the other items of P1. The missing desc and the missing frame 12 are the unchanged
    // ones.
    EXPECT_EQ(reply,
              u"<checkDBUpdate >\n"
              u"<FrameData context=\"C1\" frameID=\"10\" version=\"V1\" >\n" +
                  kObjectP1Start +
                  u"<Attr attribID=\"name\" dataValue=\"Chair\" dbValue=\"Table\" end=\"5\" failText=\"fail\" "
                  u"textSep=\", \" />\n" +
                  kTableAndRest + u"<Attr attribID=\"part\" dataValue=\"x\" end=\"18\" start=\"17\" />\n" +
                  kSectionAndImage + u"<FrameData context=\"C1\" frameID=\"13\" >\n" + kObjectP1Start +
                  u"<Attr attribID=\"part2\" end=\"2\" start=\"1\" />\n</ObjectData>\n</FrameData>\n"
                  u"</checkDBUpdate>");
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
    // The section was compared with the plan of the page item's place record; a single placed
    // asset narrows the lookup to that asset object and version.
    EXPECT_EQ(retrieval.refPlans, std::vector<std::u16string>{u"PLAN1"});
    // Both placed assets were looked up with their placed version 1, even A1, whose database
    // answer is version 2.
    EXPECT_EQ(retrieval.assetTargets, (std::vector<std::u16string>{u"A1/1", u"A2/1"}));
}

TEST_F(CheckDBUpdateTest, GoldenReplyInWriteBackMode) {
    dtpUserMessageRecorder::getInstance().clear();
    std::u16string reply = dtpFrameUpdateDataManipulator::getInstance().perform(
        document, u"<checkDBUpdate writeback=\"1\" other=\"x\"><ignored/></checkDBUpdate>");
    // Of the request only writeback is repeated; the other attribute and the child element are
    // gone. Without the composite items, part is missing from frame 10, and frame 13 vanishes
    // because its remaining item, desc, is unchanged.
    EXPECT_EQ(reply,
              u"<checkDBUpdate writeback=\"1\" >\n"
              u"<FrameData context=\"C1\" frameID=\"10\" version=\"V1\" >\n" +
                  kObjectP1Start +
                  u"<Attr attribID=\"name\" dataValue=\"Chair!\" dbValue=\"Table\" end=\"5\" failText=\"fail\" "
                  u"textSep=\", \" />\n" +
                  kTableAndRest + kSectionAndImage + u"</checkDBUpdate>");
    // Two composite changes in two page items: dropped, and the user is told once.
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);
}

TEST_F(CheckDBUpdateTest, FullTableValuesAndAnUnchangedDocument) {
    FakeDocument tableOnly([] {
        dtpFrameUpdateDataMap records;
        dtpFrameUpdateDataManipulator text(kC1, u"");
        text.addTable(kC1, kW1, kP1, dtpAttribID(u"dims"), 0, 1, u"<t a=\"1\"/>");
        records[dtpPageItemIDData(fakeDatabase(), 10)] = text.data;
        return records;
    });
    std::u16string reply =
        dtpFrameUpdateDataManipulator::getInstance().perform(tableOnly, u"<checkDBUpdate outputFullTable=\"1\"/>");
    // The table texts are XML inside an attribute value, so their angle brackets and quotes must
    // be escaped: <t a="1"/> turns into &lt;t a=&quot;1&quot;/&gt;. Only this stretch of the reply
    // is compared.
    EXPECT_NE(reply.find(u"</AttribChanges>\n<PlacedValue tableValue=\"&lt;t a=&quot;1&quot;/&gt;\" />\n"
                         u"<DatabaseValue tableValue=\"&lt;t2/&gt;\" />\n</Table>"),
              std::u16string::npos)
        << std::string(reply.begin(), reply.end());

    // Even with no records at all, the reply keeps an opening and a closing tag, although the
    // request was a single self-closed tag.
    FakeDocument unchanged([] { return dtpFrameUpdateDataMap(); });
    EXPECT_EQ(dtpFrameUpdateDataManipulator::getInstance().perform(unchanged, u"<checkDBUpdate/>"),
              u"<checkDBUpdate >\n</checkDBUpdate>");
}

TEST(dtpFrameUpdateDataManipulator, AddingRules) {
    dtpFrameUpdateDataManipulator m(kC1, u"");
    m.addAttribute(kC1, kW1, kP1, dtpAttribID(), 0, 1, u"v", u"", u"", u"");       // no attribute
    m.addTable(kC1, dtpWorkspaceID(), kP1, dtpAttribID(u"t"), 0, 1, u"");           // no workspace
    m.addSection(kC1, kW1, dtpVORNObjectRef(u"P1", u""), {}, {}, true, 0, 1);       // no object type
    EXPECT_TRUE(m.data.frames.empty());
    dtpFrameUpdateDataManipulator noContext{dtpContextID(), u""};
    // Neither the call nor the constructor supplies a context here, so there is none to fall back
    // on and no frame is made.
    noContext.addAttributeGroup(dtpContextID(), kW1, kP1, {}, dtpAttribID(u"g"), 0, 1);
    EXPECT_TRUE(noContext.data.frames.empty());
    noContext.addCondRef(dtpContextID(), dtpWorkspaceID(), dtpVORNObjectRef(), 0, 1);  // refuses nothing
    ASSERT_EQ(noContext.data.frames.size(), 1u);
    EXPECT_TRUE(noContext.data.frames.begin()->first.object.isEmpty());

    // Equal attribute items are listed once, whatever their failure texts.
    m.addAttribute(dtpContextID(), kW1, kP1, dtpAttribID(u"a"), 0, 1, u"v", u"", u"f1", u"");
    // The item before this one came with an empty context, which falls back to C1, so both meet in
    // one frame and count as equal. The next item ends at 2 instead of 1 and is kept, which gives
    // two.
    m.addAttribute(kC1, kW1, kP1, dtpAttribID(u"a"), 0, 1, u"v", u"", u"f2", u"");
    m.addAttribute(kC1, kW1, kP1, dtpAttribID(u"a"), 0, 2, u"v", u"", u"f2", u"");
    ASSERT_EQ(m.data.frames.size(), 1u);
    EXPECT_EQ(m.data.frames.begin()->second.size(), 2u);

    // A version learnt later keys later items apart.
    m.data.version = u"V5";
    // The same values as the first item, but the version is part of the frame key, so they open a
    // second frame instead of being dropped as a duplicate.
    m.addAttribute(kC1, kW1, kP1, dtpAttribID(u"a"), 0, 1, u"v", u"", u"", u"");
    EXPECT_EQ(m.data.frames.size(), 2u);

    dtpFrameUpdateDataManipulator part(kC1, u"V5");
    part.addTable(kC1, kW1, kP1, dtpAttribID(u"t"), 3, 4, u"");
    part.addTable(kC1, kW1, product(u"P9"), dtpAttribID(u"t"), 3, 4, u"");
    // The table for P1 joins the existing V5 frame behind its attribute item, and the one for P9
    // opens the third frame.
    m.merge(part);
    // Merging a map into itself must add nothing, as its items are already there, and must cope
    // with source and target being the same container.
    m.merge(m);
    EXPECT_EQ(m.data.frames.size(), 3u);
    dtpFrameUpdateData::FrameKey v5{kC1, kW1, kP1, u"V5", {}};
    // Indexing with a key that is not in the map would create an empty frame, so this size check
    // also catches a wrong key and protects the access to item 1 below.
    ASSERT_EQ(m.data.frames[v5].size(), 2u);
    EXPECT_EQ(m.data.frames[v5][1].kind, dtpFrameUpdateData::kTable);
}

TEST(dtpFrameUpdateDataManipulator, AssetItems) {
    dtpFrameUpdateDataManipulator m(kC1, u"");
    dtpVORNPageItemDataHolder record = assetRecord(dtpVORNObjectRef());
    m.addAsset(record, {asset(u"img", u"A1", u"1")});  // neither object nor reference object
    record.referenceObject = product(u"R1");
    m.addAsset(record, {});  // nothing to key the frame with
    EXPECT_TRUE(m.data.frames.empty());
    // Three details become one item with two assets: A1 occurs twice and keeps its first version,
    // "1", while A3 is added beside it.
    m.addAsset(record, {asset(u"img", u"A1", u"1"), asset(u"img", u"A1", u"2"), asset(u"img", u"A3", u"4")});
    ASSERT_EQ(m.data.frames.size(), 1u);
    const auto& [key, items] = *m.data.frames.begin();
    // The record has a reference object but no object of its own, and the frame is keyed with the
    // first asset, A1, not with R1.
    EXPECT_EQ(key.object, dtpVORNObjectRef(u"A1", u"Asset"));
    EXPECT_EQ(key.version, u"V2");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].placedAssets.size(), 2u);
    EXPECT_EQ(items[0].placedAssets.at(dtpVORNObjectRef(u"A1", u"Asset")), u"1");
}

TEST(dtpFrameUpdateData, AssetsCompareWithoutRegardToOrder) {
    FakePageFactory factory;
    FakeObjectRetrieval retrieval;
    // A2 stands before A1 here, while the placed assets sit in a map sorted by reference, so a
    // comparison by position would fail the first case.
    retrieval.assets[u"P1"] = {asset(u"img", u"A2", u"1"), asset(u"img", u"A1", u"3"), asset(u"x", u"A5", u"1")};
    struct Case {
        const char* name;
        dtpAttribID attribute;
        std::map<dtpVORNObjectRef, std::u16string> placed;
        bool unchanged;
    };
    dtpAttribID second(u"img");
    // Picks the second img detail in the order of the database answer, counted from 1: A2 is first
    // and A1 second, so A1 with version 3 alone is a match.
    second.priceNumber = 2;
    const Case cases[] = {
        {"same assets in another order", dtpAttribID(u"img"),
         {{dtpVORNObjectRef(u"A1", u"Asset"), u"3"}, {dtpVORNObjectRef(u"A2", u"Asset"), u"1"}}, true},
        {"another version", dtpAttribID(u"img"),
         {{dtpVORNObjectRef(u"A1", u"Asset"), u"2"}, {dtpVORNObjectRef(u"A2", u"Asset"), u"1"}}, false},
        {"one asset missing", dtpAttribID(u"img"), {{dtpVORNObjectRef(u"A1", u"Asset"), u"3"}}, false},
        {"the n-th detail", second, {{dtpVORNObjectRef(u"A1", u"Asset"), u"3"}}, true},
        {"every asset for the content pseudo attribute", dtpAttribID::assetContentID(),
         {{dtpVORNObjectRef(u"A1", u"Asset"), u"3"}, {dtpVORNObjectRef(u"A2", u"Asset"), u"1"},
          {dtpVORNObjectRef(u"A5", u"Asset"), u"1"}},
         true},
    };
    for (const Case& c : cases) {
        // Comparing removes items from the data, so each case starts with a new object holding one
        // item.
        dtpFrameUpdateData data(kC1, u"");
        dtpFrameUpdateData::UpdateItem item;
        item.kind = dtpFrameUpdateData::kAsset;
        item.attribute = c.attribute;
        item.placedAssets = c.placed;
        data.addUpdateItem({kC1, kW1, kP1, u"", {}}, item);
        bool reported = false;
        data.compareWithDB(dtpPageItemIDData(fakeDatabase(), 1), false, reported);
        // An unchanged item is removed together with its emptied frame; with one item per case, no
        // frames left means that it matched.
        EXPECT_EQ(data.frames.empty(), c.unchanged) << c.name;
    }
}

TEST(dtpFrameUpdateData, ItemsOfAVanishedPageItemAreNotKept) {
    FakePageFactory factory;  // knows no page item
    FakeObjectRetrieval retrieval;
    dtpFrameUpdateDataMap records;
    dtpFrameUpdateDataManipulator text(kC1, u"");
    text.addAttribute(kC1, kW1, kP1, dtpAttribID(u"name"), 0, 5, u"stale", u"", u"", u"");
    records[dtpPageItemIDData(fakeDatabase(), 77)] = text.data;
    // The whole entry for page item 77 must go, not just its items, even in write-back mode.
    compareFrameUpdateDataWithDB(records, true);
    EXPECT_TRUE(records.empty());
}
