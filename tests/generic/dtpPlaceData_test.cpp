// Tests of the place request: defaults, round trips, reading rules and moves.
#include "dtpPlaceData.h"

#include "dtpAttribIDSample.h"
#include "dtpUserMessageHandler.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Renders the request as one string, so tests can compare the exact text, down to the order of the
// attributes.
std::u16string xmlOf(const dtpPlaceData& request) {
    dtpXMLElement element;
    request.toXML(element);
    return element.toString(dtpXMLElement::kTree);
}

dtpPlaceData fromXml(const std::u16string& text) {
    return dtpPlaceData(text);
}

const dtpVORNObjectRef kProduct(u"P1", u"Product");
const dtpVORNObjectRef kOther(u"P2", u"Product");

// The members that travel in "placedata".
void expectSameTravellingMembers(const dtpPlaceData& a, const dtpPlaceData& b) {
    // structureRefKind is missing from this list because it isn't part of the text: a request read
    // from an empty element still has its initial 2.
    EXPECT_EQ(a.snapToCol, b.snapToCol);
    EXPECT_EQ(a.placeInGalley, b.placeInGalley);
    EXPECT_EQ(a.useFreeSpace, b.useFreeSpace);
    EXPECT_EQ(a.overrideDefaultTemplate, b.overrideDefaultTemplate);
    EXPECT_EQ(a.multiPlaceGap, b.multiPlaceGap);
    EXPECT_EQ(a.preMountGapAdjust, b.preMountGapAdjust);
    EXPECT_EQ(a.forceUpdate, b.forceUpdate);
    EXPECT_EQ(a.versionIDs, b.versionIDs);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.mountSource, b.mountSource);
    EXPECT_EQ(a.mountType, b.mountType);
    EXPECT_EQ(a.continuationNotesSpreadNo, b.continuationNotesSpreadNo);
    EXPECT_EQ(a.continuationNotesPosition, b.continuationNotesPosition);
    EXPECT_EQ(a.defaultText, b.defaultText);
    EXPECT_EQ(a.deleteBefore, b.deleteBefore);
    EXPECT_EQ(a.deleteAfter, b.deleteAfter);
    EXPECT_EQ(a.repeatSeparator, b.repeatSeparator);
    EXPECT_EQ(a.assetSizeOption, b.assetSizeOption);
    EXPECT_EQ(a.assetSizeValue, b.assetSizeValue);
    EXPECT_EQ(a.sectionObjectID, b.sectionObjectID);
    EXPECT_EQ(a.sectionNth, b.sectionNth);
    EXPECT_EQ(a.autopageMountObject, b.autopageMountObject);
    EXPECT_EQ(a.currentItem, b.currentItem);
    // A differing count ends this helper before the loop could index past the shorter list. ASSERT
    // returns from the helper alone; the calling test goes on.
    ASSERT_EQ(a.placeItems.size(), b.placeItems.size());
    for (size_t i = 0; i < a.placeItems.size(); ++i) {
        EXPECT_EQ(a.placeItems[i].objectRef, b.placeItems[i].objectRef) << i;
        EXPECT_EQ(a.placeItems[i].attribID.compareTo(b.placeItems[i].attribID), 0) << i;
        EXPECT_EQ(a.placeItems[i].textType, b.placeItems[i].textType) << i;
    }
}

}  // namespace

TEST(dtpPlaceData, DefaultsAndTheirText) {
    dtpPlaceData request;
    EXPECT_EQ(request.assetSizeOption, 4);
    EXPECT_EQ(request.continuationNotesSpreadNo, 1);
    EXPECT_EQ(request.structureRefKind, 2);
    EXPECT_EQ(request.currentItem, 0u);
    EXPECT_TRUE(request.placeItems.empty());
    // The 4 and the 1 are written although they are initial values, because the reader takes a
    // missing attribute as 0. Leaving them out would turn 4 into 0 on the way back. Members that
    // are zero, false or empty leave no attribute here.
    EXPECT_EQ(xmlOf(request), u"<placedata assetsizeoption=\"4\" continuationNotesSpreadNo=\"1\" />");
    expectSameTravellingMembers(fromXml(xmlOf(request)), request);

    // Absent attributes read as 0, not as the initial values.
    dtpPlaceData bare = fromXml(u"<placedata/>");
    EXPECT_EQ(bare.assetSizeOption, 0);
    EXPECT_EQ(bare.continuationNotesSpreadNo, 0);
    EXPECT_EQ(bare.structureRefKind, 2);

    // Another element is the default request.
    dtpPlaceData other = fromXml(u"<place snaptocol=\"1\" assetsizeoption=\"9\"><objectplace><objectref O=\"P1\" OT=\"Product\"/></objectplace></place>");
    // The root name decides before anything is read. None of the attributes or children arrives,
    // and the size option is the initial 4, neither the 9 of the text nor the 0 of a missing
    // attribute.
    EXPECT_FALSE(other.snapToCol);
    EXPECT_EQ(other.assetSizeOption, 4);
    EXPECT_TRUE(other.placeItems.empty());
}

// Pins the stored format character by character. Attributes come out sorted by character code, so
// TP precedes texttype; the false second option gives no attribute, and 10 is written without a
// decimal part while 2.5 and 20.5 keep theirs.
TEST(dtpPlaceData, ExistingTextOfAttributePlacesIsKept) {
    dtpPlaceData request;
    request.setPlaceOptions(true, false, true, 2.5);
    request.setPosition(10, 20.5);
    request.addVersionID(u"V1");
    // The constructor's 1 becomes PN and the transformation ID becomes TN; the term item set next
    // becomes TP. The place's own text type goes to texttype, and its object into a child element.
    dtpAttribID attribute(u"name", 1, dtpTransformation::ID(u"upper"));
    attribute.termItem = 2;
    request.addAttribPlace(kProduct, attribute, 1);
    EXPECT_EQ(xmlOf(request),
              u"<placedata assetsizeoption=\"4\" continuationNotesSpreadNo=\"1\" multiplacegap=\"2.5\" snaptocol=\"1\" "
              u"usefreespace=\"1\" versionid=\"V1\" x=\"10\" y=\"20.5\" >"
              u"<attribplace A=\"name\" PN=\"1\" TN=\"upper\" TP=\"2\" texttype=\"1\" >"
              u"<objectref O=\"P1\" OT=\"Product\" /></attribplace></placedata>");
}

TEST(dtpPlaceData, RequestsRoundTripWhole) {
    struct Case {
        const char* name;
        std::function<void(dtpPlaceData&)> fill;
    };
    const Case cases[] = {
        {"options and position",
         [](dtpPlaceData& r) {
             r.setPlaceOptions(true, true, true, 3);
             r.preMountGapAdjust = -1.5;
             r.overrideDefaultTemplate = true;
             r.forceUpdate = true;
             r.setPosition(-12.25, 700);
             r.defaultText = u"n/a <none> & \"more\"";
             r.deleteBefore = 2;
             r.deleteAfter = 3;
             r.repeatSeparator = u", ";
             r.assetSizeOption = 5;
             r.assetSizeValue = 100;
             r.layer = u"Prices";
             r.setSection(dtpVORNObjectRef(u"S1", u"PublicationSection"), 7);
             r.setContinuationNotes(nullptr, 2, 1);
             r.setLayoutMountSource(u"DOC9");
         }},
        {"every attribute-identifier code", [](dtpPlaceData& r) { r.addAttribPlace(kProduct, fullAttribID(), 8); }},
        {"attribute place of type 0 keeps its attribute",
         [](dtpPlaceData& r) { r.addAttribPlace(kProduct, dtpAttribID(u"name"), 0); }},
        {"objects and attributes mixed",
         [](dtpPlaceData& r) {
             // The reader keeps places of the first child's kind and drops the others, as
             // ReaderRules shows. These three therefore survive only if the writer puts them out
             // as one kind, plain objects included.
             r.addObjectPlace(kProduct);
             r.addAttribPlace(kOther, dtpAttribID(u"image"), 2);
             r.addObjectPlace(kOther);
         }},
        {"objects only",
         [](dtpPlaceData& r) {
             r.addObjectPlace(kProduct);
             r.addObjectPlace(kOther);
         }},
        {"whole version list", [](dtpPlaceData& r) {
             // versionid carries one ID, so a longer list needs versionentry children as well, and
             // the reader gives that list up when it disagrees with versionid.
             r.addVersionID(u"V1");
             r.addVersionID(u"V2");
             r.addVersionID(u"V3");
         }},
        {"autopage object and current item",
         [](dtpPlaceData& r) {
             r.autopageMountObject = dtpVORNObjectRef(u"M1", u"Module");
             r.addObjectPlace(kProduct);
             r.addObjectPlace(kOther);
             r.currentItem = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpPlaceData request;
        c.fill(request);
        std::u16string text = xmlOf(request);
        dtpPlaceData back = fromXml(text);
        expectSameTravellingMembers(back, request);
        // Comparing the text again also catches a value that is written but not listed in
        // expectSameTravellingMembers.
        EXPECT_EQ(xmlOf(back), text);
    }
}

TEST(dtpPlaceData, ReaderRules) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<int32_t> textTypes;
        std::vector<std::u16string> versions;
    };
    // In the first text the leading objectplace sets the kind: P1 and P3 stay with type 0, while
    // the attribute place of P2 and the unknown element are skipped. In the second, place a has no
    // child and b has two, so c with its single objectref remains and gives 6. In the third, V9
    // matches neither entry and becomes the whole list.
    const Case cases[] = {
        {"the first place child decides the kind",
         u"<placedata><objectplace><objectref O=\"P1\" OT=\"Product\"/></objectplace>"
         u"<attribplace A=\"a\" texttype=\"1\"><objectref O=\"P2\" OT=\"Product\"/></attribplace>"
         u"<other/><objectplace><objectref O=\"P3\" OT=\"Product\"/></objectplace></placedata>",
         {0, 0},
         {}},
        {"wrong child counts are skipped",
         u"<placedata><attribplace A=\"a\" texttype=\"1\"/>"
         u"<attribplace A=\"b\" texttype=\"3\"><objectref O=\"P1\" OT=\"Product\"/><x/></attribplace>"
         u"<attribplace A=\"c\" texttype=\"6\"><objectref O=\"P2\" OT=\"Product\"/></attribplace></placedata>",
         {6},
         {}},
        {"a version list that disagrees with versionid gives way to it",
         u"<placedata versionid=\"V9\"><versionentry id=\"V1\"/><versionentry id=\"V2\"/></placedata>",
         {},
         {u"V9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpPlaceData request = fromXml(c.text);
        std::vector<int32_t> types;
        for (const dtpPlaceData::PlaceItem& item : request.placeItems)
            types.push_back(item.textType);
        EXPECT_EQ(types, c.textTypes);
        EXPECT_EQ(request.versionIDs, c.versions);
    }
    // A missing texttype reads as 0, but the place is still an attribute place: its attribute name
    // and price number are kept.
    dtpPlaceData withoutType = fromXml(
        u"<placedata><attribplace A=\"name\" PN=\"2\"><objectref O=\"P1\" OT=\"Product\"/></attribplace></placedata>");
    ASSERT_EQ(withoutType.placeItems.size(), 1u);
    EXPECT_EQ(withoutType.getCurrentTextType(), 0);
    EXPECT_EQ(withoutType.getCurrentAttribID().id, u"name");
    EXPECT_EQ(withoutType.getCurrentAttribID().priceNumber, 2);
}

TEST(dtpPlaceData, CurrentItemQueriesAnswerConstantEmptiesWhenOutOfRange) {
    dtpPlaceData request;
    request.addAttribPlace(kProduct, dtpAttribID(u"a"), 1, dtpAttribID(u"parent"));
    EXPECT_EQ(request.getCurrentSecondAttribID().id, u"parent");
    request.convertCurrentTextType();
    EXPECT_EQ(request.getCurrentTextType(), 8);
    request.setCurrentTransformationID(dtpTransformation::ID(u"upper"));
    EXPECT_EQ(request.getCurrentAttribID().transformation.id, u"upper");

    request.currentItem = 1;
    const dtpPlaceData::PlaceItem& none = request.getCurrentPlaceItem();
    EXPECT_TRUE(none.objectRef.isEmpty());
    EXPECT_TRUE(request.getCurrentAttribID().isEmpty());
    EXPECT_EQ(request.getCurrentTextType(), 0);
    // Both changes must be dropped, because index 1 is past the single item. The empty item is
    // shared, so a transformation written into it would show up in later out-of-range queries; the
    // next check reads it again for that reason.
    request.convertCurrentTextType();
    request.setCurrentTransformationID(dtpTransformation::ID(u"x"));
    EXPECT_TRUE(request.getCurrentAttribID().transformation.isEmpty());
    // The shared empty item is a constant: nothing a caller holds can change it.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(request.getCurrentPlaceItem())>>);
}

TEST(dtpPlaceData, VersionAndContextResets) {
    dtpPlaceData request;
    request.layerVersionMatch = 2;
    // An empty ID adds no entry but still sets layerVersionMatch back from 2 to 0.
    request.addVersionID(u"");
    EXPECT_TRUE(request.versionIDs.empty());
    EXPECT_EQ(request.layerVersionMatch, 0);

    request.addObjectPlace(kProduct);
    request.currentItem = 1;
    request.placeCount = 3;
    dtpVersionDetail version;
    version.versionID = u"V7";
    // setVersion starts the item list over: the places go, the current index returns from 1 to 0,
    // and V7 becomes the only version ID. The place count of 3 outlives it. Callers must therefore
    // set the version before they add places.
    request.setVersion(version);
    EXPECT_TRUE(request.placeItems.empty());
    EXPECT_EQ(request.versionIDs, std::vector<std::u16string>{u"V7"});
    EXPECT_EQ(request.currentItem, 0u);
    EXPECT_EQ(request.placeCount, 3);

    request.addObjectPlace(kProduct);
    // Goes further than setVersion by clearing the version IDs and the place count, yet leaves
    // versionDetail at V7 until clearVersionDetail is called.
    request.resetForContext(dtpContextID(u"C2"));
    EXPECT_TRUE(request.placeItems.empty());
    EXPECT_TRUE(request.versionIDs.empty());
    EXPECT_EQ(request.placeCount, 0);
    EXPECT_EQ(request.contextID.id, u"C2");
    EXPECT_EQ(request.versionDetail.versionID, u"V7");
    request.clearVersionDetail();
    EXPECT_TRUE(request.versionDetail.versionID.empty());

    EXPECT_TRUE(request.getFirstMultiVersion().layer.empty());
    request.addMultiVersion(u"L1", u"V1", dtpContextID(u"C1"));
    request.addMultiVersion(u"L2", u"V2", dtpContextID(u"C2"));
    // The request remembers the position of this walk: the first query gives L1, the next one the
    // entry of V2, and the one after that, past the end, an empty entry.
    EXPECT_EQ(request.getFirstMultiVersion().layer, u"L1");
    EXPECT_EQ(request.getNextMultiVersion().versionID, u"V2");
    EXPECT_TRUE(request.getNextMultiVersion().versionID.empty());
}

// Assignment is not memberwise: it hands on settings and keeps the target's own progress. Source
// and target are filled with different values, so a copied value can be told from a kept one.
TEST(dtpPlaceData, AssignmentKeepsWhatPaginationKeeps) {
    dtpPlaceData source;
    source.objectRef = kOther;
    source.placeCount = 2;
    source.layerVersionMatch = 2;
    source.exportManagerConfig = true;
    source.structureRefKind = 0;
    source.repeatSeparators[5] = u"NF1";
    source.columnModel.pageIndex = 4;
    source.currentPageData.pageIndex = 5;
    // Has to come before the balance fields below, because it sets the current page back to 0 and
    // would undo the 1 assigned there.
    source.resetBalancePages(3);
    source.balanceInfo.trialBottom = 400;
    source.balanceInfo.itemLeft = 10;
    source.balanceInfo.itemText = u"source text";
    source.balanceInfo.currentPage = 1;
    source.balanceInfo.trialPage = 2;
    source.balanceInfo.mode = 3;
    source.balanceInfo.gap = 6;
    source.balanceInfo.itemTop = 70;
    source.balanceInfo.itemRef = kOther;
    source.balanceInfo.itemSection = u"S1";
    source.balanceInfo.active = true;

    dtpPlaceData target;
    target.objectRef = kProduct;
    target.placeCount = 7;
    target.columnModel.pageIndex = 8;
    target.currentPageData.pageIndex = 9;
    target.resetBalancePages(11);
    target.balanceInfo.itemText = u"target text";
    target.balanceInfo.trialBottom = 123;
    const dtpPlaceData::BalanceInfo before = target.balanceInfo;

    target = source;
    // Handed on.
    EXPECT_EQ(target.layerVersionMatch, 2);
    EXPECT_TRUE(target.exportManagerConfig);
    EXPECT_EQ(target.structureRefKind, 0);
    EXPECT_EQ(target.repeatSeparators[5], u"NF1");
    // BalanceInfo is split by the assignment. Mode, gap, item top, item reference, section and the
    // active flag come from the source; the item's left edge and text, the trial values and the
    // page list stay. A new field needs a decision on which side it belongs.
    EXPECT_EQ(target.balanceInfo.mode, 3);
    EXPECT_EQ(target.balanceInfo.gap, 6);
    EXPECT_EQ(target.balanceInfo.itemTop, 70);
    EXPECT_EQ(target.balanceInfo.itemRef, kOther);
    EXPECT_EQ(target.balanceInfo.itemSection, u"S1");
    EXPECT_TRUE(target.balanceInfo.active);
    // Kept.
    EXPECT_EQ(target.objectRef, kProduct);
    EXPECT_EQ(target.placeCount, 7);
    EXPECT_EQ(target.columnModel.pageIndex, 8);
    EXPECT_EQ(target.currentPageData.pageIndex, 9);
    EXPECT_EQ(target.balanceInfo.itemLeft, before.itemLeft);
    EXPECT_EQ(target.balanceInfo.itemText, u"target text");
    EXPECT_EQ(target.balanceInfo.trialBottom, 123);
    EXPECT_EQ(target.balanceInfo.currentPage, before.currentPage);
    EXPECT_EQ(target.balanceInfo.firstPage, 11);
    EXPECT_EQ(target.balanceInfo.trialPage, before.trialPage);
    EXPECT_EQ(target.balanceInfo.pages, before.pages);

    // Copy construction and self-assignment keep everything.
    const dtpPlaceData copy(source);
    EXPECT_EQ(copy.objectRef, kOther);
    EXPECT_EQ(copy.balanceInfo, source.balanceInfo);
    // Assigning through a reference avoids the warning some compilers give for a plain
    // self-assignment.
    dtpPlaceData& self = source;
    source = self;
    EXPECT_EQ(source.placeCount, 2);
    EXPECT_EQ(source.balanceInfo.trialBottom, 400);
}

TEST(dtpPlaceData, PositionMovesStayOnThePage) {
    dtpPagePlaceData page;
    page.top = 36;
    page.bottom = 500;
    dtpPlaceData request;
    request.setPosition(0, 480);
    // 480 + 30 = 510 passes the bottom of 500, so y stops a thousandth short of it. The result is
    // the distance really moved, 19.999, not the 30 asked for.
    EXPECT_NEAR(request.moveDownWithin(page, 30), 19.999, 1e-9);
    EXPECT_NEAR(request.position.y, 499.999, 1e-9);
    request.setPosition(0, 100);
    EXPECT_EQ(request.moveDownWithin(page, 30), 30);
    EXPECT_EQ(request.position.y, 130);
    request.moveUpWithin(page, 50);
    EXPECT_EQ(request.position.y, 80);
    // 80 - 500 = -420 lies above the page, so y stops exactly on the top edge, without the small
    // margin used at the bottom.
    request.moveUpWithin(page, 500);
    EXPECT_EQ(request.position.y, 36);
}

TEST(dtpPlaceData, BalancePages) {
    dtpPlaceData request;
    dtpPlaceData::LastPlacedPosition first;
    first.top = 10;
    first.objectRef = kProduct;
    dtpPlaceData::LastPlacedPosition second;
    second.top = 20;

    // No page yet: the current-page operations refuse and answer empty values.
    EXPECT_EQ(request.getLastPlacedPositionDataSize(), 0u);
    request.addLastPlacedPositionData(first);
    EXPECT_TRUE(request.balanceInfo.pages.empty());

    // Pages are created up to the one of the page number, counted from the first balance page.
    request.balanceInfo.firstPage = 4;
    request.addLastPlacedPositionDataToPage(3, first);
    EXPECT_TRUE(request.balanceInfo.pages.empty());
    // 6 - 4 = 2, so pages 0 to 2 are created and the position goes into the last one. Page number
    // 3 above would give -1, which is why it was dropped without creating a page.
    request.addLastPlacedPositionDataToPage(6, first);
    ASSERT_EQ(request.balanceInfo.pages.size(), 3u);
    EXPECT_TRUE(request.balanceInfo.pages[0].positions.empty());
    EXPECT_EQ(request.balanceInfo.pages[2].positions.size(), 1u);

    request.setCurrentBalancePage(2);
    request.addLastPlacedPositionData(second);
    EXPECT_EQ(request.getLastPlacedPositionDataSize(), 2u);
    EXPECT_EQ(request.getLastPlacedPositionDataIndexVal(1).top, 20);
    request.deleteLastPlacedPositionDataIndexVal(0);
    EXPECT_EQ(request.getLastPlacedPositionDataIndexVal(0).top, 20);

    // The recorder is shared by the whole program, so it is emptied to let the count below cover
    // just the two bad accesses. Reading index 5 answers an empty position and deleting it changes
    // nothing, with one message for each.
    dtpUserMessageRecorder::getInstance().clear();
    EXPECT_EQ(request.getLastPlacedPositionDataIndexVal(5).top, 0);
    request.deleteLastPlacedPositionDataIndexVal(5);
    EXPECT_EQ(request.getLastPlacedPositionDataSize(), 1u);
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 2u);

    // One page appended for an index past the end; a negative index changes nothing.
    request.setCurrentBalancePage(5);
    EXPECT_EQ(request.balanceInfo.pages.size(), 4u);
    // The current index takes the requested 5 although the list ends at index 3. Operations on the
    // current page therefore have to check the index against the list.
    EXPECT_EQ(request.balanceInfo.currentPage, 5);
    request.setCurrentBalancePage(-1);
    EXPECT_EQ(request.balanceInfo.currentPage, 5);
    EXPECT_EQ(request.getLastPlacedPositionDataSize(), 0u);  // page 5 does not exist
    request.clearLastPlacedPositionData();

    request.resetBalancePages(11);
    ASSERT_EQ(request.balanceInfo.pages.size(), 1u);
    EXPECT_EQ(request.balanceInfo.currentPage, 0);
    EXPECT_EQ(request.balanceInfo.firstPage, 11);
    EXPECT_TRUE(request.balanceInfo.pages[0].positions.empty());

    dtpPagePlaceData pageData;
    pageData.pageIndex = 12;
    pageData.columns.push_back({5, 100, 40, 500, {}});
    request.setCurrentBalancePageData(pageData);
    EXPECT_EQ(request.getCurrentBalancePageData(), pageData);

    dtpPlaceData::LastPlacedPosition placed;
    // The balance item's reference is taken from this member, not from the position's objectRef,
    // which isn't set here.
    placed.autopageMountObject = kOther;
    placed.itemText = u"text";
    placed.sectionObjectID = u"S1";
    request.setBalanceItem(placed, pageData.columns[0]);
    EXPECT_EQ(request.balanceInfo.itemRef, kOther);
    EXPECT_EQ(request.balanceInfo.itemText, u"text");
    EXPECT_EQ(request.balanceInfo.itemSection, u"S1");
    EXPECT_EQ(request.balanceInfo.itemLeft, 5);
    EXPECT_EQ(request.balanceInfo.itemTop, 40);
    // There is no result to compare: the trace just has to run through on filled data.
    request.traceBalancePositionData();
}
