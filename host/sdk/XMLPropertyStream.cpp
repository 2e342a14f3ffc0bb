// IPMStream over the children of an XML element, one element per value.
#include "XMLPropertyStream.h"

#include "HostText.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Text that XML 1.0 cannot carry (control characters, unpaired surrogates) is written as code units.
bool plainText(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // Tabs and line breaks are below 0x20 as well, so text with them is also written as code
        // units.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return false;
        // A high surrogate must be followed by a low one; the pair is then skipped as a whole, so
        // a low one met on its own is unpaired.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::string toHex(const std::u16string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char16_t c : text)
        for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(c >> shift) & 0xF];
    return hex;
}

bool fromHex(const char* hex, std::u16string& text) {
    size_t length = std::strlen(hex);
    if (length % 4) return false;
    // Collected apart, so that text stays unchanged when a later group proves malformed.
    std::u16string out;
    for (size_t i = 0; i < length; i += 4) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex + i, hex + i + 4, value, 16);
        if (ec != std::errc() || end != hex + i + 4) return false;
        out += static_cast<char16_t>(value);
    }
    text = std::move(out);
    return true;
}

}  // namespace

XMLPropertyStream::XMLPropertyStream(pugi::xml_node node, bool reading) : node_(node), reading_(reading) {}

// Values are read back strictly in the order they were written, one sibling per call. A missing
// element or one of another name sets failed_, after which further calls return an empty node and
// the callers leave their values alone.
pugi::xml_node XMLPropertyStream::next(const char* kind) {
    if (failed_) return {};
    // started_ tells a cursor not yet placed from one that has run off the end; both are empty
    // nodes.
    cursor_ = started_ ? cursor_.next_sibling() : node_.first_child();
    started_ = true;
    if (!cursor_ || std::strcmp(cursor_.name(), kind) != 0) {
        failed_ = true;
        return {};
    }
    return cursor_;
}

// The whole attribute must be a number that fits T: "12x" stops at the x and fails, as does a
// number out of range. The value changes only on success.
template <class T>
void XMLPropertyStream::xferInteger(const char* kind, T& value) {
    if (!reading_) {
        node_.append_child(kind).append_attribute("v") = std::to_string(value).c_str();
        return;
    }
    pugi::xml_node n = next(kind);
    if (!n) return;
    const char* text = n.attribute("v").value();
    T parsed{};
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), parsed);
    if (ec != std::errc() || *end != '\0')
        failed_ = true;
    else
        value = parsed;
}

void XMLPropertyStream::XferBool(bool& value) {
    int32_t number = value ? 1 : 0;
    xferInteger("b", number);
    // Any number but 0 reads as true. After a failure the caller's value is kept.
    if (reading_ && !failed_) value = number != 0;
}

void XMLPropertyStream::XferByte(uint8_t& value) {
    uint32_t number = value;
    xferInteger("i8", number);
    if (reading_ && !failed_) value = static_cast<uint8_t>(number);
}

// The element name doubles as a type check: a value written as "i16" cannot be read back as "i".
void XMLPropertyStream::XferInt16(int16_t& value) { xferInteger("i16", value); }
void XMLPropertyStream::XferInt32(int32_t& value) { xferInteger("i", value); }
void XMLPropertyStream::XferInt64(int64_t& value) { xferInteger("l", value); }
void XMLPropertyStream::XferUID(UID& value) { xferInteger("u", value); }

void XMLPropertyStream::XferReal(double& value) {
    if (!reading_) {
        // The shortest text that reads back to the same double, whatever the locale.
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars adds no terminating zero, so the string is built from the end it returns.
        node_.append_child("r").append_attribute("v") = std::string(buffer, end).c_str();
        return;
    }
    pugi::xml_node n = next("r");
    if (!n) return;
    const char* text = n.attribute("v").value();
    double parsed = 0;
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), parsed);
    if (ec != std::errc() || *end != '\0')
        failed_ = true;
    else
        value = parsed;
}

void XMLPropertyStream::XferWideString(std::u16string& value) {
    if (!reading_) {
        pugi::xml_node n = node_.append_child("s");
        if (plainText(value))
            n.append_attribute("v") = HostText::ToUTF8(value).c_str();
        else
            n.append_attribute("hex") = toHex(value).c_str();
        return;
    }
    pugi::xml_node n = next("s");
    if (!n) return;
    // The attribute's name tells which form was written; hex is looked for first, and plain UTF-8
    // is read only without it.
    if (pugi::xml_attribute hex = n.attribute("hex")) {
        if (!fromHex(hex.value(), value)) failed_ = true;
        return;
    }
    value = HostText::FromUTF8(n.attribute("v").value());
}
