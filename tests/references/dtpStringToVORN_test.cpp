// Conversion of tagged text into server markup: table entries, repair of the result, the choice
// among ambiguous readings (every reading up to the cap, one place at a time beyond), the
// distance, and the tagged-text string operations it uses.

#include "dtpStringToVORN.h"
#include "dbTestSupport.h"
#include "dtpDBInterface.h"
#include "dtpLogTestSupport.h"
#include "dtpTaggedTextUtils.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

dtpConvDetail entry(const std::u16string& name, const std::u16string& start, const std::u16string& stop,
                    bool wrap = true) {
    dtpConvDetail detail;
    detail.name = name;
    detail.convStart = start;
    detail.convStop = stop;
    detail.wrapInTags = wrap;
    return detail;
}

std::u16string converted(const std::vector<dtpConvDetail>& table, std::u16string text,
                         const std::u16string& comparison = u"") {
    dtpStringToVORN converter(table);
    EXPECT_TRUE(converter.convert(text, comparison));
    return text;
}

// The distance as its full table defines it: first row and column 0.
int32_t fullTableDistance(const std::u16string& a, const std::u16string& b) {
    std::vector<std::vector<int32_t>> cell(a.size() + 1, std::vector<int32_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            cell[i][j] = std::min({cell[i - 1][j] + 1, cell[i][j - 1] + 1, cell[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
    return cell[a.size()][b.size()];
}

const std::vector<dtpConvDetail> kStyles = {
    entry(u"b", u"<ct:Bold>", u"<ct:>"),
    entry(u"i", u"<ct:Italic>", u"<ct:>"),
    entry(u"bullet", u"<0x2022>", u""),
    entry(u"bell", u"<0x0007>", u""),
    entry(u"lt", u"\\<", u"", false),
};

// Two pair entries on one start text: every "<ct:Bold>" is an ambiguous place.
const std::vector<dtpConvDetail> kAmbiguous = {
    entry(u"b", u"<ct:Bold>", u"<ct:>"),
    entry(u"strong", u"<ct:Bold>", u"<ct:>"),
};

std::u16string ambiguousText(size_t places) {
    std::u16string text;
    for (size_t k = 0; k < places; ++k) text += u"w" + std::u16string(1, char16_t(u'a' + k)) + u" <ct:Bold>x<ct:> ";
    return text;
}

// The reading of ambiguousText in which the places in strongPlaces take "strong".
std::u16string ambiguousReading(size_t places, const std::vector<size_t>& strongPlaces) {
    std::u16string text;
    for (size_t k = 0; k < places; ++k) {
        const std::u16string name =
            std::count(strongPlaces.begin(), strongPlaces.end(), k) ? u"strong" : u"b";
        text += u"w" + std::u16string(1, char16_t(u'a' + k)) + u" <" + name + u">x</" + name + u"> ";
    }
    return text;
}

// The exhaustive form of the Part: every reading, each ranked by its full-table distance.
class FullTableForm : public dtpStringToVORN {
public:
    explicit FullTableForm(const std::vector<dtpConvDetail>& table)
        : dtpStringToVORN(table, std::numeric_limits<size_t>::max()) {}

protected:
    int32_t distance(const std::u16string& a, const std::u16string& b, int32_t) const override {
        return fullTableDistance(a, b);
    }
};

}  // namespace

TEST(dtpStringToVORN, EntriesBecomeServerMarkup) {
    struct Case {
        std::vector<dtpConvDetail> table;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {{entry(u"b", u"S", u"E")}, u"aSxE", u"a<b>x</b>"},
        {{entry(u"b", u"S", u"E", false)}, u"aSxE", u"abxb"},
        // A pair without its stop text closes at the end.
        {{entry(u"b", u"S", u"E")}, u"aSxy", u"a<b>xy</b>"},
        {{entry(u"n", u"<0x2022>", u"")}, u"a<0x2022>", u"a<n/>"},
        {{entry(u"n", u"<0x2022>", u"", false)}, u"a<0x2022>", u"an"},
        // A single entry named like its start text replaces nothing.
        {{entry(u"x", u"x", u"", false)}, u"axb", u"axb"},
        // A name that holds its start text goes on behind the inserted text: no endless walk.
        {{entry(u"ab", u"a", u"", false)}, u"aa", u"abab"},
        {kStyles, u"<pstyle:Body>a<ct:Bold>b<ct:>", u"a<b>b</b>"},
        {kStyles, u"a\r\nb\r\n", u"a\rb\r"},
        {kStyles, u"a\\<b", u"altb"},
        // Control characters: a code entry converts them, others go.
        {kStyles, u"a\u0007b\tc", u"a<bell/>bc"},
        // Unmapped tagged-text tags go with their next reset; known server tags stay.
        {kStyles, u"<cstyle:Note>a<cstyle:>b", u"ab"},
        {kStyles, u"z<b>x</b><bullet/>", u"z<b>x</b><bullet/>"},
        // Nesting repaired where only tags stand between; empty and adjacent pairs removed.
        {kStyles, u"z<b><i>x</b></i>", u"z<b><i>x</i></b>"},
        {kStyles, u"z<b><i>x</b>y</i>", u"z<b><i>x</b>y</i>"},
        {kStyles, u"z<b></b>y<b>A</b><b>B</b>", u"zy<b>AB</b>"},
        {kStyles, u"z<b><i></i></b>y", u"zy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.table, c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(dtpStringToVORN, ChoosesTheReadingClosestToTheComparison) {
    // Wrapping tags the comparison lacks are dropped before comparing and from the result.
    EXPECT_EQ(converted(kStyles, u"<ct:Bold>x<ct:>", u"x"), u"x");
    EXPECT_EQ(converted(kStyles, u"<ct:Bold>x<ct:>", u"<b>y</b>"), u"<b>x</b>");
    EXPECT_EQ(converted(kAmbiguous, u"y<ct:Bold>x<ct:>", u"y<strong>x</strong>"), u"y<strong>x</strong>");
    // Without a comparison the shortest reading wins, the first in code-unit order on ties.
    EXPECT_EQ(converted(kAmbiguous, u"y<ct:Bold>x<ct:>"), u"y<b>x</b>");
    EXPECT_EQ(converted(kAmbiguous, u"<ct:Bold>x<ct:>"), u"x");
}

TEST(dtpStringToVORN, EveryReadingUpToTheCapThenOnePlaceAtATime) {
    struct Case {
        size_t places;
        std::vector<size_t> strongPlaces;
        size_t candidates;
    } cases[] = {
        {0, {}, 1},
        {1, {0}, 2},
        {6, {1, 4}, 64},
        // 128 readings: each place settled in turn, 1 + 7 candidates.
        {7, {0, 3, 6}, 8},
        {10, {2, 9}, 11},
    };
    for (const Case& c : cases) {
        dtpStringToVORN converter(kAmbiguous);
        std::u16string text = ambiguousText(c.places);
        const std::u16string expected = ambiguousReading(c.places, c.strongPlaces);
        ASSERT_TRUE(converter.convert(text, expected));
        EXPECT_EQ(text, expected) << c.places;
        EXPECT_EQ(converter.lastCandidateCount(), c.candidates) << c.places;
    }
}

TEST(dtpStringToVORN, WithinTheCapTheChoiceIsTheExhaustiveForms) {
    // Comparisons that match no reading exactly, so that ranks and ties decide.
    std::vector<dtpConvDetail> table = kAmbiguous;
    table.push_back(entry(u"em", u"<ct:Bold>", u"<ct:>"));
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const size_t places = 1 + random() % 3;
        std::u16string text = ambiguousText(places);
        std::u16string comparison;
        for (size_t k = 0; k < places; ++k) {
            const char16_t* names[] = {u"b", u"strong", u"em", u"i"};
            const std::u16string name = names[random() % 4];
            comparison += u"w" + std::u16string(1, char16_t(u'a' + k)) + (random() % 2 ? u"!" : u"") + u" <" + name +
                          u">x</" + name + u"> ";
        }
        dtpStringToVORN converter(table);
        FullTableForm reference(table);
        std::u16string expected = text;
        ASSERT_TRUE(converter.convert(text, comparison));
        ASSERT_TRUE(reference.convert(expected, comparison));
        EXPECT_EQ(text, expected) << round;
        EXPECT_EQ(converter.lastCandidateCount(), reference.lastCandidateCount());
    }
}

TEST(dtpStringToVORN, ThreeEntriesOnOnePlaceGiveThreeReadings) {
    std::vector<dtpConvDetail> table = kAmbiguous;
    table.push_back(entry(u"em", u"<ct:Bold>", u"<ct:>"));
    dtpStringToVORN converter(table);
    std::u16string text = u"a<ct:Bold>x<ct:>";
    ASSERT_TRUE(converter.convert(text, u"a<em>x</em>"));
    EXPECT_EQ(text, u"a<em>x</em>");
    EXPECT_EQ(converter.lastCandidateCount(), 3u);
}

TEST(dtpStringToVORN, ReplaceControlCharactersKeepsLineEnds) {
    dtpStringToVORN converter(kStyles);
    std::u16string text = u"a\u0007b\u0001\r\n";
    converter.replaceControlCharacters(text);
    EXPECT_EQ(text, u"a<0x0007>b\r\n");
}

TEST(dtpStringToVORN, PerformReplaceAppliesOnlyAtItsStartText) {
    dtpStringToVORN converter(kStyles);
    const dtpStringToVORN::ConvEntry bold{dtpStringToVORN::ConvEntry::kPair, u"<ct:Bold>", u"<ct:>", u"b", true};
    std::u16string text = u"x<ct:Bold>y<ct:>";
    size_t position = 0;
    EXPECT_FALSE(converter.performReplace(position, text, bold));
    position = 1;
    EXPECT_TRUE(converter.performReplace(position, text, bold));
    EXPECT_EQ(text, u"x<b>y</b>");
    EXPECT_EQ(position, 4u);
}

TEST(dtpStringToVORN, WithoutAConversionTableTheTextIsUnknown) {
    // Not connected: the conversion client has no table, so nothing is claimed about the text.
    std::u16string text = u"<ct:Bold>x<ct:>\u0007";
    EXPECT_FALSE(dtpStringToVORN::getInstance().convert(text, u"x"));
    EXPECT_EQ(text, u"<ct:Bold>x<ct:>\u0007");
}

TEST_F(dtpLogTest, WorkingWithoutAConversionTableIsNotedOncePerConnection) {
    writeOptions("\t<dtpLogRule category=\"generic/references/dtpStringToVORN.cpp\" level=\"info\" "
                 "target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpStringToVORN& converter = dtpStringToVORN::getInstance();
    const auto connectionChanged = [&] { converter.update(&dtpDBInterface::getInstance()); };
    const auto useThreeTimes = [&] {
        for (int round = 0; round < 3; ++round) {
            std::u16string text = u"x\u0007";
            EXPECT_FALSE(converter.convert(text, u"x"));
            converter.replaceControlCharacters(text);
            EXPECT_EQ(text, u"x");
        }
    };
    const std::string noted = "No conversion table from the server";
    connectionChanged();
    useThreeTimes();
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), noted), 1u);
    connectionChanged();
    useThreeTimes();
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), noted), 2u) << "noted again after a connection change";
}

TEST(dtpStringToVORN, DistanceIsTheFullTablesLastCell) {
    EXPECT_EQ(dtpStringToVORN::editDistance(u"xxabc", u"abc"), 0);
    EXPECT_EQ(dtpStringToVORN::editDistance(u"abc", u"zzabc"), 0);
    EXPECT_EQ(dtpStringToVORN::editDistance(u"ab", u"axb"), 1);
    EXPECT_EQ(dtpStringToVORN::editDistance(u"", u"abc"), 0);
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        auto make = [&](size_t length) {
            std::u16string s;
            for (size_t k = 0; k < length; ++k) s += char16_t(u'a' + random() % 3);
            return s;
        };
        const std::u16string a = make(random() % 120);
        const std::u16string b = round % 2 ? make(random() % 120) : a.substr(0, a.size() / 2) + make(5) + a.substr(a.size() / 2);
        ASSERT_EQ(dtpStringToVORN::editDistance(a, b), fullTableDistance(a, b)) << round;
    }
}

TEST(dtpTaggedText, FindUnescapedAndCharacterCodes) {
    EXPECT_EQ(findUnescaped(u"a\\>b>", u'>', 0), 4u);
    EXPECT_EQ(findUnescaped(u"a\\\\>b", u'>', 0), 3u);
    EXPECT_EQ(findUnescaped(u"ab", u'>', 0), std::u16string::npos);
    struct Case {
        std::u16string text;
        bool accepted;
        char16_t code;
    } cases[] = {
        {u"<0x000D>", true, 0x0D}, {u"<0xe00b>rest", true, 0xE00B}, {u"<0x>", true, 0},
        {u"<0x12345>", false, 0},  {u"<0x00G1>", false, 0},         {u"<0x0D", false, 0},
        {u"0x0D>", false, 0},
    };
    for (const Case& c : cases) {
        char16_t code = 0;
        EXPECT_EQ(parseTaggedCharCode(c.text, code), c.accepted) << std::string(c.text.begin(), c.text.end());
        if (c.accepted) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(dtpTaggedText, StripLeadingTagsAndUnmapped) {
    auto& recorder = dtpUserMessageRecorder::getInstance();
    recorder.clear();
    std::u16string text = u"<pstyle:A\\>B>text";
    dtpStringToVORN::stripLeadingTags(text);
    EXPECT_EQ(text, u"text");
    text = u"<pstyle:Body";
    dtpStringToVORN::stripLeadingTags(text);
    EXPECT_EQ(text, u"<pstyle:Body");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, u"Tagged text string doesn't have a style end");

    struct Case {
        std::u16string text;
        size_t position;
        bool removed;
        std::u16string after;
    } cases[] = {
        {u"a<cstyle:X>b<cstyle:>c", 1, true, u"abc"},
        {u"<ct:Bold>b", 0, true, u"b"},
        {u"a<cstyle:X>b", 0, false, u"a<cstyle:X>b"},
        // A code without a name keeps its text: the ":" of a later tag is not its own.
        {u"<0x00E9>abc<ct:Bold>d", 0, false, u"<0x00E9>abc<ct:Bold>d"},
        {u"<ct:Bold", 0, false, u"<ct:Bold"},
    };
    for (const Case& c : cases) {
        std::u16string t = c.text;
        EXPECT_EQ(dtpStringToVORN::stripUnmapped(c.position, t), c.removed);
        EXPECT_EQ(t, c.after);
    }
}
