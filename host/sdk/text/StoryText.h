#pragma once
// The content of a story as a value: UTF-16 text ending in the end-of-story character, the paragraph
// and character attributes of every character, the XML element markers (two U+FEFF characters per
// element) and the anchors of inline items (U+FFFC). Edits keep all of it in step: later positions
// shift, a paragraph keeps the attributes of its first character, and a deletion never cuts an
// element in half. Positions are UTF-16 indices; a range is [start, end).

#include "TextAttributes.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class PropertySet;

namespace TextChars {
constexpr char16_t kParagraphEnd = u'\r';
constexpr char16_t kLineBreak = u'\n';
constexpr char16_t kTab = u'\t';
constexpr char16_t kEndOfStory = kParagraphEnd;
constexpr char16_t kMarker = u'\uFEFF';
constexpr char16_t kAnchor = u'\uFFFC';
constexpr char16_t kStyleGroupSeparator = u'\uE00B';
// Ends the text of a table cell; the cell texts follow the table's anchor.
constexpr char16_t kCellEnd = u'\uE00C';
// The automatic page number: shows the number of the page its frame stands on.
constexpr char16_t kPageNumber = u'\uE00D';
// Break characters: the rest of the paragraph goes to the next column, frame or page.
constexpr char16_t kColumnBreak = u'\u001D';
constexpr char16_t kFrameBreak = u'\u001C';
constexpr char16_t kPageBreak = u'\u001E';
}  // namespace TextChars

// A position and the object (element or inline item) that owns the special character there.
struct TextOwner {
    int32_t position;
    UID uid;
    bool operator==(const TextOwner&) const = default;
};

// A copied range: its characters with their attributes, the markers of the elements wholly inside it
// and its anchors, positions relative to the range.
struct StoryFragment {
    std::u16string text;
    std::vector<CharAttributes> chars;
    std::vector<ParaAttributes> paras;
    std::vector<TextOwner> markers;
    std::vector<TextOwner> anchors;
    // Serial number of the document the UIDs above belong to; 0: the one pasted into. A serial, not
    // a pointer, so that a fragment kept after its document closed cannot reach freed objects.
    uint32_t source = 0;
    bool operator==(const StoryFragment&) const = default;
};

// A run of equal attributes.
template <class A>
struct TextRun {
    int32_t start;
    int32_t length;
    A attributes;
};

class StoryText {
public:
    StoryText();

    int32_t Length() const { return static_cast<int32_t>(text_.size()); }
    const std::u16string& Text() const { return text_; }
    std::u16string Range(int32_t start, int32_t end) const;
    const CharAttributes& CharAt(int32_t position) const;
    const ParaAttributes& ParaAt(int32_t position) const;
    std::vector<TextRun<CharAttributes>> CharRuns() const;
    std::vector<TextRun<ParaAttributes>> ParaRuns() const;
    // The paragraph holding the position: its first index and the index after its paragraph end.
    std::pair<int32_t, int32_t> ParagraphAt(int32_t position) const;
    const std::vector<TextOwner>& Markers() const { return markers_; }
    const std::vector<TextOwner>& Anchors() const { return anchors_; }
    // The two marker positions of an element; {-1, -1} when the story holds none.
    std::pair<int32_t, int32_t> MarkersOf(UID element) const;
    int32_t AnchorPosition(UID item) const;
    // True when a new element over [start, end) would nest with every element of the story.
    bool CanMark(int32_t start, int32_t end) const;
    // The innermost element whose markers enclose the position (a marker's own position counts as
    // inside); kInvalidUID when none.
    UID ElementAt(int32_t position) const;
    // The elements whose start marker lies in [start, end), in story order.
    std::vector<UID> ElementsStartingIn(int32_t start, int32_t end) const;

    // Inserting is allowed at 0 .. Length() - 1 (before the end-of-story character). Inserted
    // characters take the attributes of the character before (in the same paragraph) or at the position.
    bool Insert(int32_t position, const std::u16string& text);
    // Inserts a copied range with its own attributes, markers and anchors (owners as the fragment names them).
    bool Insert(int32_t position, const StoryFragment& fragment);
    StoryFragment Copy(int32_t start, int32_t end) const;
    // Deletes the range but for markers whose partner lies outside it; the end-of-story character
    // stays. The elements and items whose characters went are appended to the lists.
    bool Delete(int32_t start, int32_t end, std::vector<UID>* removedElements = nullptr,
                std::vector<UID>* removedAnchors = nullptr);
    // Inserts the two markers of an element around [start, end); false when it would cross another.
    bool Mark(int32_t start, int32_t end, UID element);
    // Removes an element's two markers (keeping its content).
    bool Unmark(UID element);
    bool InsertAnchor(int32_t position, UID item);
    // Makes the U+FFFC already at the position the anchor of the item; false when the character is
    // another or anchors an item already.
    bool AnchorCharacter(int32_t position, UID item);

    // Paragraph attributes of every paragraph overlapping [start, end); an empty range means the
    // paragraph at start. A range ending just behind a paragraph end leaves the next paragraph alone.
    void SetParagraphStyle(int32_t start, int32_t end, UID style, bool replaceOverrides);
    void SetParagraphOverrides(int32_t start, int32_t end, const TextOverrides& overrides);
    void SetCharStyle(int32_t start, int32_t end, UID style, bool replaceOverrides);
    void SetCharOverrides(int32_t start, int32_t end, const TextOverrides& overrides);
    void SetHyperlink(int32_t start, int32_t end, UID source);

    // The paragraphs an edit of [start, end) can change, with their attributes, markers and anchors:
    // those from the paragraph at start through the one at end (inserting at end or deleting up to
    // it changes the paragraph there). The edit is undone by restoring them over the same place.
    struct Saved {
        int32_t start = 0;
        int32_t end = 0;
        int32_t length = 0;  // of the whole text then
        std::u16string text;
        std::vector<TextRun<CharAttributes>> chars;
        std::vector<TextRun<ParaAttributes>> paras;
        std::vector<TextOwner> markers;
        std::vector<TextOwner> anchors;
        size_t HeapBytes() const;
    };
    Saved Save(int32_t start, int32_t end) const;
    // Puts the saved paragraphs back in place of what an edit within them made of them.
    void Restore(const Saved& saved);

    // The persistent form: the text, its runs, markers and anchors; equal content gives equal data.
    void Properties(PropertySet& p);
    bool operator==(const StoryText& other) const;

private:
    uint32_t internChar(const CharAttributes& attributes);
    uint32_t internPara(const ParaAttributes& attributes);
    bool insertAt(int32_t position, const std::u16string& text, const std::vector<uint32_t>& chars,
                  const std::vector<uint32_t>& paras);
    void shiftOwners(int32_t position, int32_t count);
    // Gives every character of each paragraph overlapping [start, end) (the one at start when
    // empty) its first character's attributes.
    void normaliseParagraphs(int32_t start, int32_t end);
    template <class F>
    void changeChars(int32_t start, int32_t end, F change);
    template <class F>
    void changeParagraphs(int32_t start, int32_t end, F change);
    bool valid(int32_t start, int32_t end) const { return start >= 0 && start <= end && end <= Length(); }
    // The index of the first marker at or after the position.
    size_t markerIndexAt(int32_t position) const;
    // Rebuilds the element -> marker index from markers_.
    void indexMarkers();
    // Puts a marker in position order and moves the indices of the markers behind it.
    void addMarker(const TextOwner& marker);

    std::u16string text_;
    std::vector<uint32_t> chars_;  // index into charTable_ per character
    std::vector<uint32_t> paras_;  // index into paraTable_ per character
    std::vector<CharAttributes> charTable_;
    std::vector<ParaAttributes> paraTable_;
    std::vector<TextOwner> markers_;  // ordered by position
    // Per element, the indices in markers_ of its first and last marker and their count: an element
    // is marked when it has two. Kept with markers_, so that a look-up costs no walk of the story.
    struct MarkerSlots {
        uint32_t first;
        uint32_t last;
        uint32_t count;
    };
    std::unordered_map<UID, MarkerSlots> markerSlots_;
    size_t unpaired_ = 0;  // elements with a single marker (only a damaged file makes them)
    std::vector<TextOwner> anchors_;  // ordered by position
};
