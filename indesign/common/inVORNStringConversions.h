#pragma once
// Conversions between the system's wide strings (UTF-16) and the host's string types, and the
// streaming of one wide string through a host stream (the carrier of every persistent record).

#include "PMString.h"
#include "WideString.h"

#include <string>

class IPMStream;

// Empty text: an empty host string; otherwise the text, not translatable.
PMString toPMString(const std::u16string& text);
// Narrow (UTF-8) text, not translatable.
PMString narrowToPMString(const std::string& text);
// With translate, the translation of the host string is converted.
std::u16string toWString(const PMString& text, bool translate = false);
std::u16string wideStringToWString(const WideString& text);
WideString toWideString(const std::u16string& text);
WideString makeWideString(const std::u16string& text);
// The UTF-8 form of the untranslated text in Base64 (standard alphabet, "=" padding).
std::string toBase64UTF8(const PMString& text);
// Writes the text through the stream in the host's string format, or replaces it by the stored text.
void readWriteWideString(IPMStream* stream, std::u16string& text);
