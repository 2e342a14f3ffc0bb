#pragma once
// Decides whether a text is host tagged text and normalises it for insertion into a story. In
// tagged text, reference tags of the system and stray angle brackets are escaped (so that they stay
// literal characters) and "<0xXXXX>" codes become characters; a text that turns out to be plain has
// its escapes undone and each CR LF turned into a CR.
//
// @code
//   TaggedTextScan scan(text);
//   scan.scan();
//   if (scan.isTagged()) importTagged(scan.getText()); else insertPlain(scan.getText());
// @endcode

#include <string>
#include <vector>

class TaggedTextScan {
public:
    explicit TaggedTextScan(std::u16string text) : text(std::move(text)) {}

    // One walk over the text, linear in its length; never fails. A text is scanned once.
    void scan();
    const std::u16string& getText() const { return text; }
    bool isTagged() const { return tagged; }

private:
    // One step of the walk at the "<" at in[i]: appends what it makes of the input; the input
    // position where the walk goes on.
    size_t scanBracket(const std::u16string& in, size_t i);
    // Appends the character escaped (or notes the escape, while the text counts as plain).
    void appendEscaped(char16_t c);
    // The text is tagged from now on: the noted escapes are carried out.
    void becomeTagged();
    // The first ">" at or after the position; npos when none (remembered, so that the walk stays linear).
    size_t nextClose(const std::u16string& in, size_t from);

    std::u16string text;
    bool tagged = false;
    // Positions in the scanned text of characters to escape should the text turn out tagged, and of
    // characters to delete should it stay plain; both ascending.
    std::vector<size_t> pendingEscapes;
    std::vector<size_t> pendingDeletions;
    size_t closePosition = 0;
    bool closeKnown = false;
};
