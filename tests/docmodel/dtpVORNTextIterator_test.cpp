// The generic reference-tag walk over a text.

#include "dtpVORNTextIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives dtpVORNTextIterator over literal texts and compares what it reports with hand-counted
// offsets. walk() calls next() until the answer is no longer kTagForm and copies the iterator's
// state after each step, because the next call moves on to another element. The later tests step
// by hand to check attributes, rewinding and an end limit.
struct Found {
    std::u16string name;
    int64_t start;
    int64_t end;
    int32_t contentStart;
    int32_t contentEnd;
    bool operator==(const Found&) const = default;
};

std::vector<Found> walk(const std::u16string& text) {
    std::vector<Found> found;
    dtpVORNTextIterator it(text);
    while (it.next() == dtpVORNTextIterator::kTagForm)
        found.push_back({it.name, it.getStart(), it.getEnd(), it.contentStart, it.contentEnd});
    return found;
}

// Start and end are half-open offsets in the text, but the content offsets count from the
// element's own start: in "two elements" VORNB lies at 9 to 17 and its content is 8 to 8.
TEST(VORNTextIterator, FindsOutermostTagFormElements) {
    const struct {
        const char* what;
        std::u16string text;
        std::vector<Found> expected;
    } cases[] = {
        {"empty element", u"ab<VORNREF O=\"1\"/>cd", {{u"VORNREF", 2, 18, 16, 16}}},
        {"element with content", u"<VORNREF O=\"1\">val</VORNREF>", {{u"VORNREF", 0, 28, 15, 18}}},
        {"nested element stays inside", u"<VORNREP><VORNREF/>x</VORNREP>!", {{u"VORNREP", 0, 30, 9, 20}}},
        {"two elements", u"<VORNA/> <VORNB/>", {{u"VORNA", 0, 8, 8, 8}, {u"VORNB", 9, 17, 8, 8}}},
        {"slash in a quoted value", u"<VORNREF P=\"a/b\" Q='/'>v</VORNREF>", {{u"VORNREF", 0, 34, 23, 24}}},
        {"shorter than a tag start", u"<VOR", {}},
        {"plain text", u"no references here", {}},
        {"unfinished element", u"<VORNREF O=\"1\">value", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(c.text), c.expected) << c.what;
}

TEST(VORNTextIterator, ReadsAttributesAndResumesAfterTheElement) {
    dtpVORNTextIterator it(u"x<VORNREF O=\"P1\" OT=\"Product\"/>y<VORNREF O=\"P2\"/>");
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getAttribute(u"O"), u"P1");
    EXPECT_EQ(it.getAttribute(u"OT"), u"Product");
    EXPECT_EQ(it.getRunLength(), 1);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getAttribute(u"O"), u"P2");
    EXPECT_FALSE(it.hasAttribute(u"OT"));
    EXPECT_EQ(it.next(), dtpVORNTextIterator::kNone);
    EXPECT_EQ(it.getKind(), dtpVORNTextIterator::kNone);

    // An iterator that has answered kNone can be rewound and finds the first element again.
    it.setPosition(0);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getAttribute(u"O"), u"P1");
}

TEST(VORNTextIterator, EndLimitsTheScan) {
    dtpVORNTextIterator it(u"<VORNA/><VORNB/>");
    // VORNB spans 8 to 16, so a limit of 10 cuts it and it is not reported.
    it.setEnd(10);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.name, u"VORNA");
    EXPECT_EQ(it.next(), dtpVORNTextIterator::kNone);
}

}  // namespace
