#pragma once
// Base64 texts carried as "xsd:string" elements (a page preview's "content", about a megabyte):
// the length of a run of base64 characters, which the binding's reader and writer of such texts
// pass through in bulk and the test server counts without decoding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The C++ form of xsd__base64Text (ObjectWriteWS.h). Read: the element's text. Written: the
// text, or, when bytes are set, their base64 digits, made by encode piece by piece straight into
// the message, with no text of a megabyte between the bytes and the wire.
class vornBase64Content {
public:
    // Writes the four digits ("=" filled) of every three bytes of data (the last group may be
    // shorter) at out, (count + 2) / 3 * 4 characters.
    using Encoder = void (*)(const uint8_t* data, size_t count, char* out);

    std::string text;
    // Not owned: they must outlive the sending of the message, its retries included.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    Encoder encode = nullptr;
};

// The number of leading characters of text that are digits of the standard alphabet
// ("A"-"Z", "a"-"z", "0"-"9", "+", "/").
size_t vornBase64Digits(std::string_view text);
// The number of leading characters of text that are digits or "=": characters that an XML text
// carries unchanged, neither escaped when written nor decoded when read.
size_t vornBase64Characters(std::string_view text);
