// Tests of the reference UTF conversion on valid, cut and invalid text.
#include "dtpConvertUTF.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Where a conversion stopped: its result, what it wrote and how far the source cursor moved
// (bytes or code units).
template <typename Text>
struct Outcome {
    // Printed and compared as part of the outcome, so a wrong code fails even when the text is
    // right.
    dtpConversionResult result;
    Text converted;
    // Counts source units, bytes for UTF-8 and 16-bit units for UTF-16, not characters.
    size_t consumed;
    // The defaulted comparison covers all three members, so each expected row fixes code, text and
    // cursor together.
    bool operator==(const Outcome&) const = default;
};

template <typename Text>
void PrintTo(const Outcome<Text>& o, std::ostream* os) {
    *os << "result " << o.result << ", " << testing::PrintToString(o.converted) << ", consumed " << o.consumed;
}

// The target gets exactly the given room, which lets a case run out of space at a chosen unit.
// Both cursors are passed by address; the converter advances them, and their final positions give
// the text and the consumed count.
Outcome<std::u16string> fromUtf8(const std::string& bytes, int flags, size_t room) {
    std::vector<char16_t> target(room);
    auto source = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto sourceBegin = source;
    char16_t* cursor = target.data();
    const dtpConversionResult result =
        convertUTF8toUTF16(&source, source + bytes.size(), &cursor, target.data() + room, flags);
    // Only the part up to the cursor is taken, as the rest of the buffer is just its initial
    // zeros.
    return {result, std::u16string(target.data(), cursor), static_cast<size_t>(source - sourceBegin)};
}

// The mirror of fromUtf8, with room counted in bytes and consumption in UTF-16 units.
Outcome<std::string> fromUtf16(const std::u16string& units, int flags, size_t room) {
    std::vector<unsigned char> target(room);
    const char16_t* source = units.data();
    unsigned char* cursor = target.data();
    const dtpConversionResult result =
        convertUTF16toUTF8(&source, units.data() + units.size(), &cursor, target.data() + room, flags);
    return {result, std::string(target.data(), cursor), static_cast<size_t>(source - units.data())};
}

// One table row for either direction. The room is given in units of the target, so a character
// beyond the basic plane needs 2 in UTF-16 and 4 in UTF-8.
template <typename Source, typename Target>
struct Case {
    const char* what;
    Source source;
    int flags;
    size_t room;
    Outcome<Target> expected;
};

std::u16string units(std::initializer_list<char16_t> list) {
    return std::u16string(list);
}

constexpr int kStrict = dtpStrictConversion, kLenient = dtpLenientConversion;

}  // namespace

// When a conversion stops early, the source cursor stays at the start of the sequence that could
// not be converted, and everything before it is already written. "A" followed by a lone C3 gives
// "A" with 1 byte consumed, so a caller can continue from there once more bytes have arrived.
TEST(dtpConvertUTF, Utf8ToUtf16ResultCodes) {
    const Case<std::string, std::u16string> cases[] = {
        {"two-byte letter", "\xc3\xa9", kStrict, 8, {conversionOK, u"\u00e9", 2}},
        {"four bytes make a pair", "a\xf0\x9f\x98\x80", kStrict, 8, {conversionOK, u"a\U0001F600", 5}},
        {"highest code point", "\xf4\x8f\xbf\xbf", kStrict, 8, {conversionOK, u"\U0010FFFF", 4}},
        {"empty", "", kStrict, 8, {conversionOK, u"", 0}},
        {"cut-off lead leaves the cursor at the start", "\xc3", kStrict, 8, {sourceExhausted, u"", 0}},
        {"cut-off after a letter", "A\xc3", kStrict, 8, {sourceExhausted, u"A", 1}},
        {"cut-off three-byte", "\xe2\x82", kLenient, 8, {sourceExhausted, u"", 0}},
        {"stray continuation", "A\x80", kStrict, 8, {sourceIllegal, u"A", 1}},
        {"encoded surrogate, strict", "\xed\xa0\x80", kStrict, 8, {sourceIllegal, u"", 0}},
        {"encoded surrogate, lenient", "\xed\xa0\x80", kLenient, 8, {sourceIllegal, u"", 0}},
        {"overlong slash", "\xc0\xaf", kStrict, 8, {sourceIllegal, u"", 0}},
        {"overlong three-byte", "\xe0\x80\xaf", kLenient, 8, {sourceIllegal, u"", 0}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", kStrict, 8, {sourceIllegal, u"", 0}},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", kLenient, 8, {sourceIllegal, u"", 0}},
        // After ED and F4 the second byte is still a continuation byte; "/" and "<" are not.
        {"ED then a slash", "a\xed\x2f\x80", kStrict, 8, {sourceIllegal, u"a", 1}},
        {"ED then a less-than", "\xed\x3c\x80", kStrict, 8, {sourceIllegal, u"", 0}},
        {"F4 then a slash", "\xf4\x2f\x80\x80", kStrict, 8, {sourceIllegal, u"", 0}},
        {"no room for the next unit", "ab", kStrict, 1, {targetExhausted, u"a", 1}},
        {"no room for the pair's second unit", "a\xf0\x9f\x98\x80", kStrict, 2, {targetExhausted, u"a", 1}},
        {"no room at all", "\xc3\xa9", kStrict, 0, {targetExhausted, u"", 0}},
    };
    // A pair is written whole or not at all: with room for 2 units, "a" takes one, the pair needs
    // two, and the result is "a" with 1 byte consumed and no half pair.
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.source, c.flags, c.room), c.expected) << c.what;
}

TEST(dtpConvertUTF, Utf16ToUtf8ResultCodes) {
    // The two modes differ over unpaired surrogates. Strict stops at them, while lenient encodes
    // each as three bytes, D83D becoming ED A0 BD, and goes on. A high surrogate at the very end
    // is exhausted source in strict mode, since its partner might follow. The expected literal is
    // split before "a" because the letter would otherwise be read as a further hex digit of the
    // escape.
    const Case<std::u16string, std::string> cases[] = {
        {"two-byte letter", u"\u00e9", kStrict, 8, {conversionOK, "\xc3\xa9", 1}},
        {"pair", u"\U0001F600", kStrict, 8, {conversionOK, "\xf0\x9f\x98\x80", 2}},
        {"three bytes", u"\u20ac", kStrict, 8, {conversionOK, "\xe2\x82\xac", 1}},
        {"lone low surrogate, strict", units({u'a', 0xDC00}), kStrict, 8, {sourceIllegal, "a", 1}},
        {"lone low surrogate, lenient", units({0xDC00}), kLenient, 8, {conversionOK, "\xed\xb0\x80", 1}},
        {"high surrogate then letter, strict", units({0xD83D, u'a'}), kStrict, 8, {sourceIllegal, "", 0}},
        {"high surrogate then letter, lenient", units({0xD83D, u'a'}), kLenient, 8,
         {conversionOK, "\xed\xa0\xbd" "a", 2}},
        {"high surrogate at the end, strict", units({u'a', 0xD83D}), kStrict, 8, {sourceExhausted, "a", 1}},
        {"high surrogate at the end, lenient", units({0xD83D}), kLenient, 8, {conversionOK, "\xed\xa0\xbd", 1}},
        {"no room for three bytes", u"a\u20ac", kStrict, 3, {targetExhausted, "a", 1}},
        {"no room for a pair", u"\U0001F600", kStrict, 3, {targetExhausted, "", 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf16(c.source, c.flags, c.room), c.expected) << c.what;
}

TEST(dtpConvertUTF, LegalUtf8Sequences) {
    // This local type hides the template of the same name above.
    struct Case {
        std::string bytes;
        bool legal;
    } cases[] = {
        {"A", true},          {"\x80", false},         {"\xc1\xbf", false},     {"\xc2\x80", true},
        {"\xe0\x9f\xbf", false}, {"\xe0\xa0\x80", true}, {"\xed\x9f\xbf", true}, {"\xed\xa0\x80", false},
        {"\xf0\x8f\xbf\xbf", false}, {"\xf0\x90\x80\x80", true}, {"\xf4\x8f\xbf\xbf", true},
        {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false}, {"\xc3\x28", false}, {"\xe2\x82\x28", false},
        {"\xed\x2f\x80", false}, {"\xed\x7f\x80", false}, {"\xf4\x7f\x80\x80", false}, {"\xf0\x2f\x80\x80", false},
    };
    for (const Case& c : cases) {
        // The length passed is that of the whole sequence, so each row asks whether exactly these
        // bytes form one character.
        EXPECT_EQ(isLegalUTF8(reinterpret_cast<const unsigned char*>(c.bytes.data()), static_cast<int>(c.bytes.size())),
                  c.legal)
            << testing::PrintToString(c.bytes);
    }
    // Every byte is plain ASCII, so only the length can be the reason for refusal; a character has
    // 1 to 4 bytes.
    const unsigned char any[] = {'A', 'A', 'A', 'A', 'A'};
    EXPECT_FALSE(isLegalUTF8(any, 0));
    EXPECT_FALSE(isLegalUTF8(any, 5));
}
