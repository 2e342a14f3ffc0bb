// The other reference kinds' data: tag texts, place data both ways, object and attribute
// access, validity, and the repeat area's line styles.

#include "dtpAttributeGroupAttributeRef.h"
#include "dtpAttributeGroupRef.h"
#include "dtpCondRef.h"
#include "dtpPlaceData.h"
#include "dtpRepeatObjectRef.h"
#include "dtpRepeatRef.h"
#include "dtpTableRef.h"

#include <gtest/gtest.h>

namespace {

// Checks the tag text, place data, object and attribute access, and validity of the condition,
// attribute group, attribute block, repeat and table references, without any story around them.
// References are built here either from a dtpPlaceData or from a parsed element, and in both cases
// their values end up as short attribute codes such as O, OT or AG that setters, getters and
// validity work on. The last test covers how a repeat area picks a line style from the block's
// position. A parent is handed over as a plain pointer, so it is declared before its child and
// outlives it.
const dtpVORNObjectRef kProduct(u"P-100", u"Product");

// Makes place data with a single item for kProduct. The separator is the two characters backslash
// and n, the stored form, not a line break, so the expected tags show RS with a backslash.
dtpPlaceData placing(const std::u16string& attribute, int32_t textType) {
    dtpPlaceData data;
    data.addAttribPlace(kProduct, dtpAttribID(attribute), textType);
    data.repeatSeparator = u"\\n";
    return data;
}

dtpXMLElement element(const std::u16string& xml) {
    dtpXMLElement e;
    e.fromString(xml);
    return e;
}

}  // namespace

// The comparisons are exact, so they also pin the attribute order: sorted by code, as in ELS, L1S,
// NF, O, OLS, OT, RS for the repeat area.
TEST(dtpRefKinds, TagTexts) {
    dtpPlaceData conditional;
    conditional.conditionRA = true;
    const dtpCondRef cond(conditional);
    EXPECT_EQ(cond.getTagText(), u"<VORNCOND RA=\"1\" >");
    EXPECT_EQ(cond.getEndTag(), u"</VORNCOND>");
    EXPECT_EQ(cond.getEndTag().size(), 11u);
    // Not found in tag form: the tags go around the content in deleted text.
    EXPECT_EQ(cond.getOpenTagText(), cond.getTagText());
    EXPECT_EQ(cond.getCloseTagText(), cond.getEndTag());

    // The group's tag text already includes its end tag, whereas the block and the repeat area
    // return the opening tag alone. The text type 7 is not written into the tag.
    const dtpAttributeGroupRef group(placing(u"G-tech", 7), nullptr);
    EXPECT_EQ(group.getTagText(), u"<VORNGROUP AG=\"G-tech\" O=\"P-100\" OT=\"Product\" RS=\"\\n\" ></VORNGROUP>");
    const dtpAttributeGroupAttributeRef block(kProduct, dtpAttribID(u"length"), nullptr);
    EXPECT_EQ(block.getTagText(), u"<VORNAGOBJ A=\"length\" O=\"P-100\" OT=\"Product\" >");

    dtpPlaceData repeating;
    repeating.repeatSeparator = u"\\n";
    // The position in the list decides the code: slot 0 becomes L1S, 1 ELS, 2 OLS and 5 NF. The
    // empty slots 3 and 4 produce no attribute at all.
    repeating.repeatSeparators = {u"First", u"Even", u"Odd", u"", u"", u"nf-products"};
    dtpRepeatRef repeat(repeating, nullptr);
    repeat.setObjectRef(dtpVORNObjectRef(u"PG-nuts", u"productgroup"));
    EXPECT_EQ(repeat.getTagText(), u"<VORNREPEAT ELS=\"Even\" L1S=\"First\" NF=\"nf-products\" O=\"PG-nuts\" "
                                   u"OLS=\"Odd\" OT=\"productgroup\" RS=\"\\n\" >");
    EXPECT_EQ(repeat.getEndTag(), u"</VORNREPEAT>");
    const dtpRepeatObjectRef object(dtpVORNObjectRef(u"P-300", u"Product"), &repeat);
    EXPECT_EQ(object.getTagText(), u"<VORNOBJ O=\"P-300\" OT=\"Product\" >");
    EXPECT_EQ(object.getParentRef(), &repeat);

    // For a table the item's attribute ID is written as TT, and the separator that placing() sets
    // does not show up in the tag.
    const dtpTableRef table(placing(u"specs", 3), nullptr);
    EXPECT_EQ(table.getTagText(), u"<VORNTABLE O=\"P-100\" OT=\"Product\" TT=\"specs\" />");
}

TEST(dtpRefKinds, PlaceDataComesBack) {
    dtpPlaceData conditional;
    conditional.conditionRA = true;
    conditional.deleteAfter = 2;
    // One target is filled by four references in turn. The item count is still 1 after the group
    // and then the table, so getPlaceData must replace the items of an earlier call, not append to
    // them.
    dtpPlaceData data;
    dtpCondRef(conditional).getPlaceData(data);
    EXPECT_TRUE(data.conditionRA);
    EXPECT_EQ(data.structureRefKind, 1);
    EXPECT_EQ(data.deleteAfter, 2);

    dtpAttributeGroupRef(placing(u"G-tech", 7), nullptr).getPlaceData(data);
    ASSERT_EQ(data.placeItems.size(), 1u);
    EXPECT_EQ(data.placeItems[0].attribID.id, u"G-tech");
    EXPECT_EQ(data.placeItems[0].textType, 7);
    EXPECT_EQ(data.repeatSeparator, u"\\n");

    dtpTableRef(placing(u"specs", 3), nullptr).getPlaceData(data);
    ASSERT_EQ(data.placeItems.size(), 1u);
    EXPECT_EQ(data.placeItems[0].attribID.id, u"specs");
    EXPECT_EQ(data.placeItems[0].objectRef, kProduct);
    EXPECT_EQ(data.placeItems[0].textType, 3);

    dtpPlaceData repeating;
    // Slot 0 is left empty on purpose of the comparison: the list must come back with its gaps, or
    // the later styles would move to other positions.
    repeating.repeatSeparators = {u"", u"Even", u"Odd", u"LastEven", u"LastOdd", u"nf-products"};
    dtpRepeatRef(repeating, nullptr).getPlaceData(data);
    EXPECT_EQ(data.structureRefKind, 0);
    EXPECT_EQ(data.repeatSeparators, repeating.repeatSeparators);
}

TEST(dtpRefKinds, ObjectsAttributesAndValidity) {
    // Without AG the group names no attribute and is not valid; adding AG further down is enough
    // to make it valid. setObjectRef returns true only for a real change, so an empty reference
    // and the product already set both give false.
    dtpAttributeGroupRef group(element(u"<VORNGROUP O=\"P-100\" OT=\"Product\"/>"), nullptr);
    EXPECT_FALSE(group.isValid());
    EXPECT_FALSE(group.setObjectRef(dtpVORNObjectRef()));
    EXPECT_FALSE(group.setObjectRef(kProduct));
    EXPECT_TRUE(group.setObjectRef(dtpVORNObjectRef(u"P-200", u"Product")));
    group.setAttribute(u"AG", u"G-tech");
    EXPECT_TRUE(group.isValid());
    EXPECT_EQ(group.getAttribID().id, u"G-tech");

    const dtpTableRef table(element(u"<VORNTABLE O=\"P-100\" OT=\"Product\" TT=\"specs\" ER=\"1\"/>"), nullptr);
    EXPECT_TRUE(table.isFromElement());
    EXPECT_TRUE(table.isValid());
    EXPECT_TRUE(table.hasEmptyLastRow());
    EXPECT_EQ(table.getObjectRef(), kProduct);

    dtpAttributeGroupAttributeRef block(element(u"<VORNAGOBJ A=\"length\" O=\"P-100\" OT=\"Product\">x</VORNAGOBJ>"),
                                        &group);
    EXPECT_EQ(block.getAttribID().id, u"length");
    // An empty ID is refused, while a new one is written through to the A attribute.
    EXPECT_FALSE(block.setAttribID(dtpAttribID()));
    EXPECT_TRUE(block.setAttribID(dtpAttribID(u"weight")));
    EXPECT_EQ(block.getAttribute(u"A"), u"weight");
}

// Even and odd count from one: index 1 is the second block and takes ELS. With five blocks the
// last is the fifth, so LLOS applies; with four it is LLES. For a single block L1S goes before
// LLOS, and LLOS before OLS.
TEST(dtpRepeatRef, LineStyleOfEachBlock) {
    struct Case {
        std::vector<std::pair<const char16_t*, const char16_t*>> styles;
        size_t blocks;
        std::vector<std::u16string> expected;
    } cases[] = {
        {{{u"L1S", u"F"}, {u"ELS", u"E"}, {u"OLS", u"O"}, {u"LLOS", u"LO"}, {u"LLES", u"LE"}},
         5,
         {u"F", u"E", u"O", u"E", u"LO"}},
        {{{u"L1S", u"F"}, {u"ELS", u"E"}, {u"OLS", u"O"}, {u"LLOS", u"LO"}, {u"LLES", u"LE"}},
         4,
         {u"F", u"E", u"O", u"LE"}},
        {{{u"L1S", u"F"}, {u"LLOS", u"LO"}, {u"OLS", u"O"}}, 1, {u"F"}},
        {{{u"LLOS", u"LO"}, {u"OLS", u"O"}}, 1, {u"LO"}},
        {{{u"OLS", u"O"}}, 1, {u"O"}},
        // No style named: the blocks keep the template's paragraph style.
        {{}, 3, {u"", u"", u""}},
    };
    for (const Case& c : cases) {
        dtpRepeatRef repeat(dtpPlaceData(), nullptr);
        for (const auto& [code, style] : c.styles) repeat.setAttribute(code, style);
        // The second argument is the index of the last block, not the count. Every case has at
        // least one block, so the unsigned subtraction cannot wrap.
        for (size_t n = 0; n < c.blocks; ++n) EXPECT_EQ(repeat.chooseLineStyle(n, c.blocks - 1), c.expected[n]) << n;
    }
}
