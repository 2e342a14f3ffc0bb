// Tests of the place record: text forms, requests and mounted items.
#include "dtpVORNPlaceDataHolder.h"

#include "dtpPlaceData.h"
#include "dtpXMLElement.h"

#include <map>

#include <gtest/gtest.h>

namespace {

// Takes a place record through its conversions: to one-element XML text and back, from a place
// request and into another, and to mounted-item info and back. The record built by filled() is the
// shared starting point, and kProduct is the object most checks expect to find again. Later tests
// rely on the comparison operators as well as on single fields, because matching a mounted item is
// looser than equality. The last test compares two routes to the same answer instead of fixed
// results.
const dtpVORNObjectRef kProduct(u"P1", u"Product");

// Sets a non-default value for each attribute of the "everything" text, so one lost in writing or
// reading breaks equality. The fractions 10.5 and 0.25 are exact in binary, which lets the tests
// compare doubles directly.
dtpVORNPlaceDataHolder filled() {
    dtpVORNPlaceDataHolder record;
    record.objectRef = kProduct;
    record.x = 10.5;
    record.y = 20;
    record.plannedPageID = u"PP1";
    record.cellLeft = 1;
    record.cellTop = 2;
    record.cellRight = 3;
    record.cellBottom = 4;
    record.cellID = u"cell";
    record.mountSource = u"tmpl.indd";
    // Must not be 2: that is the type a record gets when its text has T but no MT, so a lost MT
    // would go unnoticed.
    record.mountType = 1;
    record.sectionObjectID = u"S1";
    record.sectionNth = 3;
    record.xOffset = -2;
    record.yOffset = 0.25;
    record.autopageMountObject = dtpVORNObjectRef(u"M1", u"Module");
    return record;
}

}  // namespace

TEST(dtpVORNPlaceDataHolder, TextForms) {
    struct Case {
        const char* name;
        dtpVORNPlaceDataHolder record;
        std::u16string text;
    };
    dtpVORNPlaceDataHolder onlyObject;
    onlyObject.objectRef = kProduct;
    dtpVORNPlaceDataHolder typeWithoutSource;
    typeWithoutSource.mountType = 3;
    // Fields at their default are left out of the text, and the attributes stand in the sorted
    // order of their names, not in the order they were set.
    const Case cases[] = {
        {"empty", dtpVORNPlaceDataHolder(), u"<VORNPLACE />"},
        {"object only", onlyObject, u"<VORNPLACE O=\"P1\" OT=\"Product\" />"},
        {"mount type needs a source", typeWithoutSource, u"<VORNPLACE />"},
        {"everything", filled(),
         u"<VORNPLACE AMO=\"M1\" AMOT=\"Module\" CB=\"4\" CID=\"cell\" CL=\"1\" CR=\"3\" CT=\"2\" MT=\"1\" NS=\"3\" "
         u"O=\"P1\" OT=\"Product\" PL=\"PP1\" S=\"S1\" T=\"tmpl.indd\" X=\"10.5\" Xd=\"-2\" Y=\"20\" Yd=\"0.25\" />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.toString(), c.text);
        // A mount type without a source is not written, so that one case reads back as a default
        // record. The others must come back equal to what was written.
        EXPECT_EQ(dtpVORNPlaceDataHolder(c.text), c.record.mountSource.empty() && c.record.mountType
                                                      ? dtpVORNPlaceDataHolder()
                                                      : c.record);
    }
    EXPECT_EQ(dtpVORNPlaceDataHolder::getTagName(), std::u16string(u"VORNPLACE"));
}

TEST(dtpVORNPlaceDataHolder, MountTypeWhenReading) {
    // With a source, a missing MT reads as 2 and a given one is kept. Without a source, MT is
    // ignored and the type stays 0.
    EXPECT_EQ(dtpVORNPlaceDataHolder(u"<VORNPLACE T=\"doc\" />").mountType, 2);
    EXPECT_EQ(dtpVORNPlaceDataHolder(u"<VORNPLACE T=\"doc\" MT=\"3\" />").mountType, 3);
    EXPECT_EQ(dtpVORNPlaceDataHolder(u"<VORNPLACE MT=\"3\" />").mountType, 0);
    // The element's name is not compared; only the start tag is read.
    dtpVORNPlaceDataHolder other(u"<OTHER O=\"P1\" OT=\"Product\" NS=\"x\"><VORNPLACE O=\"P2\" /></OTHER>");
    EXPECT_EQ(other.objectRef, kProduct);
    // The text "x" is no number, so it reads as 0.
    EXPECT_EQ(other.sectionNth, 0);
}

TEST(dtpVORNPlaceDataHolder, FromRequestAndBack) {
    dtpPlaceData request;
    request.addObjectPlace(kProduct);
    request.setPosition(100, 200);
    // The four cell edges are fractions because the record keeps whole numbers, and each edge
    // shows a different side of the rounding.
    request.setFrameGeometry(dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP1"), 12.5, 12.4, -3.7, 0.49,
                             u"cell");
    // A type with an empty source: the record must drop the 3 and hold 0.
    request.setMountSource(u"", 3);
    request.setSection(dtpVORNObjectRef(u"S1", u"PublicationSection"), 4);
    request.autopageMountObject = dtpVORNObjectRef(u"M1", u"Module");

    // The offsets are not part of the request; they come from the two extra arguments.
    dtpVORNPlaceDataHolder record(request, 1.5, -1);
    EXPECT_EQ(record.objectRef, kProduct);
    EXPECT_EQ(record.x, 100);
    EXPECT_EQ(record.plannedPageID, u"PP1");
    EXPECT_EQ(record.cellLeft, 13);
    EXPECT_EQ(record.cellTop, 12);
    // Not the nearest whole number, which would be -4. The four results fit adding a half and
    // cutting toward zero: -3.7 gives -3.2 and then -3, while 12.5 gives 13.
    EXPECT_EQ(record.cellRight, -3);
    EXPECT_EQ(record.cellBottom, 0);
    EXPECT_EQ(record.mountType, 0);
    EXPECT_EQ(record.sectionNth, 4);
    EXPECT_EQ(record.xOffset, 1.5);
    EXPECT_EQ(record.yOffset, -1);
    EXPECT_EQ(record.autopageMountObject, request.autopageMountObject);

    // The request has one item, so index 1 is past the end. The object is then empty, but the page
    // and the other request-wide values are still taken.
    request.currentItem = 1;
    dtpVORNPlaceDataHolder pastTheEnd(request, 0, 0);
    EXPECT_TRUE(pastTheEnd.objectRef.isEmpty());
    EXPECT_EQ(pastTheEnd.plannedPageID, u"PP1");

    dtpPlaceData again;
    again.layer = u"kept";
    // An old item and an index past it make sure that toPlaceData replaces the list and sets the
    // index back to 0, rather than appending.
    again.addObjectPlace(dtpVORNObjectRef(u"old", u"Product"));
    again.currentItem = 1;
    // The version IDs come out sorted and without the empty one.
    filled().toPlaceData(again, {u"V2", u"", u"V1"});
    ASSERT_EQ(again.placeItems.size(), 1u);
    EXPECT_EQ(again.currentItem, 0u);
    EXPECT_EQ(again.getCurrentPlaceItem().objectRef, kProduct);
    EXPECT_EQ(again.position.x, 10.5);
    // The record stores only the page's ID; its type is filled in again on the way out.
    EXPECT_EQ(again.plannedPage, dtpVORNObjectRef(u"PP1", u"Planned Page"));
    EXPECT_EQ(again.cellRight, 3);
    EXPECT_EQ(again.cellID, u"cell");
    EXPECT_EQ(again.mountSource, u"tmpl.indd");
    EXPECT_EQ(again.mountType, 1);
    EXPECT_EQ(again.sectionObjectID, u"S1");
    EXPECT_EQ(again.sectionNth, 3u);
    EXPECT_EQ(again.versionIDs, (std::vector<std::u16string>{u"V1", u"V2"}));
    EXPECT_EQ(again.layer, u"kept");
}

TEST(dtpVORNPlaceDataHolder, MountedItemsAndMatching) {
    dtpVORNPlaceDataHolder::MountedItemInfo info = filled().getMountedItemInfo();
    EXPECT_EQ(info.objectRefs, std::vector<dtpVORNObjectRef>{kProduct});
    info.objectRefs.push_back(dtpVORNObjectRef(u"P2", u"Product"));
    info.cellLeft = 7.6;
    // The index picks the object, while cell and mount values are shared by all objects of the
    // info. 7.6 is rounded to 8 here too.
    dtpVORNPlaceDataHolder second(info, 1);
    EXPECT_EQ(second.objectRef.objectID, u"P2");
    EXPECT_EQ(second.cellLeft, 8);
    EXPECT_EQ(second.mountType, 1);
    EXPECT_TRUE(second.sectionObjectID.empty());
    // Index 2 is past the two objects and gives a wholly default record, unlike a request past its
    // end, which still passes on its page.
    EXPECT_EQ(dtpVORNPlaceDataHolder(info, 2), dtpVORNPlaceDataHolder());

    dtpVORNPlaceDataHolder a = filled();
    dtpVORNPlaceDataHolder b = filled();
    // Everything changed from here to the check may differ between two records of the same mounted
    // item. Equality still sees the differences.
    b.x = b.y = 99;
    b.cellRight = b.cellBottom = 99;
    b.cellID = u"other";
    b.mountSource.clear();
    b.xOffset = 5;
    b.autopageMountObject = dtpVORNObjectRef();
    EXPECT_TRUE(a.matchesMountedItem(b));
    EXPECT_FALSE(a == b);
    // The section's number does count for matching: 4 against 3 is another item.
    b.sectionNth = 4;
    EXPECT_FALSE(a.matchesMountedItem(b));
    EXPECT_TRUE(a.hasObject(kProduct));

    b.copyOffsets(a);
    EXPECT_EQ(b.xOffset, -2);
    EXPECT_EQ(b.yOffset, 0.25);
}

// The quick check on stored attributes must agree with reading the record whole: a record it
// turns away is never looked at again.
TEST(dtpVORNPlaceDataHolder, StoredAttributesNameTheObjectAsTheReadRecordDoes) {
    const dtpVORNObjectRef noType(u"P1", u"");
    const dtpVORNObjectRef none;
    struct Case {
        dtpVORNObjectRef stored, asked;
    } cases[] = {
        {kProduct, kProduct},
        {kProduct, dtpVORNObjectRef(u"P1", u"Item")},  // same ID, other type
        {kProduct, dtpVORNObjectRef(u"P10", u"Product")},
        {noType, noType},  // the empty type is stored as no attribute
        {noType, kProduct},
        {none, none},
        {none, kProduct},
    };
    for (const Case& c : cases) {
        dtpVORNPlaceDataHolder record = filled();
        record.objectRef = c.stored;
        const dtpXMLElement stored = record.toXML();
        // The host keeps an element's attributes in a map of its own.
        const std::map<std::u16string, std::u16string> attributes(stored.attributes.begin(), stored.attributes.end());
        // The second route writes the record, reads it whole and asks hasObject, so the expected
        // value follows any change to that rule.
        EXPECT_EQ(dtpVORNPlaceDataHolder::attributesHaveObject(attributes, c.asked),
                  dtpVORNPlaceDataHolder(stored).hasObject(c.asked))
            << std::string(c.stored.objectID.begin(), c.stored.objectID.end()) << " asked "
            << std::string(c.asked.objectID.begin(), c.asked.objectID.end());
    }
}
