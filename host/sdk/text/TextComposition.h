#pragma once
// Composition of a story into the columns of its frames with real fonts: each run of one style is
// shaped on its face (advances, kerning); a line's baseline lies its fonts' ascent below its top and
// the line is 1.2 x its point size high (at least its fonts' ascent plus descent); greedy breaking
// after spaces and hyphens (a word longer than the line breaks between characters; a line-end space
// hangs); tabs to the next stop; CR ends a paragraph, LF a line; break characters and break-before
// modes move on to the next column or frame; a line fits when its bottom is at most its column's
// bottom. What does not fit is overset. The same text, styles and fonts compose the same.

#include "PMRect.h"
#include "StoryText.h"
#include "TableData.h"
#include "TextFonts.h"
#include "TextStyles.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Characters of one face and size on a line.
struct GlyphRun {
    int32_t start = 0;
    int32_t length = 0;
    double x = 0;                // x of the first character, in the text frame's inner coordinates
    std::vector<double> widths;  // advance of each character (UTF-16 unit)
    double pointSize = 0;
    const FontFace* face = nullptr;
    std::vector<PlacedGlyph> glyphs;  // what is drawn; characters without ink have none
    bool operator==(const GlyphRun&) const = default;
};

// A line's glyph runs, shared by the copies of the line and never changed once made: a line
// broken once shows in every composition that reuses it without its runs being copied.
class GlyphRuns {
public:
    GlyphRuns() = default;
    explicit GlyphRuns(std::vector<GlyphRun> runs)
        : runs_(runs.empty() ? nullptr : std::make_shared<const std::vector<GlyphRun>>(std::move(runs))) {}
    const std::vector<GlyphRun>& All() const { return runs_ ? *runs_ : None(); }
    std::vector<GlyphRun>::const_iterator begin() const { return All().begin(); }
    std::vector<GlyphRun>::const_iterator end() const { return All().end(); }
    size_t size() const { return All().size(); }
    bool empty() const { return All().empty(); }
    const GlyphRun& operator[](size_t i) const { return All()[i]; }
    const GlyphRun& front() const { return All().front(); }
    const GlyphRun& back() const { return All().back(); }
    bool operator==(const GlyphRuns& other) const { return runs_ == other.runs_ || All() == other.All(); }

private:
    static const std::vector<GlyphRun>& None() {
        static const std::vector<GlyphRun> none;
        return none;
    }
    std::shared_ptr<const std::vector<GlyphRun>> runs_;
};

struct ComposedLine {
    int32_t start = 0;
    int32_t length = 0;
    double left = 0;  // pasteboard x where the line's text starts
    double top = 0;
    double baseline = 0;
    double height = 0;
    bool ended = false;  // its last character ends it (paragraph end, line break, break character)
    GlyphRuns runs;
    double Bottom() const { return top + height; }
    bool operator==(const ComposedLine&) const = default;
};

struct ComposedColumn {
    UID frame = kInvalidUID;  // the multi-column item
    int32_t column = 0;
    PMRect bounds;  // the column's area in the text frame's inner coordinates (insets taken off)
    int32_t start = 0;
    int32_t span = 0;
    std::vector<ComposedLine> lines;
    bool operator==(const ComposedColumn&) const = default;
};

// One part of a table: the rows one column of a frame shows, the header and footer rows repeated
// around its body rows.
struct TablePart {
    UID frame = kInvalidUID;
    int32_t column = 0;
    int32_t bodyFirst = 0, bodyEnd = 0;  // body rows [bodyFirst, bodyEnd)
    std::vector<int32_t> rows;           // every row shown, in order: header, body, footer
    std::vector<double> rowTops;         // pasteboard top of each of them
    double gridLeft = 0;                 // pasteboard x of the first column's left edge
    PMRect bounds;                       // the columns and the outer strokes' outer halves
    bool operator==(const TablePart&) const = default;
};

// How one table composed: the height of each row, each anchor cell's text position and whether
// its text fits, and the parts it flowed into. Body rows from composedEnd on are overset.
struct TableComposition {
    UID table = kInvalidUID;
    int32_t anchor = 0;                   // story index of the table's anchor
    int32_t span = 0;                     // the anchor and the cell texts
    std::vector<int32_t> cellStarts;      // story index of each anchor cell's text (Cells() order)
    std::vector<int32_t> cellEnds;        // index of each cell's end character
    std::vector<double> rowHeights;
    std::vector<bool> cellOverset;        // per anchor cell
    std::vector<double> cellTextOffsets;  // per anchor cell: its first line's top below the cell's top
    std::vector<TablePart> parts;
    int32_t composedEnd = 0;  // the first body row no part shows
    int32_t bodyEnd = 0;
    bool IsOverset() const { return parts.empty() || composedEnd < bodyEnd; }
    bool operator==(const TableComposition&) const = default;
};

struct StoryComposition {
    std::vector<ComposedColumn> columns;  // every column of every frame, in thread order
    // Each frame's columns: the index of its first in columns, and their count. A thread of many
    // frames asks for each frame's columns, which a search through all of them made quadratic.
    std::unordered_map<UID, std::pair<size_t, size_t>> frameColumns;
    std::vector<TableComposition> tables;  // in story order
    int32_t composedEnd = 0;              // the first index no column shows
    int32_t length = 0;                   // the story's length (with its end-of-story character)
    bool IsOverset() const { return composedEnd < length; }
};

// A frame of the thread: its columns in its inner coordinates.
struct FrameArea {
    UID frame = kInvalidUID;
    std::vector<PMRect> columns;
};

namespace TextComposer {
constexpr double kLineHeightFactor = 1.2;
constexpr double kDefaultTabInterval = 36;
constexpr double kFitTolerance = 1e-8;

// Lines broken before, for compositions of the same text, inline items and styles in other frame
// areas: a line depends only on where it starts, whether a paragraph starts there and its column's
// left and right, never on the column's top or bottom. Its owner empties it when the text, its
// items or the styles change; it empties itself when full.
class LineCache {
public:
    struct Key {
        int32_t start = 0;
        bool paragraphStart = false;
        double left = 0, right = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        ComposedLine line;  // its top at 0
        int32_t end = 0;    // how it ended (the composer's own kinds)
    };
    const Entry* Find(const Key& key) const {
        const auto found = lines_.find(key);
        return found == lines_.end() ? nullptr : &found->second;
    }
    void Add(const Key& key, Entry entry) {
        if (lines_.size() >= kMaxLines) lines_.clear();
        lines_.emplace(key, std::move(entry));
    }
    void Clear() { lines_.clear(); }
    size_t Size() const { return lines_.size(); }

private:
    // A story's lines at a few widths; a bound that no story of a page reaches.
    static constexpr size_t kMaxLines = 1 << 14;
    std::map<Key, Entry> lines_;
};

struct Inputs {
    const StoryText* text = nullptr;
    // Where lines broken before are found and new ones kept; none: every line is broken anew.
    LineCache* lines = nullptr;
    std::vector<FrameArea> frames;
    // The properties in force at a position; the reference lives as long as the inputs.
    std::function<const ResolvedStyle&(int32_t position)> style;
    // The bounds of an inline item (for its U+FFFC).
    std::function<PMRect(UID item)> itemBounds;
    // The table anchored at a U+FFFC; null for an inline item.
    std::function<const TableData*(UID item)> table;
};

StoryComposition Compose(const Inputs& inputs);
// How many compositions ran in the process (for measuring how often layout is redone).
uint64_t CompositionCount();
// The row heights, cell texts and cell overset of one table of the story, measured alone (no
// parts, frames are not looked at): what composing the thread gives for them, for less.
TableComposition MeasureTable(const Inputs& inputs, UID table);
// How many tables were measured alone in the process.
uint64_t TableMeasureCount();
// One row's height in one table of the story, measured with no more of the table than that row
// depends on (the rows above it that merged cells tie it to); -1 when the table has no such row.
double MeasureRow(const Inputs& inputs, UID table, int32_t row);
// How many rows were measured alone in the process.
uint64_t RowMeasureCount();
// The lines of one anchor cell's text (index in Cells()), from the top left of its text area (a
// rotated cell's text on lines as wide as it needs); empty when the table has no such cell.
std::vector<ComposedLine> ComposeCellText(const Inputs& inputs, UID table, size_t cell);
// The story index nearest to the point among the columns of one frame; -1 when the frame has none.
int32_t HitTest(const StoryComposition& composition, UID frame, double x, double y);
}  // namespace TextComposer
