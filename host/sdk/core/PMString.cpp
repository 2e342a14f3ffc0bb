// The host's user-interface string: a key to translate or text shown as it is.
#include "PMString.h"

#include "HostApp.h"
#include "StringTable.h"
#include "WideString.h"
#include "HostText.h"

// Text is held as UTF-16, so UTF-8 is converted through HostText on the way in and out, and a null
// pointer gives the empty string. Translating clears the flag, so a text already translated is not
// looked up again as a key.
PMString::PMString(const char* utf8) : text_(HostText::FromUTF8(utf8 ? utf8 : "")) {}

PMString::PMString(const std::u16string& text, bool translatable) : text_(text), translatable_(translatable) {}

PMString::PMString(const WideString& text) : text_(text.GetText()) {}

std::string PMString::GetPlatformString() const { return HostText::ToUTF8(text_); }

void PMString::Translate() {
    if (!translatable_) return;
    // Without a current HostApp the key stays as the text.
    if (HostApp* app = HostApp::Current()) text_ = app->Strings().Translate(text_);
    translatable_ = false;
}

PMString PMString::Translated() const {
    PMString copy(*this);
    copy.Translate();
    return copy;
}

void PMString::Append(const char* utf8) { text_ += HostText::FromUTF8(utf8 ? utf8 : ""); }

void PMString::InsertPlatformString(const std::string& bytes) { text_ += HostText::FromUTF8(bytes); }
