#pragma once
// Deterministic composition of a story into the columns of its frames: glyph advance 0.5 x point
// size, line height 1.2 x, ascent 0.8 x; greedy breaking after spaces and hyphens (a word longer than
// the line breaks between characters; a line-end space hangs); tabs to the next stop; CR ends a
// paragraph, LF a line; break characters and break-before modes move on to the next column or frame;
// a line fits when its bottom is at most its column's bottom. What does not fit is overset.

#include "PMRect.h"
#include "StoryText.h"
#include "TextStyles.h"

#include <functional>
#include <vector>

struct GlyphRun {
    int32_t start = 0;
    int32_t length = 0;
    double x = 0;                // pasteboard x of the first glyph
    std::vector<double> widths;  // advance of each glyph
    double pointSize = 0;
    bool operator==(const GlyphRun&) const = default;
};

struct ComposedLine {
    int32_t start = 0;
    int32_t length = 0;
    double left = 0;  // pasteboard x where the line's text starts
    double top = 0;
    double baseline = 0;
    double height = 0;
    bool ended = false;  // its last character ends it (paragraph end, line break, break character)
    std::vector<GlyphRun> runs;
    double Bottom() const { return top + height; }
    bool operator==(const ComposedLine&) const = default;
};

struct ComposedColumn {
    UID frame = kInvalidUID;  // the multi-column item
    int32_t column = 0;
    PMRect bounds;  // the column's area in pasteboard coordinates (insets taken off)
    int32_t start = 0;
    int32_t span = 0;
    std::vector<ComposedLine> lines;
    bool operator==(const ComposedColumn&) const = default;
};

struct StoryComposition {
    std::vector<ComposedColumn> columns;  // every column of every frame, in thread order
    int32_t composedEnd = 0;              // the first index no column shows
    int32_t length = 0;                   // the story's length (with its end-of-story character)
    bool IsOverset() const { return composedEnd < length; }
};

// A frame of the thread: its columns in pasteboard coordinates.
struct FrameArea {
    UID frame = kInvalidUID;
    std::vector<PMRect> columns;
};

namespace TextComposer {
constexpr double kAdvanceFactor = 0.5;
constexpr double kLineHeightFactor = 1.2;
constexpr double kAscentFactor = 0.8;
constexpr double kDefaultTabInterval = 36;
constexpr double kFitTolerance = 1e-8;

struct Inputs {
    const StoryText* text = nullptr;
    std::vector<FrameArea> frames;
    // The properties in force at a position.
    std::function<ResolvedStyle(int32_t position)> style;
    // The bounds of an inline item (for its U+FFFC).
    std::function<PMRect(UID item)> itemBounds;
};

StoryComposition Compose(const Inputs& inputs);
// The story index nearest to the point among the columns of one frame; -1 when the frame has none.
int32_t HitTest(const StoryComposition& composition, UID frame, double x, double y);
}  // namespace TextComposer
