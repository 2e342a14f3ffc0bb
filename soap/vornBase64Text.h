#pragma once
// Base64 texts carried as "xsd:string" elements (a page preview's "content", about a megabyte):
// the length of a run of base64 characters, which the binding's reader and writer of such texts
// pass through in bulk and the test server counts without decoding.

#include <cstddef>
#include <string_view>

// The number of leading characters of text that are digits of the standard alphabet
// ("A"-"Z", "a"-"z", "0"-"9", "+", "/").
size_t vornBase64Digits(std::string_view text);
// The number of leading characters of text that are digits or "=": characters that an XML text
// carries unchanged, neither escaped when written nor decoded when read.
size_t vornBase64Characters(std::string_view text);
