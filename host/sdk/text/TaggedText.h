#pragma once
// The stand-in's tagged-text dialect. A header line, the definitions of the styles used, then the
// text: each paragraph opens with its paragraph style ("<pstyle:NAME>") and its overrides
// ("<pli:4>"); character styles and overrides open and close around their runs ("<cstyle:Bold>",
// "<ct:Italic>" ... "<ct:>"); '<', '>' and '\' are escaped with a backslash, control and break
// characters written as "<0xXXXX>", paragraph ends as CR LF; element markers and anchors are left
// out. The long form names the same tags in words ("<ParaStyle:", "<CharStyle:", ...).
//
// Import reads both forms, and also hyperlink sources ("<Hyperlink:=...>") and destinations
// ("<HyperlinkDestDefn:=...>"), which make hyperlinks and no text. It creates the styles it does not
// find, drops tags it does not know, never reads escaped text as a tag, and adds no paragraph end.

#include "StoryText.h"

class IDataBase;

namespace TaggedText {
constexpr int32_t kMaxNesting = 32;  // deeper tag values are broken input

enum class Form { kShort, kLong };

// The range [start, end) of the story as tagged text (the end-of-story character never included).
std::u16string Export(IDataBase* db, UID story, int32_t start, int32_t end, Form form);

// How much of a text the import can take: everything, part of it, or nothing.
enum Fit : int32_t { kCannotImport = 0, kPartialImport = 1, kFullImport = 2 };
Fit Check(const std::u16string& text);
// Builds the text's content, creating the styles and hyperlinks it names in the document.
StoryText Import(IDataBase* db, const std::u16string& text);
}  // namespace TaggedText
