// The base64 text type of the binding (a page preview's "content") reads and writes every text
// exactly as std::string does, whatever it holds and however the input arrives in pieces.

#include "soapTestSupport.h"
#include "vornBase64Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

namespace {

std::string writtenAsString(const std::string& text) {
    return writtenMessage([&](struct soap* soap) { return soap_out_std__string(soap, "content", -1, &text, ""); });
}

std::string writtenAsContent(const vornBase64Content& content) {
    return writtenMessage([&](struct soap* soap) { return soap_out_xsd__base64Text(soap, "content", -1, &content, ""); });
}

std::string* readString(struct soap* soap, const char* tag, std::string* text, const char* type) {
    return soap_in_std__string(soap, tag, text, type);
}

// The content reader, with the text it read in place of the caller's.
std::string* readContent(struct soap* soap, const char* tag, std::string* text, const char* type) {
    vornBase64Content content;
    content.text = *text;
    if (!soap_in_xsd__base64Text(soap, tag, &content, type)) return nullptr;
    *text = content.text;
    return text;
}

using Reader = std::string* (*)(struct soap*, const char*, std::string*, const char*);

// gSOAP's own encoder, as the digits to compare with. It ends its digits with a NUL, which
// an encoder of the writer must not write.
void gsoapEncode(const uint8_t* data, size_t count, char* out) {
    std::string digits((count + 2) / 3 * 4 + 1, '\0');
    soap_s2base64(nullptr, data, digits.data(), static_cast<int>(count));
    std::memcpy(out, digits.data(), digits.size() - 1);
}

struct ReadResult {
    int error;
    std::string text;
    bool operator==(const ReadResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadResult& r) { return out << r.error << " \"" << r.text << "\""; }

// Reads <content>wire</content>, followed by a sibling so that the reader must stop at the end tag.
ReadResult read(Reader reader, const std::string& element, size_t piece) {
    SoapContext context;
    PieceInput input{"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + element + "<next/></r>", piece};
    context->user = &input;
    context->frecv = receivePiece;
    std::string text = "stale";
    ReadResult result{SOAP_OK, {}};
    if (soap_begin_recv(context.get()) || soap_element_begin_in(context.get(), "r", 0, nullptr) ||
        !reader(context.get(), "content", &text, nullptr) ||
        soap_element_begin_in(context.get(), "next", 0, nullptr))
        result.error = context->error;
    result.text = text;
    return result;
}

std::string base64Of(size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) text.push_back("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i * 7 % 64]);
    return text;
}

}  // namespace

TEST(base64Text, WritesEveryTextAsStdStringDoes) {
    const std::string texts[] = {
        "",
        "QUJD",
        "QQ==",
        "+/09azAZ=",
        base64Of(200000) + "==",
        "a&b<c>d\"e'f",
        " QUJD",
        "QUJD\n",
        "QU\tJD\r",
        "j\xc3\xbcrgen",
        "\x7f\x01",
        std::string("QU\0JD", 5),
        base64Of(100000) + "&" + base64Of(10),
    };
    for (const std::string& text : texts) {
        vornBase64Content content;
        content.text = text;
        EXPECT_EQ(writtenAsContent(content), writtenAsString(text)) << text.substr(0, 40);
    }
}

// Bytes are written as the text of their digits: in pieces whose joins, and the "=" of the last
// group, fall anywhere; empty bytes or no encoder write the text instead.
TEST(base64Text, WritesBytesAsTheTextOfTheirDigits) {
    std::string bytes;
    for (size_t i = 0; i < 3 * 12288 + 2; ++i) bytes.push_back(static_cast<char>(i * 131 % 256));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{12287}, size_t{12288},
                              size_t{12289}, size_t{12290}, bytes.size()}) {
        vornBase64Content content;
        content.text = "unused";
        content.bytes = data;
        content.size = size;
        content.encode = gsoapEncode;
        std::string digits((size + 2) / 3 * 4, '\0');
        gsoapEncode(data, size, digits.data());
        EXPECT_EQ(writtenAsContent(content), writtenAsString(digits)) << size << " bytes";
    }
    vornBase64Content noBytes;
    noBytes.text = "a&b";
    noBytes.encode = gsoapEncode;
    EXPECT_EQ(writtenAsContent(noBytes), writtenAsString("a&b"));
    vornBase64Content noEncoder = noBytes;
    noEncoder.bytes = data;
    noEncoder.size = 3;
    noEncoder.encode = nullptr;
    EXPECT_EQ(writtenAsContent(noEncoder), writtenAsString("a&b"));
}

TEST(base64Text, ReadsEveryTextAsStdStringDoesInPiecesOfAnySize) {
    const std::string big = base64Of(150000);
    const std::string elements[] = {
        "<content>QUJD</content>",
        "<content>QQ==</content>",
        "<content>" + big + "==</content>",
        "<content>" + big + "&amp;&lt;" + big + "</content>",
        "<content>QUJD&#65;&#x42;C</content>",
        "<content>&amp;QUJD</content>",
        "<content> QU JD \n</content>",
        "<content>QU\r\nJD</content>",
        "<content><![CDATA[QU<JD]]>QUJD</content>",
        "<content>QUJD<!-- note -->QUJD</content>",
        "<content>j\xc3\xbcrgen</content>",
        "<content>QUJD<b>inner</b>QUJD</content>",
        "<content></content>",
        "<content/>",
        "<content xsi:nil=\"true\"/>",
        "<content>QUJD",  // the input ends inside the text
        "<content>QUJD</contents>",
    };
    for (const std::string& element : elements) {
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
            EXPECT_EQ(read(readContent, element, piece), read(readString, element, piece))
                << element.substr(0, 60) << " in pieces of " << piece;
        }
    }
}

TEST(base64Text, DigitRunsStopAtTheFirstOtherCharacter) {
    struct Case {
        std::string text;
        size_t digits, characters;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"AZaz09+/", 8, 8},
        {"QQ==", 2, 4},
        {"QQ==QQ", 2, 6},
        {"QU JD", 2, 2},
        {"-_", 0, 0},
        {"QU\xc3\xbc", 2, 2},
        {std::string("QU\0JD", 5), 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vornBase64Digits(c.text), c.digits) << c.text;
        EXPECT_EQ(vornBase64Characters(c.text), c.characters) << c.text;
    }
    // Every position in and across the blocks that are tested at once, with the neighbours of
    // the alphabet's ranges and bytes above 127.
    const std::string digits = base64Of(64) + base64Of(64);
    for (const char other : {'@', '[', '`', '{', '.', ':', '*', ',', ' ', '\0', '\x80', '\xc1', '\xe1', '\xff'}) {
        for (size_t at = 0; at < 40; ++at) {
            std::string text = digits.substr(0, 48);
            text[at] = other;
            EXPECT_EQ(vornBase64Digits(text), at) << int(other) << " at " << at;
            EXPECT_EQ(vornBase64Characters(text), at) << int(other) << " at " << at;
            text[at] = '=';
            EXPECT_EQ(vornBase64Digits(text), at) << "= at " << at;
            EXPECT_EQ(vornBase64Characters(text), 48u) << "= at " << at;
        }
    }
    EXPECT_EQ(vornBase64Digits(digits), digits.size());
}
