// Conversions between wide strings and the host's string types, and their streaming.
#include "inVORNStringConversions.h"

#include "IPMStream.h"
#include "dtpBase64.h"

// Converts text between UTF-16 or UTF-8 strings and the host's string types. Non-empty host
// strings made here are marked not translatable, so the host takes them as literal text and not as
// string keys. Streaming goes through a WideString in both directions.
PMString toPMString(const std::u16string& text) {
    PMString result;
    if (!text.empty()) result = PMString(WideString(text));
    result.SetTranslatable(false);
    return result;
}

PMString narrowToPMString(const std::string& text) {
    PMString result;
    if (text.empty()) return result;
    result.InsertPlatformString(text);
    result.SetTranslatable(false);
    return result;
}

std::u16string toWString(const PMString& text, bool translate) {
    if (text.IsEmpty()) return {};
    return translate ? text.Translated().GetText() : text.GetText();
}

std::u16string wideStringToWString(const WideString& text) { return text.GetText(); }

WideString toWideString(const std::u16string& text) { return WideString(text); }

WideString makeWideString(const std::u16string& text) { return WideString(text); }

std::string toBase64UTF8(const PMString& text) { return base64Encode(text.GetPlatformString()); }

void readWriteWideString(IPMStream* stream, std::u16string& text) {
    WideString wide(text);
    wide.ReadWrite(stream);
    // When the stream writes, this puts the same text back; when it reads, the text passed in is
    // replaced.
    text = wide.GetText();
}
