// Tests of the host's JSON reader: the values it reads, the texts it refuses and its limits.
#include "JSON.h"

#include <gtest/gtest.h>

#include <string>

TEST(HostJSON, ReadsObjectsStringsNumbersAndTheRest) {
    JSON document;
    std::string error;
    ASSERT_TRUE(JSON::Parse(" {\"access_token\":\"a\\\"b\\u00e9\\ud83d\\ude00\", \"expires_in\": 300, \"n\": -1.5e3,"
                            "\"scopes\":[\"openid\", true, null], \"inner\": {\"x\": \"y\"}, \"expires_in\": 1,"
                            "\"raw\": \"\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80\"}\r\n",
                            document, error))
        << error;
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document.Find("access_token")->GetString(), "a\"b\xC3\xA9\xF0\x9F\x98\x80");
    // Unescaped sequences of two, three and four bytes pass through unchanged, up to F4 8F BF BF,
    // which is U+10FFFF, the last code point.
    EXPECT_EQ(document.Find("raw")->GetString(), "\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80");
    // A number keeps its text; the first of two members of one name counts.
    EXPECT_TRUE(document.Find("expires_in")->IsNumber());
    EXPECT_EQ(document.Find("expires_in")->GetString(), "300");
    EXPECT_EQ(document.Find("n")->GetString(), "-1.5e3");
    // Asserted, not expected, because the next line indexes the array and would read past a
    // shorter one.
    ASSERT_EQ(document.Find("scopes")->Elements().size(), 3u);
    EXPECT_EQ(document.Find("scopes")->Elements()[1].GetKind(), JSON::Kind::kBool);
    EXPECT_EQ(document.Find("inner")->Find("x")->GetString(), "y");
    EXPECT_EQ(document.Find("missing"), nullptr);
    // Find on a value that is not an object, here a number, answers nullptr just as a missing name
    // does.
    EXPECT_EQ(document.Find("n")->Find("x"), nullptr);
}

TEST(HostJSON, RefusesWhatIsNoJSONTextAndSaysWhere) {
    // Each reason is searched for as part of the message, so only entries that spell out "at byte"
    // pin the position. Offsets count from 0 and include the opening quote: in "a\x80" the bad
    // byte is at 2, while for \xC3 followed by a parenthesis the reader names the lead byte at 1.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "the text ends where a value should be at byte 0"},
        {"{\"a\":1,}", "an object member without a quoted name at byte 7"},
        {"{\"a\" 1}", "an object member without a colon"},
        {"{\"a\":1", "an object without a comma or closing brace"},
        {"[1 2]", "an array without a comma or closing bracket"},
        {"\"open", "an unterminated string"},
        {"\"tab\there\"", "a control character in a string"},
        {"\"\\x\"", "an unknown escape"},
        {"\"\\ud800\"", "a high surrogate without its low one"},
        {"\"\\udc00\"", "a lone low surrogate"},
        {"\"\\u12zz\"", "a \\u escape that is not hexadecimal"},
        // Strings are UTF-8 (RFC 8259): stray, overlong, surrogate, too large and cut sequences.
        {"\"a\x80\"", "invalid UTF-8 in a string at byte 2"},
        {"\"\xC3(\"", "invalid UTF-8 in a string at byte 1"},
        {"\"\xC0\xAF\"", "invalid UTF-8 in a string"},
        {"\"\xE0\x80\xAF\"", "invalid UTF-8 in a string"},
        {"\"\xED\xA0\x80\"", "invalid UTF-8 in a string"},
        {"\"\xF4\x90\x80\x80\"", "invalid UTF-8 in a string"},
        {"\"\xE2\x82\"", "invalid UTF-8 in a string"},
        {"\"\xF0\x9F\x98", "invalid UTF-8 in a string"},
        {"{\"\xFF\":1}", "invalid UTF-8 in a string"},
        {"01", "a number with a leading zero"},
        {"1.", "a number without digits after its point"},
        {"1e", "a number without digits in its exponent"},
        {"tru", "an unknown word"},
        {"{} {}", "text after the value at byte 3"},
        {"'a'", "no value"},
    };
    for (const auto& c : cases) {
        JSON document;
        std::string error;
        EXPECT_FALSE(JSON::Parse(c.text, document, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        // A refused text leaves a null document, even when part of it was read, as with the member
        // a in {"a":1.
        EXPECT_EQ(document.GetKind(), JSON::Kind::kNull);
    }
}

TEST(HostJSON, RefusesTextsPastItsLimits) {
    JSON document;
    std::string error;
    // Exactly kMaxDepth open arrays are still accepted; the limit itself is allowed.
    const std::string deep(JSON::kMaxDepth, '[');
    EXPECT_TRUE(JSON::Parse(deep + std::string(JSON::kMaxDepth, ']'), document, error)) << error;
    // One more bracket on both sides keeps the text well formed, so its depth is the only ground
    // for refusing it.
    EXPECT_FALSE(JSON::Parse("[" + deep + std::string(JSON::kMaxDepth + 1, ']'), document, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // Far deeper than any stack would take: refused at the limit, not by a crash.
    EXPECT_FALSE(JSON::Parse(std::string(JSON::kMaxTextBytes, '{'), document, error));
    // The two quotes bring this text to kMaxTextBytes + 2 bytes.
    const std::string big = "\"" + std::string(JSON::kMaxTextBytes, 'a') + "\"";
    EXPECT_FALSE(JSON::Parse(big, document, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}
