// Tests of the page item data record: round trips, split modes and older forms.
#include "dtpAttribIDSample.h"
#include "dtpLogTestSupport.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Holder = dtpVORNPageItemDataHolder;

// The root attributes of a VORNPAGEDATA text.
dtpXMLElement rootOf(const std::u16string& text) {
    dtpXMLElement element;
    // Reading the start tag alone is enough for checks on single attributes and leaves the VERS
    // and CELLREF children aside.
    element.startTagFromString(text);
    return element;
}

Holder::CellRef cellRef(int32_t type, const std::u16string& object) {
    Holder::CellRef cell;
    cell.refType = type;
    cell.object = dtpVORNObjectRef(object, u"Product");
    cell.attribute = dtpAttribID(u"cellAttr");
    cell.attribute.termItem = 1;
    // A cell origin's composite parts are those of its attribute identifier.
    cell.compositeType = cell.attribute.compositeAttributeType = u"cellCat";
    cell.compositeObject = cell.attribute.compositeAttributeObject = u"cellCao";
    return cell;
}

// Gives the stored fields distinct values, so that one lost in writing or reading breaks the round
// trip. Positions of cell origins keep their defaults, because they are compared by == but not
// stored.
Holder fullRecord() {
    Holder h;
    h.versions = {u"v2", u"v1"};
    h.object = dtpVORNObjectRef(u"obj", u"Product");
    h.attribute = fullAttribID();
    h.referenceObject = dtpVORNObjectRef(u"ro", u"Asset");
    h.referenceValue = u"rv";
    h.parentObject = dtpVORNObjectRef(u"po", u"Product");
    h.deleteNoContent = true;
    h.fitHeightToContent = true;
    h.tileAcross = true;
    h.maxDistance = 12.5;
    h.gap = 3;
    h.sid = -4;
    h.groupAlign = 2;
    h.frameType = 9;
    h.frameTypeNumber = 7;
    h.sr = 3;
    h.nid = u"nid \"quoted\" <x>";
    h.frameID = u"frame-1";
    h.assetAlignment = 1;
    h.alignMountBottom = true;
    h.rightToLeft = true;
    h.context = dtpContextID(u"ctx");
    h.mountContext = dtpContextID(u"mctx");
    h.workspace = dtpWorkspaceID(u"ws");
    // Differs from the plain workspace so that tests can tell which one is in effect: the override
    // wins, and getWorkspaceID answers ows.
    h.overrideWorkspace = dtpWorkspaceID(u"ows");
    h.cellRefs = {cellRef(1, u"c1"), cellRef(5, u"c2")};
    h.mountVersion = u"v1";
    h.setInlineFlag(1);
    h.setCanSplit(1);
    // The split modes depend on each other and therefore go through setters. Setting the frame
    // mode to 2 already lifts an unset object mode to 2, so the next call confirms that value.
    h.setCanSplitFrame(2);
    h.setCanSplitObject(2);
    h.setAssetSizeOption(9, 250.0);
    return h;
}

TEST(dtpVORNPageItemDataHolder, DefaultText) {
    EXPECT_EQ(Holder().toString(), u"<VORNPAGEDATA AS=\"100\" ASO=\"4\" />");
    // Reading does not restore the constructor's defaults.
    const Holder read(u"<VORNPAGEDATA />");
    // A record built from text does not start like a new one: its option is 0 instead of 4, and
    // neither option nor size is written again.
    EXPECT_EQ(read.getAssetSizeOption(), 0);
    EXPECT_EQ(read.toString(), u"<VORNPAGEDATA />");
    EXPECT_FALSE(read == Holder());
}

TEST(dtpVORNPageItemDataHolder, RoundTripWithSplitAndCellOrigins) {
    const Holder original = fullRecord();
    const std::u16string text = original.toString();
    const Holder read(text);
    // Cell positions and assets are runtime only; the record above has none.
    EXPECT_TRUE(read == original) << std::string(text.begin(), text.end());
    EXPECT_EQ(read.toString(), text);

    const dtpXMLElement root = rootOf(text);
    EXPECT_EQ(root.getAttribute(u"SR"), u"3") << "SR is the item role";
    EXPECT_EQ(root.getAttribute(u"DS"), u"refType") << "the source reference is written as DS";
    EXPECT_EQ(root.getAttribute(u"CS"), u"1");
    EXPECT_EQ(root.getAttribute(u"CSF"), u"2");
    EXPECT_EQ(root.getAttribute(u"CSBO"), u"2");
    EXPECT_EQ(root.getAttribute(u"SID"), u"-4");
    EXPECT_EQ(read.getCanSplit(), 1);

    // Versions in set order, then the cell origins in list order, with nothing in between.
    EXPECT_EQ(text.substr(text.find(u"<VERS")),
              u"<VERS O=\"v1\" /><VERS O=\"v2\" />"
              u"<CELLREF A=\"cellAttr\" CAO=\"cellCao\" CAT=\"cellCat\" O=\"c1\" OT=\"Product\" RT=\"1\" TP=\"1\" />"
              u"<CELLREF A=\"cellAttr\" CAO=\"cellCao\" CAT=\"cellCat\" O=\"c2\" OT=\"Product\" RT=\"5\" TP=\"1\" />"
              u"</VORNPAGEDATA>");
    // Ends the test here if an origin was lost, since index 1 below would otherwise reach past the
    // list.
    ASSERT_EQ(read.cellRefs.size(), 2u);
    EXPECT_EQ(read.cellRefs[1].refType, 5);
    EXPECT_EQ(read.cellRefs[1].attribute.termItem, 1);
    EXPECT_EQ(read.cellRefs[1].attribute.compositeAttributeType, u"cellCat");
}

// A cell origin holds its composite type twice, in its own field and in its attribute, but the
// text has a single CAT. The cell's own field is what gets written, so fromAttribute is lost and
// both fields read back the same.
TEST(dtpVORNPageItemDataHolder, CellOriginsOwnCompositeTextsWin) {
    Holder h;
    Holder::CellRef cell = cellRef(2, u"c");
    cell.attribute.compositeAttributeType = u"fromAttribute";
    cell.compositeType = u"";
    h.cellRefs = {cell};
    const Holder read(h.toString());
    ASSERT_EQ(read.cellRefs.size(), 1u);
    EXPECT_TRUE(read.cellRefs[0].compositeType.empty());
    EXPECT_TRUE(read.cellRefs[0].attribute.compositeAttributeType.empty());
}

// The short attribute codes alone (A, Nth, TFM, DS, NF) would drop the attribute reference,
// its target, the term item, the value mode and the composite parts at every save.
TEST(dtpVORNPageItemDataHolder, KeepsEveryPartOfTheAttributeIdentifier) {
    Holder h;
    h.attribute = fullAttribID();
    const std::u16string text = h.toString();
    EXPECT_EQ(text,
              u"<VORNPAGEDATA A=\"attr\" AR=\"ref\" AS=\"100\" ASO=\"4\" CAO=\"cao\" CAT=\"cat\" DS=\"refType\" "
              u"NF=\"filter\" Nth=\"2\" TFM=\"tf\" TO=\"target\" TOT=\"Product\" TP=\"3\" VM=\"1\" />");
    EXPECT_EQ(Holder(text).attribute.compareTo(fullAttribID()), 0);
}

TEST(dtpVORNPageItemDataHolder, RecordsWithTheShortCodesReadAndWriteAsBefore) {
    const std::u16string stored =
        u"<VORNPAGEDATA A=\"attr\" AS=\"100\" ASO=\"4\" C=\"ctx\" DS=\"zorva.pseudoChildrenAttribID\" "
        u"NF=\"Limit to Section Object Types\" Nth=\"2\" O=\"1\" OT=\"Product\" SR=\"4\" TFM=\"tf\" W=\"ws\" />";
    const Holder read(stored);
    dtpAttribID expected(u"attr", 2, dtpTransformation::ID(u"tf"));
    // The reader already turns the old filter name into the new one, so code working on records in
    // memory meets the new name.
    expected.setSourceRefID(u"zorva.pseudoChildrenAttribID", u"Sections Only - Sort by Section Name");
    EXPECT_EQ(read.attribute.compareTo(expected), 0);
    EXPECT_EQ(read.sr, 4);
    // Only the renamed node filter changes the text.
    std::u16string rewritten = stored;
    // 29 is the length of the old filter name and has to follow if that text changes.
    rewritten.replace(rewritten.find(u"Limit to Section Object Types"), 29, u"Sections Only - Sort by Section Name");
    EXPECT_EQ(read.toString(), rewritten);
}

// The results show the frame mode being applied before the object mode. With CSF 1 and no CSBO,
// the frame mode becomes 1 first, and then the missing CSBO counts as 0 and resets it to 0.
TEST(dtpVORNPageItemDataHolder, SplitModesReadThroughTheSetters) {
    struct Case {
        const char16_t* text;
        int32_t cs, csf, csbo;
    };
    // An object mode of 2 raises a frame mode of 1 to 2 but leaves 0 alone, which is why the last
    // case keeps CSF at 0. Modes outside the range, here 7 and -1, become 0.
    const std::vector<Case> cases = {
        {u"<VORNPAGEDATA CSF=\"1\" />", 0, 0, 0},
        {u"<VORNPAGEDATA CSF=\"1\" CSBO=\"1\" />", 0, 1, 1},
        {u"<VORNPAGEDATA CSF=\"1\" CSBO=\"2\" />", 0, 2, 2},
        {u"<VORNPAGEDATA CSF=\"2\" CSBO=\"1\" />", 0, 2, 1},
        {u"<VORNPAGEDATA CS=\"7\" CSBO=\"-1\" />", 0, 0, 0},
        {u"<VORNPAGEDATA CS=\"2\" CSBO=\"2\" />", 2, 0, 2},
    };
    for (const auto& c : cases) {
        // Looks at the written attributes and not the getters, because a getter may answer with CS
        // and hide what is stored in CSF or CSBO.
        const dtpXMLElement root = rootOf(Holder(c.text).toString());
        // The case texts are plain ASCII, so narrowing each unit to a char for the failure message
        // loses nothing.
        const std::string label(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(root.getIntAttribute(u"CS"), c.cs) << label;
        EXPECT_EQ(root.getIntAttribute(u"CSF"), c.csf) << label;
        EXPECT_EQ(root.getIntAttribute(u"CSBO"), c.csbo) << label;
    }
}

TEST(dtpVORNPageItemDataHolder, SplitSettersKeepTheirInvariants) {
    Holder h;
    h.attribute.setSourceRefID(u"refType", u"");  // so that the getters answer CSF and CSBO
    // The object mode is still 0 here and follows the frame mode to 2. Once it has a value of its
    // own, as in the next step, it is no longer changed.
    h.setCanSplitFrame(2);
    EXPECT_EQ(h.getCanSplitObject(), 2);
    h.setCanSplitObject(1);
    h.setCanSplitFrame(2);
    EXPECT_EQ(h.getCanSplitObject(), 1) << "a set CSBO stays";
    h.setCanSplitFrame(1);
    EXPECT_EQ(h.getCanSplitObject(), 1);
    // In this direction the object mode pulls the frame mode along: 2 raises the frame mode from 1
    // to 2, and the 0 below clears it.
    h.setCanSplitObject(2);
    EXPECT_EQ(h.getCanSplitFrame(), 2);
    h.setCanSplitObject(0);
    EXPECT_EQ(h.getCanSplitFrame(), 0);
    h.setCanSplitFrame(9);
    // Leaves open which mode a 9 ends up as, and asks only that the written text reads back to the
    // same text.
    EXPECT_EQ(h.toString(), Holder(h.toString()).toString());
    h.setCanSplit(3);
    EXPECT_EQ(h.getCanSplit(), 0);
}

TEST(dtpVORNPageItemDataHolder, SplitGettersFallBackToCanSplit) {
    Holder h;
    h.setCanSplit(1);
    // CSF 0: with a source reference CSF answers, without one CS.
    EXPECT_EQ(h.getCanSplitFrame(), 1);
    EXPECT_EQ(h.getCanSplitObject(), 0);
    h.attribute.setSourceRefID(u"refType", u"");
    // The source reference swaps the roles: the CS of 1 now answers for the object mode and no
    // longer for the frame mode, although no split field has changed.
    EXPECT_EQ(h.getCanSplitFrame(), 0);
    EXPECT_EQ(h.getCanSplitObject(), 1);

    EXPECT_FALSE(h.isKeepWithNext());
    // The flag is stored although it reads as false for now. It shows as soon as the split mode is
    // cleared, and setting CSBO to 2 hides it again.
    h.setKeepWithNext(true);
    EXPECT_FALSE(h.isKeepWithNext()) << "no keep-with-next while a split mode is set";
    h.setCanSplit(0);
    EXPECT_TRUE(h.isKeepWithNext());
    h.setCanSplitObject(2);
    EXPECT_FALSE(h.isKeepWithNext());
}

// The log's dynamic value "splitTextFrame" makes CS answer for both split kinds while neither
// CSF nor CSBO is set.
TEST_F(dtpLogTest, SplitTextFrameSwitchOfThePageItemRecord) {
    Holder withSource;
    withSource.setCanSplit(2);
    withSource.attribute.setSourceRefID(u"refType", u"");
    Holder plain;
    plain.setCanSplit(2);
    // Without the switch, each record gives 0 for the one split kind that CS does not cover:
    // frames with a source reference, objects without one.
    EXPECT_EQ(withSource.getCanSplitFrame(), 0);
    EXPECT_EQ(plain.getCanSplitObject(), 0);

    writeOptions("\t<dtpDynamicConfig name=\"splitTextFrame\" value=\"1\" />\n");
    dtpLog::getInstance().configure();
    // Both records were built before the log was configured, so the switch is looked up when a
    // getter runs and not stored at construction.
    EXPECT_TRUE(withSource.isSplitTextFrame());
    EXPECT_EQ(withSource.getCanSplitFrame(), 2);
    EXPECT_EQ(plain.getCanSplitObject(), 2);

    withSource.setCanSplitObject(1);
    EXPECT_FALSE(withSource.isSplitTextFrame()) << "a set split mode wins over the switch";
    EXPECT_EQ(withSource.getCanSplitObject(), 1);
}

TEST(dtpVORNPageItemDataHolder, AssetSizeOption) {
    struct Case {
        int32_t option;
        double value;
        double expected;
    };
    // Options 5 and 9 replace a value outside their range by 100: 4.9 is too small for option 5
    // and 500.5 too large for option 9. Option 2 answers 0 for 600 instead, and a NaN under option
    // 4 also ends as 0.
    const std::vector<Case> cases = {
        {5, 4.9, 100}, {5, 5, 5}, {9, 250, 250}, {9, 500.5, 100}, {2, 600, 0}, {2, 42, 42}, {4, NAN, 0},
    };
    for (const auto& c : cases) {
        Holder h;
        h.setAssetSizeOption(c.option, c.value);
        EXPECT_EQ(h.getAssetSizeOption(), c.option);
        EXPECT_EQ(h.getAssetSizeValue(), c.expected) << c.option << " " << c.value;
    }
    Holder h;
    h.setAssetSizeOption(2, 42);
    h.setAssetSizeOption(5);
    EXPECT_EQ(h.getAssetSizeValue(), 100) << "without a value only the option changes";
    h.setAssetSizeOption(2);
    EXPECT_EQ(h.getAssetSizeValue(), 42);

    // Reading applies the same checks as the setter: 3 is out of range for option 9 and becomes
    // 100, as does a missing size under option 5.
    EXPECT_EQ(Holder(u"<VORNPAGEDATA ASO=\"9\" AS=\"3\" />").getAssetSizeValue(), 100);
    EXPECT_EQ(Holder(u"<VORNPAGEDATA ASO=\"5\" />").getAssetSizeValue(), 100);
}

TEST(dtpVORNPageItemDataHolder, NumbersAndFlagsInText) {
    Holder h;
    // Has more digits than the text keeps: six significant ones remain, so 123.457 is written.
    h.maxDistance = 123.4567;
    h.tileAcross = true;
    const dtpXMLElement root = rootOf(h.toString());
    EXPECT_EQ(root.getAttribute(u"MAX"), u"123.457");
    EXPECT_EQ(root.getAttribute(u"MAA"), u"1");
    EXPECT_FALSE(root.hasAttribute(u"D")) << "false flags are left out";
}

TEST(dtpVORNPageItemDataHolder, VersionsAndMounts) {
    Holder h;
    h.versions = {u"only"};
    // Without a mount version, a single entry is unambiguous and is returned. Two entries give an
    // empty text instead of an arbitrary pick, and a mount version wins even when the set does not
    // contain it.
    EXPECT_EQ(h.getVersionID(), u"only");
    h.versions.insert(u"second");
    EXPECT_EQ(h.getVersionID(), u"");
    h.mountVersion = u"mounted";
    EXPECT_EQ(h.getVersionID(), u"mounted");

    Holder m;
    const dtpContextID mc(u"mc"), c(u"c");
    const dtpWorkspaceID w(u"w");
    // setMount reports whether anything changed and then reduces the set to the mounted version. A
    // repeated call with the same four values changes nothing, so the v0 added in between
    // survives.
    EXPECT_TRUE(m.setMount(u"v1", mc, w, c));
    EXPECT_EQ(m.versions, (std::set<std::u16string>{u"v1"}));
    m.versions.insert(u"v0");
    EXPECT_FALSE(m.setMount(u"v1", mc, w, c)) << "nothing changed, the set is kept";
    EXPECT_EQ(m.versions.size(), 2u);
    EXPECT_TRUE(m.setMount(u"v0", mc, w, c)) << "mount version changed";
    EXPECT_TRUE(m.setMount(u"v2", mc, w, c));
    EXPECT_EQ(m.versions, (std::set<std::u16string>{u"v2"}));

    // The mount version v2 has to go together with the set, or getVersionID below would still
    // return it.
    EXPECT_TRUE(m.clearVersions());
    EXPECT_FALSE(m.clearVersions());
    EXPECT_EQ(m.getVersionID(), u"");
}

TEST(dtpVORNPageItemDataHolder, VersionChildrenMustBeEmptyElements) {
    // A VERS with a separate end tag is not accepted, even though it carries an identifier and has
    // no content.
    EXPECT_TRUE(Holder(u"<VORNPAGEDATA ><VERS O=\"x\"></VERS></VORNPAGEDATA>").versions.empty());
    EXPECT_TRUE(Holder(u"<VORNPAGEDATA ><VERS /><OTHER O=\"y\" /></VORNPAGEDATA>").versions.empty());
    EXPECT_EQ(Holder(u"<VORNPAGEDATA ><VERS O=\"x\" /><VERS O=\"a\" /></VORNPAGEDATA>").versions,
              (std::set<std::u16string>{u"a", u"x"}));
}

TEST(dtpVORNPageItemDataHolder, MalformedOrEmptyTextGivesAnAllAbsentRecord) {
    // The texts range from no element at all and a blank before the root to tags that never close.
    // The last two are well formed: one repeats the root's name inside an attribute value, the
    // other has an end tag but no children.
    for (const std::u16string text : {u"", u"garbage", u" <VORNPAGEDATA />", u"<VORNPAGEDATA O=\"1\"",
                                      u"<VORNPAGEDATA ><VERS O=\"x\" /", u"<VORNPAGEDATA NID=\"VORNPAGEDATA\" />",
                                      u"<VORNPAGEDATA ></VORNPAGEDATA>"}) {
        // Starts from a filled record, so anything that fromString fails to reset shows up below.
        Holder h = fullRecord();
        h.fromString(text);
        EXPECT_EQ(h.getAssetSizeOption(), 0);
        EXPECT_TRUE(h.versions.empty());
        EXPECT_TRUE(h.cellRefs.empty());
        EXPECT_TRUE(h.object.isEmpty());
    }
}

TEST(dtpVORNPageItemDataHolder, IdentifierRules) {
    Holder h;
    // The identifier setters return true only when the value changes, which lets a caller skip
    // needless saving.
    EXPECT_TRUE(h.setContextID(dtpContextID(u"c")));
    EXPECT_FALSE(h.setContextID(dtpContextID(u"c")));
    EXPECT_TRUE(h.setMountContextID(dtpContextID(u"mc")));
    EXPECT_EQ(h.getContextID().id, u"c");
    // An empty context makes the getter fall back to the mount context set before.
    h.setContextID(dtpContextID());
    EXPECT_EQ(h.getContextID().id, u"mc");

    EXPECT_TRUE(h.setWorkspaceID(dtpWorkspaceID(u"w")));
    EXPECT_EQ(h.getWorkspaceID().id, u"w");
    EXPECT_TRUE(h.setOverrideWorkspaceID(dtpWorkspaceID(u"ow")));
    EXPECT_FALSE(h.setOverrideWorkspaceID(dtpWorkspaceID(u"ow")));
    EXPECT_EQ(h.getWorkspaceID().id, u"ow");
}

TEST(dtpVORNPageItemDataHolder, MainWorkspaceComesFromTheInstalledSource) {
    Holder h;
    EXPECT_TRUE(h.getWorkspaceID().isEmpty()) << "no source installed";
    // The source is shared by all records and asked at call time, so h sees it although it was
    // built earlier. It comes last in line, after the override and the record's own workspace.
    Holder::setMainWorkspaceSource([] { return dtpWorkspaceID(u"main"); });
    EXPECT_EQ(h.getWorkspaceID().id, u"main");
    h.setWorkspaceID(dtpWorkspaceID(u"w"));
    EXPECT_EQ(h.getWorkspaceID().id, u"w");

    Holder copy;
    copy.overrideWorkspace = dtpWorkspaceID(u"keep");
    // The other record's effective workspace goes into the plain field, and the target's override
    // is left alone. Here getWorkspaceID on the copy would therefore still answer keep.
    copy.copyIDsFrom(Holder());
    EXPECT_EQ(copy.workspace.id, u"main") << "the other's effective workspace";
    EXPECT_EQ(copy.overrideWorkspace.id, u"keep");
    // The source is static and outlives the test; left in place, it would give later records a
    // workspace they do not expect.
    Holder::setMainWorkspaceSource(nullptr);
    EXPECT_TRUE(Holder().getWorkspaceID().isEmpty());
}

TEST(dtpVORNPageItemDataHolder, CopyIDsFrom) {
    const Holder source = fullRecord();
    Holder target;
    target.copyIDsFrom(source);
    EXPECT_EQ(target.mountContext.id, u"mctx");
    EXPECT_EQ(target.context.id, u"ctx");
    // The source's override is flattened into the plain workspace: the target receives ows there,
    // not ws, and its own override stays empty.
    EXPECT_EQ(target.workspace.id, u"ows");
    EXPECT_TRUE(target.overrideWorkspace.isEmpty());
    EXPECT_EQ(target.versions, source.versions);
    EXPECT_EQ(target.mountVersion, u"v1");

    Holder self = fullRecord();
    // Copying onto itself must not clear the versions before they are read. It is still not
    // without effect, as the plain workspace changes from ws to ows.
    self.copyIDsFrom(self);
    EXPECT_EQ(self.workspace.id, u"ows");
    EXPECT_EQ(self.versions.size(), 2u);
}

TEST(dtpVORNPageItemDataHolder, EqualityAndValueSemantics) {
    const Holder a = fullRecord();
    Holder b = a;
    EXPECT_TRUE(b == a);
    b.cellRefs[1].attribute.valueMode = 2;
    EXPECT_FALSE(b == a) << "cell origins compare deeply";
    EXPECT_EQ(a.cellRefs[1].attribute.valueMode, 0) << "copies are deep";

    b = a;
    b.attribute.attributeRef.target.objectTypeID = u"Asset";
    EXPECT_FALSE(b == a) << "the whole attribute identifier";
    b = a;
    // Equality includes the position although the text leaves it out, so a record can differ from
    // the one read back from its own text.
    b.cellRefs[0].startPos = 4;
    EXPECT_FALSE(b == a);
    b = a;
    b.gap = NAN;
    Holder c = b;
    EXPECT_FALSE(c == b) << "NaN is never equal";

    b = a;
    // The cast keeps compilers from flagging a plain self-assignment. The assignment has to cope
    // with source and target being the same object.
    b = static_cast<const Holder&>(b);
    EXPECT_TRUE(b == a) << "self-assignment";
    Holder moved(std::move(b));
    EXPECT_TRUE(moved == a);
    // The containers are handed over and not copied, so the source is expected to hold no versions
    // or cell origins afterwards.
    EXPECT_TRUE(b.versions.empty());   // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(b.cellRefs.empty());   // NOLINT(bugprone-use-after-move)

    Holder inlineItem;
    // Any non-zero value counts as set: the 5 is reduced to a flag and written as 1.
    inlineItem.setInlineFlag(5);
    EXPECT_TRUE(inlineItem.getInlineFlag());
    EXPECT_EQ(rootOf(inlineItem.toString()).getAttribute(u"IL"), u"1");
}

}  // namespace
