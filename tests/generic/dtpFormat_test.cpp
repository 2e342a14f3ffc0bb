// Tests of the formatter: printf conversions, UTF-16 arguments, locale and cut buffers.
#include "dtpFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Compares the formatter's results with literal expected strings, both for the call that returns a
// string and for the variant that takes a va_list and writes into a caller's buffer.
TEST(dtpFormat, FollowsPrintfForNarrowConversions) {
    EXPECT_EQ(dtpFormat("%d|%5s|%-3d|%x|%lu|%lld|%%", 42, "ab", 7, 255u, 9ul, -5ll), "42|   ab|7  |ff|9|-5|%");
    EXPECT_EQ(dtpFormat("%.3f %g %e", 0.5, 1234567.0, 0.00001), "0.500 1.23457e+06 1.000000e-05");
    EXPECT_EQ(dtpFormat("%zu %s", size_t{18}, static_cast<const char*>(nullptr)), "18 (null)");
}

TEST(dtpFormat, WideStringArgumentsAreUtf16) {
    const char16_t* text = u"caf\u00e9 \U0001F600";
    EXPECT_EQ(dtpFormat("[%ls]", text), "[caf\xc3\xa9 \xf0\x9f\x98\x80]");
    EXPECT_EQ(dtpFormat("[%8ls]", u"ab"), "[      ab]");
    EXPECT_EQ(dtpFormat("[%.2ls]", u"abcd"), "[ab]");
    EXPECT_EQ(dtpFormat("%lc", u'\u00e9'), "\xc3\xa9");
    EXPECT_EQ(dtpFormat("%ls", static_cast<const char16_t*>(nullptr)), "(null)");
}

TEST(dtpFormat, NumbersIgnoreTheProcessLocale) {
    // setlocale returns null where the German locale is not installed; the check then runs under
    // the unchanged locale and there is nothing to restore.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(dtpFormat("%.1f", 2.5), "2.5");
    if (german) std::setlocale(LC_NUMERIC, "C");
}

TEST(dtpFormat, IntoFixedBufferCutsAndReportsFullLength) {
    char buf[6];
    auto call = [&](const char* f, ...) {
        va_list args;
        va_start(args, f);
        size_t n = dtpFormatInto(buf, sizeof buf, f, args);
        va_end(args);
        return n;
    };
    // The whole text "abcd-123" has 8 characters, while six bytes hold five of them and the
    // terminating zero.
    EXPECT_EQ(call("%s-%d", "abcd", 123), 8u);
    EXPECT_STREQ(buf, "abcd-");
}

TEST(dtpFormat, RefusesWritesThroughArgumentsAndKeepsOddSpecs) {
    int n = 0;
    // Standard printf would store 1 in n here, the count of characters written before %n.
    EXPECT_EQ(dtpFormat("a%nb", &n), "ab");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(dtpFormat("50%"), "50%");
    EXPECT_EQ(dtpFormat("%y"), "%y");
}
