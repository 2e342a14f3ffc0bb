#pragma once
// The host's plain wide string, with its own persistent format.

#include <string>

class IPMStream;

class WideString {
public:
    WideString() = default;
    explicit WideString(const std::u16string& text) : text_(text) {}
    const std::u16string& GetText() const { return text_; }
    int32_t CharCount() const { return static_cast<int32_t>(text_.size()); }
    // Writes the text to the stream, or replaces it by the text read.
    void ReadWrite(IPMStream* stream);
    bool operator==(const WideString&) const = default;

private:
    std::u16string text_;
};
