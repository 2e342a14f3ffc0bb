#pragma once
// Base64 text (RFC 4648) for passwords, authorisation headers and binary data inside XML.
// The encoder offers the standard and the URL-safe alphabet; the decoder knows the standard one
// and skips every other byte (padding, line breaks, blanks).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string base64Encode(const void* data, size_t count, bool urlSafe);
inline std::string base64Encode(const std::string& bytes, bool urlSafe = false) {
    return base64Encode(bytes.data(), bytes.size(), urlSafe);
}
// The standard digits of count bytes ("=" filled), (count + 2) / 3 * 4 characters at out.
void base64EncodeInto(const uint8_t* data, size_t count, char* out);

// Exactly the bytes the text encodes: a last group of two or three digits gives one or two
// bytes, a single leftover digit none.
std::vector<uint8_t> base64Decode(const std::string& text);
// For data that must be base64 whole: empty unless the text holds only digits of the standard
// alphabet, white space and at most two "=" at its end, in a length that carries whole bytes.
std::vector<uint8_t> base64DecodeStrict(const std::string& text);

// The stored passwords are base64 text; the transport layers need the clear value. Without
// decoding the text is returned unchanged; with it, the decoded bytes up to the first zero byte.
std::string decodePassword(const std::string& text, bool decode);
