// Tests of base64: both alphabets, exact decoding, round trips of every byte and passwords.
#include "dtpBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(dtpBase64, EncodesBothAlphabetsWithPadding) {
    struct Case {
        std::string in;
        bool urlSafe;
        std::string out;
    } cases[] = {
        {"", false, ""},
        {"a", false, "YQ=="},
        {"ab", false, "YWI="},
        {"abc", false, "YWJj"},
        {"\xFB\xFF", false, "+/8="},
        {"\xFB\xFF", true, "-_8="},
        {"\xFB\xFF\xBF", false, "+/+/"},
        {"\xFB\xFF\xBF", true, "-_-_"},
        {std::string("\0\0\0\0", 4), false, "AAAAAA=="},
    };
    for (const auto& c : cases) EXPECT_EQ(base64Encode(c.in, c.urlSafe), c.out) << c.out;
}

TEST(dtpBase64, LongInputHasNoLineBreaks) {
    const std::string text(300, 'x');
    const std::string encoded = base64Encode(text);
    EXPECT_EQ(encoded.size(), 400u);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

TEST(dtpBase64, DecodesExactlyTheEncodedBytes) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"====", ""},
        {"YWJj", "abc"},
        {"YW Jj\n", "abc"},
        {"YWI=", "ab"},
        {"YWI", "ab"},
        {"QQ==", "A"},
        {"QQ", "A"},
        {"Q", ""},           // a lone digit carries no whole byte
        {"-_8=", ""},        // URL-safe digits are skipped, leaving a lone digit
        {"AAAAAA==", std::string("\0\0\0\0", 4)},
    };
    for (const auto& c : cases) EXPECT_EQ(base64Decode(c.in), bytes(c.out)) << c.in;
}

TEST(dtpBase64, StrictDecodingGivesNothingForTextThatIsNotBase64) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"YWJj", "abc"},
        {"YW Jj\r\n", "abc"},
        {"YWI=", "ab"},
        {"YWI", "ab"},
        {"QQ==", "A"},
        {"", ""},
        {"YWJj!", ""},       // a byte outside the alphabet
        {"YW=Jj", ""},       // padding inside
        {"QQ===", ""},       // too much padding
        {"QQ=", ""},         // padding that does not fill the group
        {"YWJjZ", ""},       // a lone digit
        {"-_8=", ""},        // the URL-safe alphabet
        {"not base64", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base64DecodeStrict(c.in), bytes(c.out)) << c.in;
}

TEST(dtpBase64, RoundTripsEveryByteValueAndLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (size_t n = 0; n <= all.size(); n += 1) {
        const std::string part = all.substr(0, n);
        const std::string standard = base64Encode(part);
        ASSERT_EQ(base64Decode(standard), bytes(part)) << n;
        // The URL-safe alphabet differs in its last two digits only.
        std::string urlSafe = standard;
        std::replace(urlSafe.begin(), urlSafe.end(), '+', '-');
        std::replace(urlSafe.begin(), urlSafe.end(), '/', '_');
        ASSERT_EQ(base64Encode(part, true), urlSafe) << n;
    }
}

TEST(dtpBase64, DecodePasswordStopsAtFirstZeroByte) {
    EXPECT_EQ(decodePassword("c2VjcmV0", false), "c2VjcmV0");
    EXPECT_EQ(decodePassword("c2VjcmV0", true), "secret");
    EXPECT_EQ(decodePassword(base64Encode(std::string("ab\0cd", 5)), true), "ab");
    EXPECT_EQ(decodePassword("", true), "");
}
