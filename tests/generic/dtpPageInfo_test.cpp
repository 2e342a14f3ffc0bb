// Tests of the page usage report, rectangles and walk options.
#include "dtpPageInfo.h"

#include "dtpPageItemIterator.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

dtpRect rect(double l, double t, double r, double b) {
    return dtpRect{l, t, r, b};
}

// An attribute with more than its identifier is written in its full form.
dtpAttribID fullyQualified() {
    dtpAttribID attribute(u"img");
    // Setting this second field is what brings out the full form: the 2 appears as "(2)2" in the
    // asset case below, while an attribute holding just an identifier is written as in A="name".
    attribute.priceNumber = 2;
    return attribute;
}

}  // namespace

TEST(dtpPageInfo, UsageReportOfAPage) {
    dtpPageInfo page;
    page.pageNumber = 3;
    page.bounds = rect(0, 0, 595.276, 841.89);
    page.margins = rect(36, 36, 559.276, 805.89);
    page.columns = {rect(36, 36, 559.276, 805.89)};

    dtpPageInfo::FrameInfo frame;
    frame.frameType = 6;
    frame.layer = u"Text & more";
    frame.bounds = rect(40, 50, 300, 200.5);
    frame.place.objectRef = dtpVORNObjectRef(u"P1", u"Product");
    // The place's y stays unset, and the expected Frame tag has an X but no Y.
    frame.place.x = 40;
    dtpPageInfo::UsageInfo text;
    text.kind = 1;
    text.object = frame.place.objectRef;
    text.attribute = dtpAttribID(u"name");
    text.text = u"Chair <red>";
    // Each area becomes a Rect of its own inside the Usage, in the order given here.
    text.areas = {rect(40, 50, 300, 62), rect(40, 62, 120, 74)};
    frame.usages.push_back(text);
    page.frames.push_back(frame);

    // Bounds, margins and columns come before the frames, and each nesting level adds one tab.
    // Within a tag the names run in code unit order, which puts the lower-case layer after X. The
    // & and < in the layer and text have to arrive escaped, or the report would not be well-formed
    // XML.
    EXPECT_EQ(page.toUsageXML(),
              u"<Page N=\"3\" >\n"
              u"\t<Rect L=\"0\" T=\"0\" R=\"595.276\" B=\"841.89\" />\n"
              u"\t<Margin L=\"36\" T=\"36\" R=\"559.276\" B=\"805.89\" />\n"
              u"\t<Col L=\"36\" T=\"36\" R=\"559.276\" B=\"805.89\" />\n"
              u"\t<Frame FT=\"6\" O=\"P1\" OT=\"Product\" X=\"40\" layer=\"Text &amp; more\" >\n"
              u"\t\t<Rect L=\"40\" T=\"50\" R=\"300\" B=\"200.5\" />\n"
              u"\t\t<Usage A=\"name\" O=\"P1\" OT=\"Product\" T=\"1\" TC=\"Chair &lt;red&gt;\" >\n"
              u"\t\t\t<Rect L=\"40\" T=\"50\" R=\"300\" B=\"62\" />\n"
              u"\t\t\t<Rect L=\"40\" T=\"62\" R=\"120\" B=\"74\" />\n"
              u"\t\t</Usage>\n"
              u"\t</Frame>\n"
              u"</Page>\n");
}

TEST(dtpPageInfo, PartsOfTheReport) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string expected;
    };
    dtpPageInfo fresh;
    dtpPageInfo zero;
    // 0 is the number that gets left out, whereas the initial -1 is written as N="-1".
    zero.pageNumber = 0;

    dtpPageInfo::UsageInfo plain;
    plain.text = u"plain";
    plain.areas = {rect(1, 2, 3, 4)};

    dtpPageInfo::UsageInfo asset;
    asset.kind = 2;
    asset.attribute = fullyQualified();
    dtpAssetDetail detail;
    detail.assetRef = dtpVORNObjectRef(u"A1", u"Asset");
    // The detail line gets the indent handed to toUsageXML unchanged, so it lines up with the
    // Usage tag that encloses it, while the Rect goes one tab deeper.
    asset.assets.insert(detail);
    asset.areas = {rect(0, 0, 10, 10)};

    // No areas are set, so nothing stands between the tags, yet a separate end tag is still
    // expected.
    dtpPageInfo::OversetInfo overset;
    overset.kind = 4;
    overset.object = dtpVORNObjectRef(u"P1", u"Product");
    overset.text = u"rest";

    // The unset bounds still produce a Rect of zeros, while unset attributes such as FT, X and
    // layer are dropped.
    dtpPageInfo::FrameInfo bare;
    bare.place.objectRef = dtpVORNObjectRef(u"P1", u"Product");

    const Case cases[] = {
        {"a new page", fresh.toUsageXML().substr(0, 14), u"<Page N=\"-1\" >"},
        {"page number 0", zero.toUsageXML().substr(0, 9), u"<Page >\n\t"},
        {"plain text", plain.toUsageXML(u"\t"),
         u"\t<Usage TC=\"plain\" >\n\t\t<Rect L=\"1\" T=\"2\" R=\"3\" B=\"4\" />\n\t</Usage>\n"},
        {"asset details beside the start tag", asset.toUsageXML(u"\t"),
         u"\t<Usage A=\"(1)img, (2)2, (3), (4), (5), (6)0, (7)0, (8), (9)\" T=\"2\" >\n"
         u"\t<AssetDetail O=\"A1\" OT=\"Asset\" />\n"
         u"\t\t<Rect L=\"0\" T=\"0\" R=\"10\" B=\"10\" />\n\t</Usage>\n"},
        {"overset", overset.toUsageXML(u""), u"<Overset O=\"P1\" OT=\"Product\" T=\"4\" TC=\"rest\" >\n</Overset>\n"},
        {"bare frame", bare.toUsageXML(u""),
         u"<Frame O=\"P1\" OT=\"Product\" >\n\t<Rect L=\"0\" T=\"0\" R=\"0\" B=\"0\" />\n</Frame>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(dtpRect, Geometry) {
    dtpRect a = rect(0, 0, 10, 10);
    EXPECT_FALSE(a.intersects(rect(10, 0, 20, 10)));  // shares an edge
    EXPECT_FALSE(a.intersects(rect(0, 10, 10, 20)));
    EXPECT_TRUE(a.intersects(rect(9.5, 9.5, 20, 20)));
    // The rectangle grows to the union of both, edge by edge: an inner one changes nothing, and
    // -1, 5, 12, 11 moves left, right and bottom but keeps top at 0, because 5 lies below it.
    a.include(2, 2, 8, 8);
    EXPECT_EQ(a, rect(0, 0, 10, 10));
    a.include(-1, 5, 12, 11);
    EXPECT_EQ(a, rect(-1, 0, 12, 11));

    std::ostringstream out;
    // The right edge is smaller than the left one here, and both are still written as they stand.
    // 1e7 needs more than the six digits of a stream's default precision and so turns into 1e+07.
    rect(1.5, 0, -2, 1e7).writeXMLNarrow(out, "LOCATION");
    EXPECT_EQ(out.str(), "<LOCATION L=\"1.5\" T=\"0\" R=\"-2\" B=\"1e+07\" />");
}

TEST(dtpPageItemIterator, DefaultOptionsResetTheWalkFlags) {
    dtpPageItemIteratorOptions& options = getDefaultIteratorOptions();
    EXPECT_TRUE(options[dtpPageItemIteratorOptions::kTextFrames]);
    EXPECT_FALSE(options[dtpPageItemIteratorOptions::kDescendIntoGroups]);
    options[dtpPageItemIteratorOptions::kDescendIntoGroups] = true;
    options[dtpPageItemIteratorOptions::kGraphicFrames] = false;
    // The second call returns the same object and puts kDescendIntoGroups back to false, but
    // leaves kGraphicFrames as the caller set it.
    dtpPageItemIteratorOptions& again = getDefaultIteratorOptions();
    EXPECT_EQ(&again, &options);
    EXPECT_FALSE(again[dtpPageItemIteratorOptions::kDescendIntoGroups]);
    EXPECT_FALSE(again[dtpPageItemIteratorOptions::kGraphicFrames]);
    // The object is shared and the getter does not restore this flag, so leaving it off would
    // carry over to later users in the process.
    again[dtpPageItemIteratorOptions::kGraphicFrames] = true;
}
