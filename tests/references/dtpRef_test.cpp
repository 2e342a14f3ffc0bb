// The reference tags' own data: decoding and escaping, deleted text, version mapping, and the
// text reference's attribute data, separators and digests.

#include "docmodelFakes.h"
#include "dtpRecordFakes.h"
#include "dtpDBInterface.h"
#include "dtpPlaceData.h"
#include "dtpTextRef.h"
#include "dtpVORNPageItemDataHolder.h"

#include <gtest/gtest.h>

namespace {

// Checks the data a reference tag carries, mostly through text references parsed from short XML
// strings by this helper, which passes no parent. Values pass through three forms: the stored
// attribute, the tag text written from the attributes in sorted order, and the place data read
// into or out of a reference. The versioned tests cover how context, workspace and version fall
// back or get mapped, and the last ones how a server value is split, joined or given a digest. The
// server is replaced by fakes where its answers are needed.
dtpTextRef textRef(const std::u16string& xml) {
    dtpXMLElement element;
    element.fromString(xml);
    return dtpTextRef(element, nullptr);
}

}  // namespace

// A backslash consumes the character after it: n and r become a carriage return, t a tab, and
// another character stands for itself. So two backslashes followed by n give one backslash and a
// plain n, and a lone backslash at the end disappears.
TEST(dtpRef, UnescapeValueDecodesStoredSeparators) {
    const dtpTextRef ref(nullptr);
    struct Case {
        std::u16string stored;
        std::u16string value;
    } cases[] = {
        {u"a\\nb", u"a\rb"}, {u"\\r\\t", u"\r\t"}, {u"\\q", u"q"},      {u"x\\", u"x"},
        {u"\\\\n", u"\\n"},  {u"nrt", u"nrt"},     {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ref.unescapeValue(c.stored), c.value) << std::string(c.stored.begin(), c.stored.end());
}

TEST(dtpRef, TagTextIsEscapedAndDeletedTextKept) {
    EXPECT_EQ(dtpRef::escapeTagText(u"a<b>c"), u"a\\<b\\>c");
    // The attributes are given in a different order than the one expected back, which shows that
    // the tag text is sorted by code and not copied from the source.
    dtpTextRef ref = textRef(u"<VORNREF OT=\"Product\" A=\"name\" O=\"P-100\" DB=\"6\"/>");
    EXPECT_EQ(ref.getTagText(), u"<VORNREF A=\"name\" DB=\"6\" O=\"P-100\" OT=\"Product\" />");
    ref.setTextDeleted(u"Note: " + dtpRef::escapeTagText(ref.getTagText()));
    // The deleted text is returned as it was stored, still escaped; getDeletedText does not remove
    // the backslashes.
    EXPECT_EQ(ref.getDeletedText(), u"Note: \\<VORNREF A=\"name\" DB=\"6\" O=\"P-100\" OT=\"Product\" /\\>");
    // An empty text removes DELT altogether, so hasAttribute(DELT) can tell whether a reference
    // holds cut text.
    ref.setTextDeleted(u"");
    EXPECT_FALSE(ref.hasAttribute(u"DELT"));
}

// Goes from place data to a tag and back. Fields left at zero or empty write no attribute: DA is
// missing from the tag, and reading it back gives 0.
TEST(dtpRef, PlaceDataFillsTheBaseAttributes) {
    dtpPlaceData data;
    data.defaultText = u"n/a";
    data.deleteBefore = 3;
    data.addAttribPlace(dtpVORNObjectRef(u"P-100", u"Product"), dtpAttribID(u"name"), 1);
    data.repeatSeparator = u"\\n";
    const dtpTextRef ref(data, nullptr);
    EXPECT_EQ(ref.toString(dtpXMLElement::kSingleTag),
              u"<VORNREF A=\"name\" DB=\"3\" O=\"P-100\" OT=\"Product\" RS=\"\\n\" TF=\"n/a\" />");

    dtpPlaceData back;
    ref.getPlaceData(back);
    EXPECT_EQ(back.defaultText, u"n/a");
    EXPECT_EQ(back.deleteBefore, 3);
    EXPECT_EQ(back.deleteAfter, 0);
    EXPECT_EQ(back.repeatSeparator, u"\\n");
    ASSERT_EQ(back.placeItems.size(), 1u);
    EXPECT_EQ(back.placeItems[0].attribID.id, u"name");
    EXPECT_EQ(back.placeItems[0].objectRef, dtpVORNObjectRef(u"P-100", u"Product"));
}

// A tag with a version but no W reads as the main workspace. Mapping it to the main workspace is
// therefore no change, and W must stay absent; only a different workspace is written.
TEST(dtpVersionedRef, WorkspaceDefaultsToMainWithAVersion) {
    dtpTextRef ref = textRef(u"<VORNREF A=\"name\" VO=\"v1\"/>");
    EXPECT_EQ(ref.getWorkspaceID().id, dtpDBInterface::getMainWorkspaceID().id);
    EXPECT_FALSE(ref.mapWorkspace(dtpDBInterface::getMainWorkspaceID()));
    EXPECT_FALSE(ref.hasAttribute(u"W"));
    EXPECT_TRUE(ref.mapWorkspace(dtpWorkspaceID(u"ws-2")));
    EXPECT_EQ(ref.getAttribute(u"W"), u"ws-2");
}

// The map methods return true only if the tag changed. An empty argument never clears an
// attribute, and a value equal to the present one counts as no change. The final string confirms
// that the refused calls left no VC or W behind.
TEST(dtpVersionedRef, EmptyValuesChangeNothing) {
    dtpTextRef ref = textRef(u"<VORNREF A=\"name\" C=\"ctx-en\" VO=\"v1\"/>");
    EXPECT_FALSE(ref.mapContext(dtpContextID()));
    EXPECT_FALSE(ref.mapVersionContext(dtpContextID()));
    EXPECT_FALSE(ref.mapWorkspace(dtpWorkspaceID()));
    EXPECT_FALSE(ref.mapVersionObject(u""));
    EXPECT_FALSE(ref.mapContext(dtpContextID(u"ctx-en")));
    EXPECT_FALSE(ref.mapVersionObject(u"v1"));
    EXPECT_TRUE(ref.mapVersionObject(u"v2"));
    EXPECT_TRUE(ref.mapContext(dtpContextID(u"ctx-de")));
    EXPECT_EQ(ref.toString(dtpXMLElement::kSingleTag), u"<VORNREF A=\"name\" C=\"ctx-de\" VO=\"v2\" />");
}

TEST(dtpVersionedRef, VersionContextStandsInForAnEmptyContext) {
    docmodel_test::FakeVersions versions;
    versions.details[u"v1"].versionID = u"v1";
    const dtpTextRef ref = textRef(u"<VORNREF A=\"name\" VC=\"ctx-fr\" VO=\"v1\"/>");
    // getContextID falls back to VC when C is missing, while getDataContextID shows that the tag
    // has no context of its own. The place data must follow the latter, or the fallback would be
    // handed on as the reference's own context.
    EXPECT_EQ(ref.getContextID().id, u"ctx-fr");
    EXPECT_TRUE(ref.getDataContextID().isEmpty());
    EXPECT_TRUE(ref.isValid());
    dtpPlaceData data;
    ref.getPlaceData(data);
    EXPECT_TRUE(data.contextID.isEmpty());
    EXPECT_EQ(data.versionDetail.versionID, u"v1");
}

TEST(dtpVersionedRef, BuiltWithoutContextOrVersionIsNotValid) {
    dtpPlaceData data;
    data.addAttribPlace(dtpVORNObjectRef(u"P-100", u"Product"), dtpAttribID(u"name"), 1);
    const dtpTextRef ref(data, nullptr);
    for (const char16_t* code : {u"C", u"VO", u"VC", u"W"}) EXPECT_FALSE(ref.hasAttribute(code));
    // Built as the base type, because the check concerns the versioned part alone: with no context
    // and no version to resolve the object in, it is not valid.
    const dtpVersionedRef versioned(data, nullptr);
    EXPECT_FALSE(versioned.isValid());
}

// The item's own context goes to C, the mount context to VC and the mount version to VO. The
// workspace is never set on the item data here, so no W may be written.
TEST(dtpVersionedRef, PageItemDataInTheMainWorkspaceLeavesWorkspaceAbsent) {
    dtpVORNPageItemDataHolder itemData;
    itemData.mountVersion = u"v1";
    itemData.context = dtpContextID(u"ctx-en");
    itemData.mountContext = dtpContextID(u"ctx-de");
    const dtpVersionedRef ref(itemData);
    EXPECT_EQ(ref.getAttribute(u"C"), u"ctx-en");
    EXPECT_EQ(ref.getAttribute(u"VC"), u"ctx-de");
    EXPECT_EQ(ref.getAttribute(u"VO"), u"v1");
    EXPECT_FALSE(ref.hasAttribute(u"W"));
    EXPECT_TRUE(ref.isValid());
}

// Leading and doubled separators give empty pieces, but a trailing one adds none, and an empty
// value gives no pieces at all. RS is decoded before the split, so a stored backslash and n
// matches a carriage return in the value.
TEST(dtpTextRef, SplitValueAtTheSeparator) {
    struct Case {
        std::u16string separator;
        std::u16string value;
        std::vector<std::u16string> pieces;
    } cases[] = {
        {u";", u"a;b", {u"a", u"b"}},
        {u";", u"a;;b", {u"a", u"", u"b"}},
        {u";", u"a;", {u"a"}},
        {u";", u";a", {u"", u"a"}},
        {u";", u"", {}},
        // Stored escaped: one value per paragraph.
        {u"\\n", u"M8\rsteel", {u"M8", u"steel"}},
        // No separator and no "multisep" entry (not connected): one piece.
        {u"", u"a;b", {u"a;b"}},
    };
    for (const Case& c : cases) {
        dtpTextRef ref(nullptr);
        ref.setAttribute(u"RS", c.separator);
        EXPECT_EQ(ref.splitValue(c.value), c.pieces) << std::string(c.value.begin(), c.value.end());
    }
}

// The rewrite happens while the reference is built: the const object already shows A as "Price"
// with the item in TP. An ordinary attribute gets no TP.
TEST(dtpTextRef, OlderPriceSpellingsBecomePriceWithATermItem) {
    const dtpTextRef ref = textRef(u"<VORNREF A=\"zorva.pseudoPriceCurrency\" O=\"P-100\" OT=\"Product\"/>");
    EXPECT_EQ(ref.getAttribute(u"A"), u"Price");
    EXPECT_EQ(ref.getAttribute(u"TP"), u"4");
    EXPECT_EQ(textRef(u"<VORNREF A=\"zorva.pseudoPriceValue\"/>").getAttribute(u"TP"), u"1");
    EXPECT_EQ(textRef(u"<VORNREF A=\"name\"/>").getAttribute(u"TP"), u"");
}

// Three things each rule out a real attribute: deleted text in DELT, a PN attribute, or one of the
// pseudo names in A.
TEST(dtpTextRef, RealAttributes) {
    EXPECT_TRUE(textRef(u"<VORNREF A=\"name\"/>").isRealAttribute());
    EXPECT_FALSE(textRef(u"<VORNREF A=\"name\" DELT=\"x\"/>").isRealAttribute());
    EXPECT_FALSE(textRef(u"<VORNREF A=\"name\" PN=\"2\"/>").isRealAttribute());
    EXPECT_FALSE(textRef(u"<VORNREF A=\"zorva.pseudoKeyletter\"/>").isRealAttribute());
    EXPECT_FALSE(textRef(u"<VORNREF A=\"zorva.pseudoObjectID\"/>").isRealAttribute());
}

TEST(dtpTextRef, DigestPrefixAndPlacedValue) {
    // The prefix is the MD5 digest as 32 hex digits, directly followed by the text. It is taken
    // over the three bytes of "abc", not over its 16-bit code units. For an empty text the digest
    // is all there is.
    EXPECT_EQ(dtpTextRef::withDigestPrefix(u"abc"), u"900150983cd24fb0d6963f7d28e17f72abc");
    EXPECT_EQ(dtpTextRef::withDigestPrefix(u""), u"d41d8cd98f00b204e9800998ecf8427e");
    dtpTextRef exportRef = textRef(u"<VORNREF A=\"zorva.pseudoExportData\"/>");
    // For the export data setPlacedValue stores the value with its digest in front, so
    // getPlacedValue returns more than was set. Other attributes come back unchanged.
    exportRef.setPlacedValue(u"abc");
    EXPECT_EQ(exportRef.getPlacedValue(), u"900150983cd24fb0d6963f7d28e17f72abc");
    dtpTextRef nameRef = textRef(u"<VORNREF A=\"name\"/>");
    nameRef.setPlacedValue(u"abc");
    EXPECT_EQ(nameRef.getPlacedValue(), u"abc");
}

TEST(dtpTextRef, ServerValueInPlacedForm) {
    // The fake is not passed to anything; it answers getDBValue just by existing, so it has to
    // stay alive for the whole test. Values are keyed by object and attribute, as in
    // "P-100/features", and exports by object alone.
    FakeObjectRetrieval retrieval;
    dtpAttributeValue features;
    features.values = {u"zinc plated", u"metric", u"DIN 933"};
    retrieval.values[u"P-100/features"] = features;
    retrieval.exports[u"P-100"] = u"abc";
    const dtpVORNObjectRef object(u"P-100", u"Product");
    const auto value = [&](const std::u16string& attribute, const std::u16string& defaultText) {
        return dtpTextRef::getDBValue(dtpContextID(u"ctx-en"), dtpWorkspaceID(u"ws-main"), object,
                                      dtpAttribID(attribute), u"", u"\r", defaultText, u"");
    };
    EXPECT_EQ(value(u"features", u"").value, u"zinc plated\rmetric\rDIN 933");
    EXPECT_EQ(value(u"note", u"n/a").value, u"n/a");
    EXPECT_EQ(value(u"zorva.pseudoExportData", u"").value, u"900150983cd24fb0d6963f7d28e17f72abc");
    // An empty object reference gives an empty value, even though an attribute is named.
    EXPECT_EQ(dtpTextRef::getDBValue(dtpContextID(), dtpWorkspaceID(), dtpVORNObjectRef(), dtpAttribID(u"name"), u"",
                                     u"", u"", u"").value,
              u"");

    // A server that cannot be asked has no value to offer: a failure, never the default text.
    retrieval.failing = true;
    EXPECT_TRUE(value(u"features", u"n/a").failed);
    EXPECT_TRUE(value(u"zorva.pseudoExportData", u"").failed);
}
