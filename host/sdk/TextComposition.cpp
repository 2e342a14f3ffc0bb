// The deterministic text composer and its hit test.
#include "TextComposition.h"

#include <algorithm>
#include <cmath>

using namespace TextChars;

namespace TextComposer {
namespace {

// What a line's last character asks of Run: kParagraph and kLine go on in the same column, kColumn
// leaves it, and kFrame also skips the frame's remaining columns.
enum class LineEnd { kNone, kParagraph, kLine, kColumn, kFrame };

LineEnd endKind(char16_t c) {
    switch (c) {
        case kParagraphEnd: return LineEnd::kParagraph;
        case kLineBreak: return LineEnd::kLine;
        case kColumnBreak: return LineEnd::kColumn;
        case kFrameBreak:
        case kPageBreak: return LineEnd::kFrame;
        default: return LineEnd::kNone;
    }
}

// The second half of a surrogate pair takes no width, so a character stored as two code units
// advances once.
bool zeroWidth(char16_t c) { return c == kMarker || (c >= 0xDC00 && c <= 0xDFFF) || endKind(c) != LineEnd::kNone; }

// Expects ascending stops, since the first match wins and the last entry counts as the furthest.
// Beyond it, stops fall on multiples of 36: with stops 20 and 50, x 20 gives 50 and x 60 gives 72.
// The tolerance makes text already at a stop move on to the next.
double nextTabStop(const std::vector<double>& stops, double x) {
    for (double stop : stops)
        if (stop > x + kFitTolerance) return stop;
    double last = stops.empty() ? 0 : std::max(stops.back(), 0.0);
    double beyond = std::max(x, last);
    return (std::floor(beyond / kDefaultTabInterval + kFitTolerance) + 1) * kDefaultTabInterval;
}

// Good for one Run, which moves the result out. It keeps references to the inputs and their text,
// so both must outlive it.
class Composer {
public:
    explicit Composer(const Inputs& in) : in_(in), text_(in.text->Text()) {
        for (const FrameArea& frame : in.frames)
            for (size_t c = 0; c < frame.columns.size(); ++c) {
                ComposedColumn column;
                column.frame = frame.frame;
                column.column = static_cast<int32_t>(c);
                column.bounds = frame.columns[c];
                result_.columns.push_back(column);
            }
        result_.length = in.text->Length();
        styles_.reserve(text_.size());
        // Styles are resolved once per index up front, so that breakLine can measure the same
        // characters again without calling back.
        for (int32_t i = 0; i < result_.length; ++i) styles_.push_back(in.style(i));
    }

    // Fills the columns in order while pos moves forward through the story. A column ends when a
    // line does not fit, a break sends the text on, or the story runs out. The next column goes on
    // from the same pos.
    StoryComposition Run() {
        int32_t pos = 0;
        // The index whose break-before was last handled, so the paragraph is not tested again when
        // it opens the next column.
        int32_t breakDoneAt = -1;
        size_t c = 0;
        while (c < result_.columns.size()) {
            ComposedColumn& column = result_.columns[c];
            column.start = pos;
            double y = column.bounds.top;
            size_t next = c + 1;  // where composition goes on after this column
            bool stop = false;
            while (pos < result_.length) {
                bool paragraphStart = pos == 0 || text_[static_cast<size_t>(pos - 1)] == kParagraphEnd;
                int32_t mode = paragraphStart ? styles_[static_cast<size_t>(pos)].breakBefore : 0;
                // Mode 2 leaves a column that has lines; 3 and above leave a frame that has lines
                // in this or an earlier column. A mode 3 paragraph at the top of a second column
                // therefore still moves on if the first column holds text.
                if (mode >= 2 && breakDoneAt != pos) {
                    breakDoneAt = pos;
                    if (mode >= 3 && !frameIsEmpty(c)) {
                        next = nextFrame(c);
                        break;
                    }
                    if (mode == 2 && !column.lines.empty()) break;
                }
                LineEnd end = LineEnd::kNone;
                ComposedLine line = breakLine(column, pos, paragraphStart, end);
                // breakLine measures from 0, so the line is moved down to y here, before its
                // bottom is tested.
                line.top = y;
                line.baseline += y;
                // A line that does not fit is dropped without moving pos, and the next column
                // breaks it anew to its own width. At 12 points a line is 14.4 high, so a column
                // 30 high takes two.
                if (line.Bottom() > column.bounds.bottom + kFitTolerance) {
                    // A line that no empty column can take leaves the rest of the story overset.
                    stop = column.lines.empty();
                    break;
                }
                y = line.Bottom();
                pos = line.start + line.length;
                column.lines.push_back(std::move(line));
                if (end == LineEnd::kColumn) break;
                if (end == LineEnd::kFrame) {
                    next = nextFrame(c);
                    break;
                }
            }
            column.span = pos - column.start;
            if (stop) break;
            // Columns skipped by a frame break show nothing.
            for (size_t skipped = c + 1; skipped < next && skipped < result_.columns.size(); ++skipped)
                result_.columns[skipped].start = pos;
            c = next;
        }
        // After a stop the later columns were not visited; they get an empty range at the first
        // overset character.
        for (size_t rest = c + 1; rest < result_.columns.size(); ++rest) result_.columns[rest].start = pos;
        result_.composedEnd = pos;
        return std::move(result_);
    }

private:
    bool frameIsEmpty(size_t c) const {
        // Walks back from c to the frame's first column. The test runs before the decrement, so
        // index 0 is included and the unsigned counter ends there.
        for (size_t i = c + 1; i-- > 0 && result_.columns[i].frame == result_.columns[c].frame;)
            if (!result_.columns[i].lines.empty()) return false;
        return true;
    }
    // Yields the column count when no other frame follows, which ends the loop in Run.
    size_t nextFrame(size_t c) const {
        size_t next = c + 1;
        while (next < result_.columns.size() && result_.columns[next].frame == result_.columns[c].frame) ++next;
        return next;
    }

    double advance(int32_t i, double x, double lineLeftOffset) const {
        char16_t ch = text_[static_cast<size_t>(i)];
        const ResolvedStyle& style = styles_[static_cast<size_t>(i)];
        if (zeroWidth(ch)) return 0;
        // Stops are measured from the column's left edge, not from the indented line start. With
        // an offset of 10 and x 20 the tab starts at 30, reaches the default stop at 36 and is 6
        // wide.
        if (ch == kTab) return nextTabStop(style.tabStops, lineLeftOffset + x) - (lineLeftOffset + x);
        if (ch == kAnchor) return itemBounds(i).Width();
        return kAdvanceFactor * style.pointSize;
    }
    // An anchor without an entry in the list, or inputs without the callback, give a default
    // rectangle.
    PMRect itemBounds(int32_t i) const {
        for (const TextOwner& anchor : in_.text->Anchors())
            if (anchor.position == i) return in_.itemBounds ? in_.itemBounds(anchor.uid) : PMRect();
        return {};
    }

    // The line from pos: its characters, glyph runs and height (its top and baseline relative to 0).
    ComposedLine breakLine(const ComposedColumn& column, int32_t pos, bool paragraphStart, LineEnd& end) const {
        ComposedLine line;
        const ResolvedStyle& first = styles_[static_cast<size_t>(pos)];
        // The line's first character decides its indents. With the column at 100, a left indent of
        // 20 and a first line indent of -10, a paragraph starts at 110 and its further lines at
        // 120.
        double left = column.bounds.left + first.leftIndent + (paragraphStart ? first.firstLineIndent : 0);
        double width = column.bounds.right - first.rightIndent - left;
        double offset = left - column.bounds.left;
        double x = 0;
        int32_t i = pos, lastBreak = -1;
        // Holds one width per character from pos, so widths[k - pos] belongs to character k; the
        // zero pushed for an ending character keeps that true.
        std::vector<double> widths;
        while (i < result_.length) {
            char16_t ch = text_[static_cast<size_t>(i)];
            double w = advance(i, x, offset);
            if (endKind(ch) != LineEnd::kNone) {
                end = endKind(ch);
                line.ended = true;
                widths.push_back(0);
                ++i;
                break;
            }
            bool hangs = ch == u' ';
            // A space is accepted even past the edge, and so is the first character, which gives
            // the line at least one character and keeps Run advancing. With 12 point text (6 per
            // glyph) and width 40, "abc defgh" overflows at f (42) and falls back to the four
            // characters "abc ".
            if (!hangs && i > pos && x + w > width + kFitTolerance) {
                if (lastBreak > pos) {
                    widths.resize(static_cast<size_t>(lastBreak - pos));
                    i = lastBreak;
                }
                break;
            }
            x += w;
            widths.push_back(w);
            ++i;
            // The break lies after the space or hyphen, which therefore stays on this line.
            if (hangs || ch == u'-') lastBreak = i;
        }
        line.start = pos;
        line.length = i - pos;
        line.left = left;
        double size = 0, itemHeight = 0, runX = left;
        for (int32_t k = pos; k < i; ++k) {
            const ResolvedStyle& style = styles_[static_cast<size_t>(k)];
            size = std::max(size, style.pointSize);
            if (text_[static_cast<size_t>(k)] == kAnchor) itemHeight = std::max(itemHeight, itemBounds(k).Height());
            double w = widths[static_cast<size_t>(k - pos)];
            // Only a change of point size starts a new run; other style differences do not split
            // it.
            if (line.runs.empty() || line.runs.back().pointSize != style.pointSize) {
                GlyphRun run;
                run.start = k;
                run.x = runX;
                run.pointSize = style.pointSize;
                line.runs.push_back(run);
            }
            line.runs.back().length++;
            line.runs.back().widths.push_back(w);
            runX += w;
        }
        // An inline item stands on the baseline and raises the line if taller than the text's
        // ascent. With 10 point text and an item 30 high, the ascent is 30 and the height 12 + (30
        // - 8) = 34.
        double ascent = std::max(kAscentFactor * size, itemHeight);
        line.baseline = ascent;
        // Written so that a line without inline items is exactly 1.2 x its point size high.
        line.height = kLineHeightFactor * size + (ascent - kAscentFactor * size);
        return line;
    }

    const Inputs& in_;
    const std::u16string& text_;
    std::vector<ResolvedStyle> styles_;
    StoryComposition result_;
};

}  // namespace

// Without text or a style callback the result has no columns; the itemBounds callback may be left
// out.
StoryComposition Compose(const Inputs& inputs) {
    if (!inputs.text || !inputs.style) return {};
    return Composer(inputs).Run();
}

// Picks the column by horizontal distance alone, then the line by y, then the glyph by x. On equal
// distance the earlier column wins.
int32_t HitTest(const StoryComposition& composition, UID frame, double x, double y) {
    const ComposedColumn* best = nullptr;
    double bestDistance = 0;
    for (const ComposedColumn& column : composition.columns) {
        if (column.frame != frame) continue;
        double distance = x < column.bounds.left ? column.bounds.left - x : std::max(0.0, x - column.bounds.right);
        if (!best || distance < bestDistance) {
            best = &column;
            bestDistance = distance;
        }
    }
    if (!best) return -1;
    // Run sets a start for skipped and overset columns too, so an empty column still answers with
    // an index.
    if (best->lines.empty()) return best->start;
    // The last line is the default for points below the text; a point above it gets the first
    // line, whose bottom is already below y.
    const ComposedLine* line = &best->lines.back();
    for (const ComposedLine& candidate : best->lines)
        if (y < candidate.Bottom()) {
            line = &candidate;
            break;
        }
    int32_t position = line->start;
    for (const GlyphRun& run : line->runs) {
        double glyphX = run.x;
        for (double w : run.widths) {
            // The middle of a glyph divides the positions before and after it: with 6 wide glyphs
            // from x 100, 102 gives the first index and 104 the second.
            if (x < glyphX + w / 2) return position;
            glyphX += w;
            ++position;
        }
    }
    // Behind the line's last glyph: before the character that ends it, if one does.
    int32_t end = line->start + line->length;
    return line->ended ? end - 1 : end;
}

}  // namespace TextComposer
