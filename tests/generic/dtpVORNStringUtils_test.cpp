// Tests of UTF conversions, number texts under another locale, and splitting.
#include "dtpOwners.h"
#include "dtpVORNStringUtils.h"

#include "dtpLogTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

// Fixes the results of the string helpers: UTF-8 to UTF-16 and back, number texts, splitting, hex
// digits and percent decoding. Two rules run through the conversions: a zero ends the text, and
// invalid input gives an empty result instead of a partial one. The number test changes the
// process-wide locale and relies on guards to put it back. The logging test runs the same failing
// conversions again with the log being monitored and compares the exact messages.
TEST(dtpVORNStringUtils, FromUTF8) {
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(std::string("A\xc3\xa9")), u"A\u00e9");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(std::string("\xf0\x9f\x98\x80!")), u"\U0001F600!");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(std::string()), u"");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(std::string("ab\0cd", 5)), u"ab");  // a zero byte ends the text
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(static_cast<const char*>(nullptr)), u"");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8("x\xe2\x80\x9c"), u"x\u201c");
    const std::string optional("A\xc3\xa9");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8Ptr(&optional), u"A\u00e9");
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8Ptr(nullptr), u"");

    // Starts with old content, so the checks show that it is replaced and not appended to.
    std::u16string out = u"stale";
    EXPECT_EQ(&dtpVORNStringUtils::fromUTF8(out, "ok"), &out);
    EXPECT_EQ(out, u"ok");

    // Invalid input gives nothing rather than replacement characters.
    for (const char* bad : {"A\xc3", "A\x80", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\xff"}) {
        // Filled again in each round, since the previous failure has emptied it. The inputs are a
        // sequence cut short, a lone continuation byte, an encoded surrogate, an overlong form, a
        // value above U+10FFFF and a byte UTF-8 never uses.
        out = u"stale";
        EXPECT_EQ(dtpVORNStringUtils::fromUTF8(out, bad), u"") << bad;
        EXPECT_EQ(dtpVORNStringUtils::fromUTF8(std::string(bad)), u"") << bad;
    }
}

TEST(dtpVORNStringUtils, ServerTextsLoseWhatXMLDoesNotAllow) {
    const struct {
        // Of the control characters below the space, tab, line feed and carriage return stay and
        // the others shown are dropped, while 0x7f is kept. One literal is split before its "b"
        // because a hex escape would otherwise take that letter as another digit.
        std::string text;
        std::u16string expected;
    } cases[] = {
        {"G-00001", u"G-00001"},
        {" ~\x7f", u" ~\u007f"},
        {"", u""},
        {"a\tb\nc\rd", u"a\tb\nc\rd"},
        {"a\x01" "b\x1f", u"ab"},
        {std::string("ab\0cd", 5), u"ab"},
        {"A\xc3\xa9", u"A\u00e9"},
        {"x\xef\xbf\xbey", u"xy"},
        {"A\xc3", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(dtpVORNStringUtils::fromServerUTF8(c.text), c.expected) << c.text;
}

TEST(dtpVORNStringUtils, ToUTF8) {
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(u"\u00e9"), "\xc3\xa9");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(u"a\u20ac\U0001F600"), "a\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(u""), "");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(std::u16string(u"ab\0cd", 5)), "ab");
    const std::u16string text = u"\u4e2d\u6587";
    EXPECT_EQ(dtpVORNStringUtils::toUTF8Ptr(&text), "\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8Ptr(nullptr), "");

    const char16_t lowAlone[] = {0xDC00, 0};
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    const char16_t highThenLetter[] = {0xD83D, u'a', 0};
    for (const char16_t* bad : {lowAlone, highAtEnd, highThenLetter}) EXPECT_EQ(dtpVORNStringUtils::toUTF8(bad), "");

    // Every code unit sequence that is valid survives the round trip.
    std::u16string all;
    // Begins at 1, as a zero would end the text at once.
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates are left out here: they are valid only in pairs, which the two characters
        // added after the loop supply.
        if (c < 0xD800 || c > 0xDFFF) all += static_cast<char16_t>(c);
    }
    all += u"\U00010000\U0010FFFF";
    EXPECT_EQ(dtpVORNStringUtils::fromUTF8(dtpVORNStringUtils::toUTF8(all)), all);
}

namespace {

// A decimal comma and grouping, for the C++ side of the process locale; the C side switches
// only where a German locale is installed.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three, so 1234567 printed through this locale would read "1.234.567".
    std::string do_grouping() const override { return "\3"; }
};

// The C++ side of the process locale, changed for one test and restored when it ends.
class GlobalLocale {
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor.
    explicit GlobalLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    // A copy would set the old locale a second time, at the end of its own life.
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

private:
    std::locale previous;
};

}  // namespace

TEST(dtpVORNStringUtils, NumberTextsIgnoreTheProcessLocale) {
    // The locale object owns the facet and deletes it, so the bare new needs no matching delete.
    const GlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimal));
    const dtpScopedLocale german(LC_ALL_MASK, "de_DE.UTF-8");

    // With true, zero becomes an empty text; other numbers are not affected.
    EXPECT_EQ(dtpVORNStringUtils::toString(0, true), u"");
    EXPECT_EQ(dtpVORNStringUtils::toString(0, false), u"0");
    EXPECT_EQ(dtpVORNStringUtils::toString(-12, true), u"-12");
    EXPECT_EQ(dtpVORNStringUtils::toString(1234567, false), u"1234567");
    EXPECT_EQ(dtpVORNStringUtils::sizeToString(std::numeric_limits<uint64_t>::max()), u"18446744073709551615");
    EXPECT_EQ(dtpVORNStringUtils::sizeToString(0), u"0");

    struct Case {
        double value;
        std::u16string text;
    } doubles[] = {
        {0.1, u"0.1"},     {1234567.0, u"1.23457e+06"}, {0.0, u"0"},         {-0.0, u"-0"},
        {72.0, u"72"},     {0.00001, u"1e-05"},         {999999.5, u"1e+06"}, {-1.5e-7, u"-1.5e-07"},
        {2.5, u"2.5"},     {std::numeric_limits<double>::infinity(), u"inf"},
        // Around the whole numbers written as digits.
        {999999.0, u"999999"}, {-999999.0, u"-999999"}, {1e6, u"1e+06"}, {-1e6, u"-1e+06"}, {-72.0, u"-72"},
        {841.89, u"841.89"}, {std::nan(""), u"nan"}, {-std::numeric_limits<double>::infinity(), u"-inf"},
    };
    // Six significant digits, with an exponent from a million on: 999999 stays as it is, 999999.5
    // rounds up to "1e+06", and 1234567 loses its last digit.
    for (const Case& c : doubles) EXPECT_EQ(dtpVORNStringUtils::doubleToString(c.value), c.text) << c.value;

    EXPECT_EQ(dtpVORNStringUtils::toDouble(u"abc"), 0.0);
    EXPECT_EQ(dtpVORNStringUtils::toDouble(u"2.5cm"), 2.5);
    EXPECT_EQ(dtpVORNStringUtils::toDouble(u"  -1.25e2"), -125.0);
    // The comma ends the number even though the global locale uses it as the decimal sign, so only
    // the 2 is read.
    EXPECT_EQ(dtpVORNStringUtils::toDouble(u"2,5"), 2.0);
    EXPECT_EQ(dtpVORNStringUtils::toDouble(u""), 0.0);
}

TEST(dtpVORNStringUtils, Split) {
    using Pieces = std::vector<std::string>;
    // There is one piece more than there are separators, and empty pieces are kept: "1." gives "1"
    // and "". An empty separator leaves the text whole.
    struct Case {
        std::string text, separator;
        Pieces pieces;
    } cases[] = {
        {"8.13.0", ".", {"8", "13", "0"}},
        {"", ".", {""}},
        {"1..2", ".", {"1", "", "2"}},
        {"1.", ".", {"1", ""}},
        {".", ".", {"", ""}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a:b", "::", {"a:b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(dtpVORNStringUtils::split(c.text, c.separator), c.pieces) << c.text;
}

namespace {

// The error entries the configured log receives while action runs.
template <typename Action>
std::vector<std::u16string> loggedErrors(Action action) {
    dtpLog& log = dtpLog::getInstance();
    log.startMonitoring();
    action();
    std::vector<std::u16string> errors;
    for (const dtpLog::MonitorEntry& entry : log.copyMonitoredEntries()) {
        // Entries of other levels are skipped, so they cannot upset the exact comparisons.
        if (entry.level == dtpLog::kError) errors.push_back(entry.message);
    }
    log.stopMonitoring(true);
    return errors;
}

using Errors = std::vector<std::u16string>;

}  // namespace

TEST_F(dtpLogTest, StringConversionFailuresAreLoggedWithTheResultCode) {
    dtpLog::getInstance().configure();
    // Code 1 stands for a text that ends inside a sequence, 3 for one that is wrong where it
    // stands. Bytes from 0x80 up appear sign-extended to 32 bits: 0xc3 is spelled "ffffffc3", but
    // 0x41 just "41".
    struct Case {
        std::string bytes;
        std::u16string message;
    } cases[] = {
        {"A\xc3", u"dtpVORNStringUtils::fromUTF8 failed 1 request string(41;ffffffc3;)\n"},
        {"A\x80", u"dtpVORNStringUtils::fromUTF8 failed 3 request string(41;ffffff80;)\n"},
        {"\xed\xa0\x80", u"dtpVORNStringUtils::fromUTF8 failed 3 request string(ffffffed;ffffffa0;ffffff80;)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loggedErrors([&] { EXPECT_EQ(dtpVORNStringUtils::fromUTF8(c.bytes), u""); }), Errors{c.message});
    }
    EXPECT_EQ(loggedErrors([] { dtpVORNStringUtils::fromUTF8("fine \xc3\xa9"); }), Errors{});

    const char16_t lowAlone[] = {0xDC00, 0};
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(loggedErrors([&] { dtpVORNStringUtils::toUTF8(lowAlone); }),
              Errors{u"dtpVORNStringUtils dtpVORNStringUtils::toUTF8 3\n"});
    EXPECT_EQ(loggedErrors([&] { dtpVORNStringUtils::toUTF8(highAtEnd); }),
              Errors{u"dtpVORNStringUtils dtpVORNStringUtils::toUTF8 1\n"});

    // A long invalid text is spelled out only as far as a log line reaches.
    const Errors longText = loggedErrors([] { dtpVORNStringUtils::fromUTF8(std::string(100000, '\xc3')); });
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(longText.size(), 1u);
    // In full, 100000 bytes at nine characters each would take 900000 characters.
    EXPECT_LT(longText.front().size(), size_t{dtpLog::kMessageBufferSize});
    // Searching backwards from position 0 can only match at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(longText.front().rfind(u"dtpVORNStringUtils::fromUTF8 failed 3 request string(ffffffc3;ffffffc3;", 0), 0u);
}

TEST(dtpVORNStringUtils, HexDigitValue) {
    // Besides the ends of each digit range, the characters just outside them must give -1, as must
    // a full-width digit.
    const struct {
        char16_t c;
        int value;
    } cases[] = {{u'0', 0}, {u'9', 9}, {u'a', 10}, {u'f', 15}, {u'A', 10}, {u'F', 15},
                 {u'g', -1}, {u'G', -1}, {u'/', -1}, {u':', -1}, {u'@', -1}, {u'`', -1}, {u'\xFF10', -1}};
    for (const auto& test : cases)
        EXPECT_EQ(dtpVORNStringUtils::hexDigitValue(test.c), test.value) << static_cast<int>(test.c);
}

TEST(dtpVORNStringUtils, PercentDecodingTakesOnlyWholeEscapes) {
    // In "%%41" the first sign has no two hex digits after it and stays; reading goes on at the
    // next one and gives "%A". A plus sign is not turned into a space.
    const struct {
        std::string text, decoded;
    } cases[] = {{"a%2Fb", "a/b"}, {"%41%62", "Ab"}, {"%4", "%4"}, {"100%", "100%"},
                 {"%zz%2", "%zz%2"}, {"%%41", "%A"}, {"a+b", "a+b"}, {"%e2%82%ac", "\xe2\x82\xac"}};
    for (const auto& test : cases) EXPECT_EQ(dtpVORNStringUtils::percentDecoded(test.text), test.decoded) << test.text;
    // In UTF-16 each escape is one code unit.
    EXPECT_EQ(dtpVORNStringUtils::percentDecoded(u"a%2F%e9%4"), u"a/\u00e9%4");
}

TEST(dtpVORNStringUtils, PercentDecodingCanLeaveControlCharactersEscaped) {
    using Kept = dtpVORNStringUtils::PercentKept;
    // With kControls, escapes for 0x00 to 0x1f and 0x7f stay exactly as spelled, including the
    // case of their digits. The expected text with a zero byte needs its length given, or it would
    // end there.
    const struct {
        std::string text, decoded, keptControls;
    } cases[] = {
        {"a%0Ab", "a\nb", "a%0Ab"},
        {"%00%1f%1F", std::string("\0\x1f\x1f", 3), "%00%1f%1F"},
        {"%7F%7f%7E", "\x7f\x7f~", "%7F%7f~"},
        {"%20%21%80", " !\x80", " !\x80"},  // the neighbours of the controls
        {"%%0A%41", "%\nA", "%%0AA"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(dtpVORNStringUtils::percentDecoded(test.text, Kept::kNone), test.decoded) << test.text;
        EXPECT_EQ(dtpVORNStringUtils::percentDecoded(test.text, Kept::kControls), test.keptControls) << test.text;
    }
    EXPECT_EQ(dtpVORNStringUtils::percentDecoded(u"id%09%2F%7F%e9", Kept::kControls), u"id%09/%7F\u00e9");
}
