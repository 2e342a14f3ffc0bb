// Tests of the document data record and its XML form.
#include "dtpVORNDocDataHolder.h"

#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <sstream>

// Checks the document record against its XML text in both directions: fields as attributes of the
// root and one VERS child for each version. Records are filled field by field, written with
// toString, read with fromString and compared as records and as text. Sizes depend on the document
// kind, and reading replaces the versions held before.
TEST(dtpVORNDocDataHolder, DefaultText) {
    dtpVORNDocDataHolder record;
    EXPECT_EQ(record.toString(), u"<VORNDOCDATA >\n</VORNDOCDATA>");
    dtpVORNDocDataHolder back;
    back.fromString(record.toString());
    EXPECT_EQ(back, record);
    EXPECT_EQ(back.toString(), record.toString());
}

TEST(dtpVORNDocDataHolder, RoundTripWithVersionsAndLineStyles) {
    dtpVORNDocDataHolder record;
    record.context = dtpContextID(u"C1");
    record.workspace = dtpWorkspaceID(u"W1");
    record.object = dtpVORNObjectRef(u"D1", u"DTPDocument");
    record.parentObject = dtpVORNObjectRef(u"PUB", u"Publication");
    record.version = u"3";
    record.documentKind = dtpVORNDocDataHolder::kProductTemplate;
    record.si = 2;
    // The order is minimum and maximum width, then minimum and maximum height, written as Tiw,
    // Taw, Tih and Tah. The 0 for Tih is left out of the text.
    record.setProductTemplateSize(10, 200.5, 0, 123.4567);
    record.lineStyles.fromString(u"<IN LI=\"1\" VER=\"1\" ><ST NA=\"thin\" WT=\"0.5\" /></IN>");
    // The versions form a list, not a set: the repeated V1 and the order have to survive.
    record.versions = {u"V1", u"V1", u"V0"};

    std::u16string text = record.toString();
    EXPECT_EQ(text,
              u"<VORNDOCDATA C=\"C1\" DL=\"1\" LS=\"&lt;IN LI=&quot;1&quot; VER=&quot;1&quot; &gt;&lt;ST NA=&quot;thin&quot; "
              u"WT=&quot;0.5&quot; /&gt;&lt;/IN&gt;\" O=\"D1\" OT=\"DTPDocument\" PO=\"PUB\" POT=\"Publication\" SI=\"2\" "
              u"Tah=\"123.457\" Taw=\"200.5\" Tiw=\"10\" V=\"3\" W=\"W1\" >\n"
              u"\t<VERS DV=\"V1\" />\n\t<VERS DV=\"V1\" />\n\t<VERS DV=\"V0\" />\n</VORNDOCDATA>");
    dtpVORNDocDataHolder back;
    back.fromString(text);
    EXPECT_EQ(back.versions, record.versions);
    EXPECT_EQ(back.lineStyles, record.lineStyles);
    // Numbers are written with six significant digits, so 123.4567 comes back as 123.457. That is
    // why this test compares chosen fields and the text instead of whole records.
    EXPECT_EQ(back.maxHeight, 123.457);
    EXPECT_EQ(back.toString(), text);

    std::ostringstream bytes;
    record.writeTo(bytes);
    // writeTo gives the same record on a single line, without the breaks that toString puts
    // between the children.
    EXPECT_EQ(bytes.str().find('\n'), std::string::npos);
    EXPECT_NE(bytes.str().find("<VERS DV=\"V0\" /></VORNDOCDATA>"), std::string::npos);
}

TEST(dtpVORNDocDataHolder, TemplateSizesBelongToProductTemplates) {
    dtpVORNDocDataHolder record;
    record.documentKind = dtpVORNDocDataHolder::kPageTemplate;
    // The sizes are stored even for a page template and merely hidden. They appear below once the
    // kind changes, so size and kind can be set in either order.
    record.setProductTemplateSize(1, 2, 3, 4);
    EXPECT_FALSE(record.hasProductTemplateSize());
    EXPECT_EQ(record.toString(), u"<VORNDOCDATA DL=\"4\" >\n</VORNDOCDATA>");
    record.documentKind = dtpVORNDocDataHolder::kProductTemplate;
    EXPECT_EQ(record.toString(), u"<VORNDOCDATA DL=\"1\" Tah=\"4\" Taw=\"2\" Tih=\"3\" Tiw=\"1\" >\n</VORNDOCDATA>");

    struct Case {
        const char* name;
        std::u16string text;
        bool hasSize;
        double minWidth, maxHeight;
    };
    const Case cases[] = {
        {"one size of a product template", u"<VORNDOCDATA DL=\"1\" Tah=\"120\" >\n</VORNDOCDATA>", true, 0, 120},
        {"sizes of a page template are ignored", u"<VORNDOCDATA DL=\"4\" Tiw=\"5\" Tah=\"120\" />", false, 7, 8},
        {"no size keeps the values", u"<VORNDOCDATA DL=\"1\" />", false, 7, 8},
        {"malformed text", u"VORNDOCDATA DL=1", false, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpVORNDocDataHolder read;
        // 7 and 8 stand for values from earlier use. A lone Tah of 120 sets the maximum height and
        // resets the minimum width to 0, while text without a usable size leaves both alone. The
        // stale version goes in every case, even for malformed text.
        read.minWidth = 7;
        read.maxHeight = 8;
        read.versions = {u"stale"};
        read.fromString(c.text);
        EXPECT_EQ(read.hasTemplateSize, c.hasSize);
        EXPECT_EQ(read.minWidth, c.minWidth);
        EXPECT_EQ(read.maxHeight, c.maxHeight);
        EXPECT_TRUE(read.versions.empty());
    }
}

TEST(dtpVORNDocDataHolder, VersionChildrenMustBeEmptyElementsWithAValue) {
    dtpVORNDocDataHolder record;
    // Of the five children and followers only A and C count: the others lack a DV, have another
    // element name or stand after the closing tag.
    record.fromString(u"<VORNDOCDATA DL=\"3\">\n\t<VERS DV=\"A\"/>\n\t<VERS/>\n\t<OTHER DV=\"B\"/><VERS DV=\"C\" />"
                      u"</VORNDOCDATA><VERS DV=\"outside\"/>");
    EXPECT_EQ(record.versions, (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(record.documentKind, 3);

    dtpVORNDocDataHolder copy;
    copy = record;
    EXPECT_EQ(copy, record);
    copy.versions.pop_back();
    EXPECT_FALSE(copy == record);
}
