// Tests of the line style map in its current and older text forms.
#include "dtpLineStyleMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Parses line style maps from literal XML text and checks the fields, lookups and text that come
// out. fromString accepts two forms: a tree whose IN element encloses the ST elements, and an
// older flat sequence of one IN followed by ST elements; toString writes back the form that was
// read. Values of a style are reached by number, and the setter test at the end shows which
// attribute each number stands for.
const std::u16string kCurrent =
    u"<IN AI=\"1.5\" LI=\"2\" VER=\"1\" >"
    u"<ST COL=\"Black\" LI=\"4\" NA=\"thin\" WT=\"0.5\" />"
    u"<ST Ct=\"50\" Gc=\"Paper\" Gt=\"20\" LT=\"7\" NA=\"dash\" WT=\"1\" X=\"kept\" />"
    u"<ST NA=\"Thin\" RI=\"3\" />"
    u"</IN>";

// There is no VER and the styles follow IN instead of sitting inside it; such a text is read as
// version 0.
const std::u16string kLegacy = u"<IN BI=\"1\" LI=\"2\" /><ST NA=\"a\" WT=\"1\" /><ST BI=\"5\" NA=\"b\" />";

}  // namespace

TEST(dtpLineStyleMap, EmptyTextIsAnEmptyOlderFormMap) {
    dtpLineStyleMap map;
    map.fromString(u"");
    EXPECT_TRUE(map.styles.empty());
    EXPECT_EQ(map.version, 0);
    EXPECT_EQ(map.leftInset + map.rightInset + map.topInset + map.bottomInset, 0.0);
    EXPECT_EQ(map, dtpLineStyleMap());  // the form flag is not compared
}

TEST(dtpLineStyleMap, CurrentFormRoundTripsAsATree) {
    dtpLineStyleMap map;
    map.fromString(kCurrent);
    ASSERT_EQ(map.styles.size(), 3u);
    EXPECT_EQ(map.version, 1);
    EXPECT_EQ(map.leftInset, 2.0);
    EXPECT_EQ(map.topInset, 1.5);
    // Reading keeps the order of the text: "thin" stays first although "Thin" sorts before it.
    EXPECT_EQ(map.styles.front().getText(0), u"thin");
    EXPECT_EQ(map.styles.back().getText(0), u"Thin");
    EXPECT_EQ(map.toString(), kCurrent);

    dtpLineStyleMap copy;
    copy = map;
    EXPECT_EQ(copy, map);
    // Changing the copy must leave the original alone; if they shared their styles, the two maps
    // would still be equal.
    copy.styles.back().setAttribute(u"RI", u"4");
    EXPECT_FALSE(copy == map);
}

TEST(dtpLineStyleMap, OlderFormGetsStrokeDefaultsAndIsWrittenBackWithoutThem) {
    dtpLineStyleMap map;
    map.fromString(kLegacy);
    ASSERT_EQ(map.styles.size(), 2u);
    EXPECT_EQ(map.version, 0);
    EXPECT_EQ(map.leftInset, 2.0);
    EXPECT_EQ(map.bottomInset, 1.0);
    // Neither style in kLegacy has a Ct, number 5, yet 100 is read. toString must leave such
    // filled-in values out, or the comparison with kLegacy fails.
    for (const dtpLineStyleMap::LineStyle& style : map.styles) {
        EXPECT_EQ(style.getValue(5), 100.0);
        EXPECT_EQ(style.getIntValue(false), 23081u);
        EXPECT_EQ(style.getIntValue(true), 0u);
    }
    EXPECT_EQ(map.toString(), kLegacy);

    // An occurrence without a closing "/>" is skipped.
    map.fromString(u"<IN /><ST NA=\"a\" /><ST NA=\"b\">");
    EXPECT_EQ(map.styles.size(), 1u);
}

TEST(dtpLineStyleMap, StyleAccessorsAndNonStyleChildren) {
    dtpLineStyleMap map;
    map.fromString(u"<IN VER=\"1\" ><XX NA=\"x\" /><ST Gc=\"Paper\" Gt=\"abc\" NA=\"s\" WT=\"0.25\" /></IN>");
    // The XX child still takes a place in the list, but as an ST without attributes, so its name
    // "x" is lost.
    ASSERT_EQ(map.styles.size(), 2u);
    EXPECT_TRUE(map.styles.front().attributes.empty());
    EXPECT_EQ(map.styles.front().name, u"ST");
    const dtpLineStyleMap::LineStyle& style = map.styles.back();
    EXPECT_EQ(style.getText(2), u"Paper");
    EXPECT_EQ(style.getText(1), u"");
    EXPECT_EQ(style.getText(9), u"");
    EXPECT_EQ(style.getValue(0), 0.25);
    EXPECT_EQ(style.getValue(6), 0.0);  // not a number
    EXPECT_EQ(style.getValue(7), 0.0);
}

TEST(dtpLineStyleMap, FindIsExactAndFirstWins) {
    dtpLineStyleMap map;
    map.fromString(u"<IN VER=\"1\" ><ST NA=\"a\" WT=\"1\" /><ST NA=\"A\" /><ST NA=\"a\" WT=\"2\" /></IN>");
    auto found = map.find(u"a");
    ASSERT_NE(found, map.styles.end());
    // Two styles are named "a"; a WT of 1 instead of 2 proves that the first was found.
    EXPECT_EQ(found->getValue(0), 1.0);
    EXPECT_EQ(map.find(u"A"), std::next(map.styles.begin()));
    EXPECT_EQ(map.find(u"b"), map.styles.end());
}

TEST(dtpLineStyleMap, CellInsetLookup) {
    dtpLineStyleMap map;
    map.fromString(kCurrent);
    struct Case {
        const char16_t* style;
        int kind;
        double expected;
    };
    const Case cases[] = {
        {u"thin", 1, 4.0},  // the style's left inset
        {u"thin", 2, 9.0},  // no right inset: the default stays
        {u"Thin", 2, 3.0},
        {u"none", 1, 9.0},
        {u"", 1, 9.0},
        {u"thin", 5, 9.0},
    };
    for (const Case& c : cases) {
        // No inset in kCurrent is 9, so a result of 9 shows that the caller's value was left
        // untouched.
        double inset = 9.0;
        map.applyCellInset(c.style, c.kind, inset);
        EXPECT_EQ(inset, c.expected);
    }
}

// A style added by name goes before the first whose name sorts after it (by code unit, so "Thin"
// before "dash"), and what is set on it is written as the map's attributes.
TEST(dtpLineStyleMap, AddedStylesStaySortedAndTheirSettersWriteTheAttributes) {
    dtpLineStyleMap map;
    // The second "dash" goes behind the first, because a new style is put before the first name
    // that sorts after it, not before an equal one.
    for (const char16_t* name : {u"thin", u"dash", u"Thin", u"wide", u"dash"}) map.addStyle(name);
    std::vector<std::u16string> names;
    for (const dtpLineStyleMap::LineStyle& style : map.styles) names.push_back(style.getText(0));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Thin", u"dash", u"dash", u"thin", u"wide"}));

    dtpLineStyleMap::LineStyle& style = *map.find(u"wide");
    style.setText(1, u"Black");
    style.setText(2, u"Paper");
    style.setText(3, u"ignored");
    // Each value carries its own number, so the expected text reveals the assignment: AI="3.5" was
    // set through 3 and Gt="6.5" through 6.
    for (int32_t kind = 0; kind < 7; ++kind) style.setValue(kind, kind + 0.5);
    // Just past the last valid number, so nothing may be written; 99 must not turn up in the text.
    style.setValue(7, 99);
    style.setIntValue(23081);
    EXPECT_EQ(style.toString(dtpXMLElement::kSingleTag),
              u"<ST AI=\"3.5\" BI=\"4.5\" COL=\"Black\" Ct=\"5.5\" Gc=\"Paper\" Gt=\"6.5\" LI=\"1.5\" LT=\"23081\" "
              u"NA=\"wide\" RI=\"2.5\" WT=\"0.5\" />");
}
