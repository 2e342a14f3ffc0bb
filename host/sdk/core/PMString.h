#pragma once
// The host's user-interface string: UTF-16 text that is either a key to translate through the string
// tables or text that is shown as it is.

#include <string>

class WideString;

class PMString {
public:
    enum TranslateDuringCall { kTranslateDuringCall, kDontTranslateDuringCall };

    PMString() = default;
    // A narrow text (UTF-8), translatable until told otherwise.
    PMString(const char* utf8);
    explicit PMString(const std::u16string& text, bool translatable = true);
    explicit PMString(const WideString& text);

    const std::u16string& GetText() const { return text_; }
    // The UTF-8 form ("platform encoding" of this host).
    std::string GetPlatformString() const;
    bool IsEmpty() const { return text_.empty(); }
    int32_t CharCount() const { return static_cast<int32_t>(text_.size()); }

    void SetTranslatable(bool translatable) { translatable_ = translatable; }
    bool IsTranslatable() const { return translatable_; }
    // Replaces a translatable key by its text from the string tables (unknown keys stay as they are)
    // and marks the string not translatable.
    void Translate();
    PMString Translated() const;

    void SetString(const std::u16string& text) { text_ = text; }
    void Append(const PMString& other) { text_ += other.text_; }
    void Append(const std::u16string& text) { text_ += text; }
    void Append(const char* utf8);
    void InsertPlatformString(const std::string& bytes);
    bool operator==(const PMString& other) const { return text_ == other.text_; }

private:
    std::u16string text_;
    bool translatable_ = true;
};
