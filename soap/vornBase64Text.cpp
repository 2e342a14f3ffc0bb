// The reader and writer of xsd__base64Text (ObjectWriteWS.h): a text like std::string's, with its
// runs of base64 characters copied in bulk instead of gSOAP's escaping and decoding per character,
// or bytes encoded into the message. Whatever else a text holds goes through gSOAP's own string
// reader and writer, so that every text reads and writes exactly as an "xsd:string" does.
#include "vornBase64Text.h"

#include "soapH.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint8_t kDigit = 1, kFill = 2;

constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> classes{};
    for (char c = 'A'; c <= 'Z'; ++c) classes[static_cast<unsigned char>(c)] = kDigit;
    for (char c = 'a'; c <= 'z'; ++c) classes[static_cast<unsigned char>(c)] = kDigit;
    for (char c = '0'; c <= '9'; ++c) classes[static_cast<unsigned char>(c)] = kDigit;
    classes['+'] = classes['/'] = kDigit;
    classes['='] = kFill;
    return classes;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

// Sixteen characters at a time (a preview is a megabyte), then one by one from the block that
// holds the first other character.
size_t runOf(std::string_view text, uint8_t classes) {
    using Block = unsigned char __attribute__((vector_size(16)));
    size_t n = 0;
    for (; n + sizeof(Block) <= text.size(); n += sizeof(Block)) {
        Block c;
        std::memcpy(&c, text.data() + n, sizeof c);
        // Lanes are all ones where the character belongs: a letter of either case, a decimal
        // digit, "+", "/" and, with kFill, "=".
        auto belongs = ((c | 0x20) - 'a' < 26) | (c - '0' < 10) | (c == '+') | (c == '/');
        if (classes & kFill) belongs |= c == '=';
        uint64_t halves[2];
        std::memcpy(halves, &belongs, sizeof halves);
        if ((halves[0] & halves[1]) != ~uint64_t{0}) break;
    }
    while (n < text.size() && (kClasses[static_cast<unsigned char>(text[n])] & classes)) ++n;
    return n;
}

// Reads the text of the current element as soap_string_in does: the base64 characters at its
// start straight from the input buffer (across refills), then the rest, from the first other
// character on (an entity, a blank, the closing tag), by soap_string_in itself. A look-ahead
// character that the parser holds, or a length limit on texts, leaves the whole text to
// soap_string_in.
bool readText(struct soap* soap, std::string& text) {
    text.clear();
    const bool bulk = !soap->ahead && soap->maxlength <= 0;
    while (bulk && (soap->bufidx < soap->buflen || !soap_recv(soap))) {
        const std::string_view buffered(soap->buf + soap->bufidx, soap->buflen - soap->bufidx);
        const size_t run = vornBase64Characters(buffered);
        text.append(buffered.data(), run);
        soap->bufidx += run;
        if (run < buffered.size()) break;
    }
    const char* rest = soap_string_in(soap, 1, 0, -1, nullptr);
    if (!rest) return false;
    text.append(rest);
    return true;
}

}  // namespace

size_t vornBase64Digits(std::string_view text) { return runOf(text, kDigit); }

size_t vornBase64Characters(std::string_view text) { return runOf(text, kDigit | kFill); }

void soap_default_xsd__base64Text(struct soap*, vornBase64Content* content) { *content = vornBase64Content(); }

void soap_serialize_xsd__base64Text(struct soap*, const vornBase64Content*) {}

namespace {

// Bytes encoded per piece: whole groups of three, so that only the last piece ends in "=".
constexpr size_t kPieceBytes = 3 * 4096;

int writeEncoded(struct soap* soap, const vornBase64Content& content) {
    char digits[kPieceBytes / 3 * 4];
    for (size_t at = 0; at < content.size; at += kPieceBytes) {
        const size_t count = std::min(kPieceBytes, content.size - at);
        content.encode(content.bytes + at, count, digits);
        if (soap_send_raw(soap, digits, (count + 2) / 3 * 4)) return soap->error;
    }
    return SOAP_OK;
}

}  // namespace

int soap_out_xsd__base64Text(struct soap* soap, const char* tag, int id, const vornBase64Content* content,
                             const char* type) {
    const std::string& s = content->text;
    const bool encoded = content->bytes && content->size > 0 && content->encode;
    // Empty texts and texts with characters to escape are written as any other text.
    if (!encoded && (s.empty() || vornBase64Characters(s) < s.size()))
        return soap_out_std__string(soap, tag, id, &s, type);
    if (soap_element_begin_out(soap, tag, soap_embedded_id(soap, id, content, SOAP_TYPE_xsd__base64Text), type) ||
        (encoded ? writeEncoded(soap, *content) : soap_send_raw(soap, s.data(), s.size())) ||
        soap_element_end_out(soap, tag))
        return soap->error;
    return SOAP_OK;
}

// As the generated reader of std::string, with the text read by readText.
vornBase64Content* soap_in_xsd__base64Text(struct soap* soap, const char* tag, vornBase64Content* s, const char* type) {
    (void)type;  // no "xsi:type" check, as for any text
    if (soap_element_begin_in(soap, tag, 1, nullptr)) return nullptr;
    if (!s) s = soap_new_xsd__base64Text(soap, -1);
    if (soap->null && s) s->text.erase();
    if (soap->body && *soap->href != '#') {
        s = static_cast<vornBase64Content*>(soap_id_enter(soap, soap->id, s, SOAP_TYPE_xsd__base64Text,
                                                          sizeof(vornBase64Content), soap->type, soap->arrayType,
                                                          soap_instantiate, soap_fbase));
        if (s && !readText(soap, s->text)) return nullptr;
    } else {
        s = static_cast<vornBase64Content*>(soap_id_forward(
            soap, soap->href,
            soap_id_enter(soap, soap->id, s, SOAP_TYPE_xsd__base64Text, sizeof(vornBase64Content), soap->type,
                          soap->arrayType, soap_instantiate, soap_fbase),
            0, SOAP_TYPE_xsd__base64Text, SOAP_TYPE_xsd__base64Text, sizeof(vornBase64Content), 0, soap_finsert,
            nullptr));
    }
    if (soap->body && soap_element_end_in(soap, tag)) return nullptr;
    return s;
}
