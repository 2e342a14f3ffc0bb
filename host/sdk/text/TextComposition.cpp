// The text composer (shaped runs, line breaking, frames, columns and tables) and its hit test.
#include "TextComposition.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <cmath>

using namespace TextChars;

namespace TextComposer {
namespace {

enum class LineEnd { kNone, kParagraph, kLine, kColumn, kFrame };

// A width no line of text reaches: text set in it breaks only where its characters say.
constexpr double kUnbounded = 1e9;

LineEnd endKind(char16_t c) {
    switch (c) {
        case kParagraphEnd: return LineEnd::kParagraph;
        case kLineBreak:
        case kCellEnd: return LineEnd::kLine;
        case kColumnBreak: return LineEnd::kColumn;
        case kFrameBreak:
        case kPageBreak: return LineEnd::kFrame;
        default: return LineEnd::kNone;
    }
}

bool zeroWidth(char16_t c) { return c == kMarker || (c >= 0xDC00 && c <= 0xDFFF) || endKind(c) != LineEnd::kNone; }

// Characters set in glyphs of the font, shaped together while their style stays the same (a low
// surrogate goes with its high one); the others are measured alone and draw no glyph. Every
// character that ends a line but the cell end is a control character.
inline bool shapedCharacter(char16_t c) {
    static_assert(kParagraphEnd < 0x20 && kLineBreak < 0x20 && kColumnBreak < 0x20 && kFrameBreak < 0x20 &&
                  kPageBreak < 0x20);
    return c >= 0x20 && c != kMarker && c != kAnchor && c != kPageNumber && c != kCellEnd;
}

// An automatic page number takes the room of one digit.
constexpr std::u16string_view kPageNumberStandIn = u"0";

double nextTabStop(const std::vector<double>& stops, double x) {
    for (double stop : stops)
        if (stop > x + kFitTolerance) return stop;
    double last = stops.empty() ? 0 : std::max(stops.back(), 0.0);
    double beyond = std::max(x, last);
    return (std::floor(beyond / kDefaultTabInterval + kFitTolerance) + 1) * kDefaultTabInterval;
}

class Composer {
public:
    explicit Composer(const Inputs& in) : in_(in), text_(in.text->Text()) {
        for (const FrameArea& frame : in.frames) {
            result_.frameColumns[frame.frame] = {result_.columns.size(), frame.columns.size()};
            for (size_t c = 0; c < frame.columns.size(); ++c) {
                ComposedColumn column;
                column.frame = frame.frame;
                column.column = static_cast<int32_t>(c);
                column.bounds = frame.columns[c];
                result_.columns.push_back(column);
            }
        }
        result_.length = in.text->Length();
        styles_.resize(static_cast<size_t>(std::max<int32_t>(result_.length, 0)));
        segmentOf_.assign(styles_.size(), -1);
        tableIn_.assign(result_.columns.size(), false);
        if (in.table)
            for (const TextOwner& anchor : in.text->Anchors())
                if (const TableData* table = in.table(anchor.uid)) tables_.push_back({anchor.position, anchor.uid, table});
    }

    // The measures of the story's table alone: its row heights and cell texts, no parts.
    TableComposition Measure(UID table) const {
        TableComposition tc;
        for (const AnchoredTable& t : tables_)
            if (t.uid == table) {
                tc.table = t.uid;
                tc.anchor = t.position;
                measureTable(t, tc);
            }
        return tc;
    }

    // The lines of one anchor cell's text of the story's table; empty when there is none.
    std::vector<ComposedLine> CellText(UID table, size_t cell) const {
        std::vector<ComposedLine> lines;
        for (const AnchoredTable& t : tables_)
            if (t.uid == table && cell < t.data->Cells().size())
                cellNeed(*t.data, t.data->Cells()[cell], FindCellTexts(text_, t.position, t.data->Cells().size())[cell], lines);
        return lines;
    }

    // One row's height of the story's table, its other rows not measured; -1 when there is none.
    double MeasureRow(UID table, int32_t row) const {
        for (const AnchoredTable& t : tables_)
            if (t.uid == table && row >= 0 && row < t.data->RowCount()) return measureRow(t, row);
        return -1;
    }

    StoryComposition Run() {
        int32_t pos = 0;
        int32_t breakDoneAt = -1;
        size_t c = 0;
        while (c < result_.columns.size()) {
            result_.columns[c].start = pos;
            double y = result_.columns[c].bounds.top;
            size_t next = c + 1;  // where composition goes on after this column
            bool stop = false;
            while (pos < result_.length) {
                if (const AnchoredTable* table = tableAt(pos)) {
                    // The table flows on from column to column; text goes on below its last part.
                    if (!composeTable(*table, c, y, pos)) {
                        stop = true;
                        break;
                    }
                    next = c + 1;  // the table may have moved on to a later column
                    continue;
                }
                ComposedColumn& column = result_.columns[c];
                bool paragraphStart = pos == 0 || text_[static_cast<size_t>(pos - 1)] == kParagraphEnd;
                int32_t mode = paragraphStart ? style(pos).breakBefore : 0;
                if (mode >= 2 && breakDoneAt != pos) {
                    breakDoneAt = pos;
                    if (mode >= 3 && !frameIsEmpty(c)) {
                        next = nextFrame(c);
                        break;
                    }
                    if (mode == 2 && !columnIsEmpty(c)) break;
                }
                LineEnd end = LineEnd::kNone;
                ComposedLine line = breakLine(column.bounds, pos, paragraphStart, end);
                line.top = y;
                line.baseline += y;
                // A column or frame break alone on its line (after a table that fills the column)
                // sends what follows on; it takes no room, so it ends this column instead of
                // taking a line of the next one.
                const bool breakOnly = line.length == 1 && (end == LineEnd::kColumn || end == LineEnd::kFrame);
                if (breakOnly && line.Bottom() > column.bounds.bottom + kFitTolerance) {
                    line.height = std::max(0.0, column.bounds.bottom - y);
                    line.baseline = y + line.height;
                }
                if (line.Bottom() > column.bounds.bottom + kFitTolerance) {
                    // A line that no empty column can take leaves the rest of the story overset.
                    stop = columnIsEmpty(c);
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
            if (c >= result_.columns.size()) break;
            result_.columns[c].span = pos - result_.columns[c].start;
            if (stop) break;
            // Columns skipped by a frame break show nothing.
            for (size_t skipped = c + 1; skipped < next && skipped < result_.columns.size(); ++skipped)
                result_.columns[skipped].start = pos;
            c = next;
        }
        for (size_t rest = c + 1; rest < result_.columns.size(); ++rest) result_.columns[rest].start = pos;
        result_.composedEnd = pos;
        return std::move(result_);
    }

private:
    // Resolved on first use: a measure or an overset story reads only part of the text.
    const ResolvedStyle& style(int32_t i) const {
        const ResolvedStyle*& known = styles_[static_cast<size_t>(i)];
        if (!known) known = &in_.style(i);
        return *known;
    }
    bool columnIsEmpty(size_t c) const { return result_.columns[c].lines.empty() && !tableIn_[c]; }
    bool frameIsEmpty(size_t c) const {
        for (size_t i = c + 1; i-- > 0 && result_.columns[i].frame == result_.columns[c].frame;)
            if (!columnIsEmpty(i)) return false;
        return true;
    }
    size_t nextFrame(size_t c) const {
        size_t next = c + 1;
        while (next < result_.columns.size() && result_.columns[next].frame == result_.columns[c].frame) ++next;
        return next;
    }

    // The face of a style, found once per style in the composition.
    const FontFace& face(const ResolvedStyle& style) const {
        for (const auto& [known, face] : faces_)
            if (known == &style) return *face;
        faces_.emplace_back(&style, &TextFonts::Find(style.fontFamily, style.fontStyle));
        return *faces_.back().second;
    }

    // A run of shaped characters of one style [start, end).
    struct Segment {
        int32_t start;
        int32_t end;
        std::shared_ptr<const ShapedText> shaped;
    };
    // The segment of the shaped character at i, shaped on first use.
    const Segment& segment(int32_t i) const {
        int32_t& known = segmentOf_[static_cast<size_t>(i)];
        if (known >= 0) return segments_[static_cast<size_t>(known)];
        const ResolvedStyle* own = &style(i);
        auto joins = [&](int32_t k) { return shapedCharacter(text_[static_cast<size_t>(k)]) && &style(k) == own; };
        int32_t start = i, end = i + 1;
        while (start > 0 && joins(start - 1)) --start;
        while (end < result_.length && joins(end)) ++end;
        const std::u16string_view text = std::u16string_view(text_).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        segments_.push_back({start, end, TextFonts::Shape(face(*own), text)});
        const int32_t number = static_cast<int32_t>(segments_.size() - 1);
        for (int32_t k = start; k < end; ++k) segmentOf_[static_cast<size_t>(k)] = number;
        return segments_.back();
    }

    double advance(int32_t i, double x, double lineLeftOffset) const {
        char16_t ch = text_[static_cast<size_t>(i)];
        const ResolvedStyle& style = this->style(i);
        if (zeroWidth(ch)) return 0;
        if (ch == kTab) return nextTabStop(style.tabStops, lineLeftOffset + x) - (lineLeftOffset + x);
        if (ch == kAnchor) return itemBounds(i).Width();
        const FontFace& face = this->face(style);
        if (ch == kPageNumber) return static_cast<double>(TextFonts::Shape(face, kPageNumberStandIn)->Width()) * face.Scale(style.pointSize);
        if (!shapedCharacter(ch)) return 0;
        const Segment& segment = this->segment(i);
        return segment.shaped->advances[static_cast<size_t>(i - segment.start)] * face.Scale(style.pointSize);
    }
    // The glyphs of the run's characters, placed at the characters' composed positions.
    void placeGlyphs(GlyphRun& run) const {
        double x = 0;
        const double scale = run.face->Scale(run.pointSize);
        run.glyphs.reserve(static_cast<size_t>(run.length));  // a glyph per character, but for ligatures and marks
        // Clusters rise along the glyphs of left-to-right text, as the characters do: the glyphs
        // of a segment are walked once, from where its first character of the run finds them.
        int32_t segmentNumber = -1;
        std::vector<ShapedGlyph>::const_iterator glyph;
        for (int32_t k = run.start; k < run.start + run.length; ++k) {
            const double at = x;
            x += run.widths[static_cast<size_t>(k - run.start)];
            const int32_t number = segmentOf_[static_cast<size_t>(k)];
            if (!shapedCharacter(text_[static_cast<size_t>(k)]) || number < 0) continue;
            const Segment& segment = segments_[static_cast<size_t>(number)];
            const auto cluster = static_cast<uint32_t>(k - segment.start);
            const std::vector<ShapedGlyph>& glyphs = segment.shaped->glyphs;
            if (number != segmentNumber) {
                segmentNumber = number;
                glyph = std::lower_bound(glyphs.begin(), glyphs.end(), cluster,
                                         [](const ShapedGlyph& g, uint32_t c) { return g.cluster < c; });
            }
            while (glyph != glyphs.end() && glyph->cluster < cluster) ++glyph;
            for (double pen = at; glyph != glyphs.end() && glyph->cluster == cluster; ++glyph) {
                run.glyphs.push_back({glyph->id, pen + glyph->xOffset * scale, -glyph->yOffset * scale});
                pen += glyph->advance * scale;
            }
        }
    }
    PMRect itemBounds(int32_t i) const {
        for (const TextOwner& anchor : in_.text->Anchors())
            if (anchor.position == i) return in_.itemBounds ? in_.itemBounds(anchor.uid) : PMRect();
        return {};
    }

    // The line from pos: its characters, glyph runs and height (its top and baseline relative to 0).
    ComposedLine breakLine(const PMRect& bounds, int32_t pos, bool paragraphStart, LineEnd& end) const {
        if (!in_.lines) return breakNewLine(bounds, pos, paragraphStart, end);
        const LineCache::Key key{pos, paragraphStart, bounds.left, bounds.right};
        if (const LineCache::Entry* known = in_.lines->Find(key)) {
            if (known->line.ended) end = static_cast<LineEnd>(known->end);
            return known->line;
        }
        LineEnd ending = LineEnd::kNone;
        ComposedLine line = breakNewLine(bounds, pos, paragraphStart, ending);
        if (line.ended) end = ending;
        in_.lines->Add(key, {line, static_cast<int32_t>(ending)});
        return line;
    }
    ComposedLine breakNewLine(const PMRect& bounds, int32_t pos, bool paragraphStart, LineEnd& end) const {
        ComposedLine line;
        const ResolvedStyle& first = style(pos);
        double left = bounds.left + first.leftIndent + (paragraphStart ? first.firstLineIndent : 0);
        double width = bounds.right - first.rightIndent - left;
        double offset = left - bounds.left;
        double x = 0;
        int32_t i = pos, lastBreak = -1;
        std::vector<double>& widths = widths_;
        widths.clear();
        while (i < result_.length) {
            if (i > pos && tableAt(i)) break;  // a table starts below the line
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
            if (hangs || ch == u'-') lastBreak = i;
        }
        line.start = pos;
        line.length = i - pos;
        line.left = left;
        double size = 0, fontAscent = 0, fontDescent = 0, itemHeight = 0, runX = left;
        std::vector<GlyphRun> runs;
        for (int32_t k = pos; k < i; ++k) {
            const ResolvedStyle& style = this->style(k);
            const FontFace& face = this->face(style);
            size = std::max(size, style.pointSize);
            fontAscent = std::max(fontAscent, face.ascent * style.pointSize);
            fontDescent = std::max(fontDescent, face.descent * style.pointSize);
            if (text_[static_cast<size_t>(k)] == kAnchor) itemHeight = std::max(itemHeight, itemBounds(k).Height());
            if (runs.empty() || runs.back().pointSize != style.pointSize || runs.back().face != &face) {
                GlyphRun& run = runs.emplace_back();
                run.start = k;
                run.x = runX;
                run.pointSize = style.pointSize;
                run.face = &face;
            }
            runs.back().length++;
            runX += widths[static_cast<size_t>(k - pos)];
        }
        for (GlyphRun& run : runs) {
            const auto first = widths.begin() + (run.start - pos);
            run.widths.assign(first, first + run.length);
            placeGlyphs(run);
        }
        line.runs = GlyphRuns(std::move(runs));
        // The first baseline stands the fonts' ascent (or a taller inline item) below the top; an
        // inline item taller than the ascent makes the line higher by the difference.
        double ascent = std::max(fontAscent, itemHeight);
        line.baseline = ascent;
        line.height = std::max(kLineHeightFactor * size, fontAscent + fontDescent) + (ascent - fontAscent);
        return line;
    }

    struct AnchoredTable {
        int32_t position;
        UID uid;
        const TableData* data;
    };
    const AnchoredTable* tableAt(int32_t pos) const {
        if (tables_.empty() || text_[static_cast<size_t>(pos)] != kAnchor) return nullptr;
        for (const AnchoredTable& table : tables_)
            if (table.position == pos) return &table;
        return nullptr;
    }

    // The lines of a cell's text [start, end) (end: its end character) in the width, stacked from
    // the top left of the cell's text area.
    std::vector<ComposedLine> cellTextLines(int32_t start, int32_t end, double width) const {
        std::vector<ComposedLine> lines;
        const PMRect bounds{0, 0, width, 0};
        double top = 0;
        for (int32_t pos = start; pos <= end && pos < result_.length;) {
            bool paragraphStart = pos == start || text_[static_cast<size_t>(pos - 1)] == kParagraphEnd;
            LineEnd ignored = LineEnd::kNone;
            ComposedLine line = breakLine(bounds, pos, paragraphStart, ignored);
            if (line.length == 0) break;
            line.baseline += top - line.top;
            line.top = top;
            top += line.height;
            pos = line.start + line.length;
            lines.push_back(std::move(line));
        }
        return lines;
    }
    // A rotated cell's text stands on one line across the row.
    double cellTextWidth(int32_t start, int32_t end) const {
        double width = 0;
        for (int32_t i = start; i < end; ++i) width += advance(i, width, 0);
        return width;
    }

    // What the cell's text needs across its row (its height, or a rotated text's width) plus its
    // insets; its lines go to `lines`.
    double cellNeed(const TableData& data, const TableCell& cell, const CellTextRange& range,
                    std::vector<ComposedLine>& lines) const {
        const PMRect& insets = cell.attributes.insets;
        double width = -insets.left - insets.right;
        for (int32_t c = cell.column; c < cell.column + cell.columnSpan; ++c) width += data.ColumnWidths()[static_cast<size_t>(c)];
        bool rotated = cell.attributes.rotation == 90 || cell.attributes.rotation == 270;
        lines = cellTextLines(range.start, range.end, rotated ? kUnbounded : width);
        double text = 0;
        if (rotated) text = cellTextWidth(range.start, range.end);
        else
            for (const ComposedLine& line : lines) text += line.height;
        return text + insets.top + insets.bottom;
    }

    // The rows' heights: fixed, or grown to the needs of their cells up to their maximum. Only the
    // cells `counts` names take part (the others grow no row).
    static std::vector<double> rowHeights(const TableData& data, const std::vector<double>& need,
                                          const std::function<bool(const TableCell&)>& counts) {
        const std::vector<TableCell>& cells = data.Cells();
        const std::vector<TableRow>& rows = data.Rows();
        std::vector<double> heights;
        for (const TableRow& row : rows) heights.push_back(row.height);
        auto grow = [&](int32_t r, double height) {
            const TableRow& row = rows[static_cast<size_t>(r)];
            double& h = heights[static_cast<size_t>(r)];
            if (row.autoGrow) h = std::max(h, std::min(height, row.maxHeight));
        };
        for (size_t k = 0; k < cells.size(); ++k)
            if (cells[k].rowSpan == 1 && counts(cells[k])) grow(cells[k].row, need[k]);
        // A merged cell taller than its rows grows the last of them.
        for (size_t k = 0; k < cells.size(); ++k) {
            const TableCell& cell = cells[k];
            if (cell.rowSpan == 1 || !counts(cell)) continue;
            int32_t last = cell.row + cell.rowSpan - 1;
            double missing = need[k] - spannedHeight(cell, heights);
            if (missing > 0) grow(last, heights[static_cast<size_t>(last)] + missing);
        }
        return heights;
    }
    static double spannedHeight(const TableCell& cell, const std::vector<double>& heights) {
        double h = 0;
        for (int32_t r = cell.row; r < cell.row + cell.rowSpan; ++r) h += heights[static_cast<size_t>(r)];
        return h;
    }

    // The cells' text ranges, the rows' heights (fixed, or grown to their cells' text plus insets
    // up to their maximum) and where each cell's text stands.
    void measureTable(const AnchoredTable& t, TableComposition& tc) const {
        const TableData& data = *t.data;
        const std::vector<TableCell>& cells = data.Cells();
        const std::vector<CellTextRange> ranges = FindCellTexts(text_, t.position, cells.size());
        for (const CellTextRange& range : ranges) {
            tc.cellStarts.push_back(range.start);
            tc.cellEnds.push_back(range.end);
        }
        tc.span = CellTextsEnd(ranges, t.position) - t.position;
        std::vector<double> need(cells.size());
        std::vector<ComposedLine> lines;
        for (size_t k = 0; k < cells.size(); ++k) need[k] = cellNeed(data, cells[k], ranges[k], lines);
        tc.rowHeights = rowHeights(data, need, [](const TableCell&) { return true; });
        for (size_t k = 0; k < cells.size(); ++k) {
            const TableCell& cell = cells[k];
            double height = spannedHeight(cell, tc.rowHeights);
            double space = std::max(0.0, height - need[k]);
            int32_t justification = cell.attributes.verticalJustification;
            tc.cellOverset.push_back(need[k] > height + kFitTolerance);
            tc.cellTextOffsets.push_back(cell.attributes.insets.top +
                                         (justification == 1 ? space / 2 : justification == 2 ? space : 0));
        }
    }

    // One row's height, measured with the rows above it that merged cells tie it to and no others:
    // a row grows only with cells that end in it, and those reach no further up than that.
    double measureRow(const AnchoredTable& t, int32_t row) const {
        const TableData& data = *t.data;
        const std::vector<TableCell>& cells = data.Cells();
        int32_t first = row;
        for (bool moved = true; moved;) {
            moved = false;
            for (const TableCell& cell : cells)
                if (cell.row < first && cell.row + cell.rowSpan > first) {
                    first = cell.row;
                    moved = true;
                }
        }
        auto counts = [&](const TableCell& cell) { return cell.row >= first && cell.row + cell.rowSpan - 1 <= row; };
        const std::vector<CellTextRange> ranges = FindCellTexts(text_, t.position, cells.size());
        std::vector<double> need(cells.size());
        std::vector<ComposedLine> lines;
        for (size_t k = 0; k < cells.size(); ++k)
            if (counts(cells[k])) need[k] = cellNeed(data, cells[k], ranges[k], lines);
        return rowHeights(data, need, counts)[static_cast<size_t>(row)];
    }

    // Ends column c at pos and starts the next one; false when the thread has none.
    bool advanceColumn(size_t& c, double& y, int32_t pos) {
        result_.columns[c].span = pos - result_.columns[c].start;
        if (++c >= result_.columns.size()) return false;
        result_.columns[c].start = pos;
        y = result_.columns[c].bounds.top;
        return true;
    }

    // Flows the table's rows from column c at y, a part per column, each with the header and footer
    // rows around as many body rows as fit (a row keeping with the next does not end a part while
    // the column holds anything else). False when rows are left overset: no empty column could
    // take the next one, or the thread ended.
    bool composeTable(const AnchoredTable& t, size_t& c, double& y, int32_t& pos) {
        const TableData& data = *t.data;
        TableComposition tc;
        tc.table = t.uid;
        tc.anchor = t.position;
        measureTable(t, tc);
        const std::vector<double>& heights = tc.rowHeights;
        const int32_t bodyStart = data.BodyStart(), bodyEnd = data.BodyEnd(), rows = data.RowCount();
        tc.bodyEnd = bodyEnd;
        auto sum = [&](int32_t first, int32_t end) {
            double h = 0;
            for (int32_t r = first; r < end; ++r) h += heights[static_cast<size_t>(r)];
            return h;
        };
        auto rowText = [&](int32_t r) {
            for (size_t k = 0; k < data.Cells().size(); ++k)
                if (data.Cells()[k].row >= r) return tc.cellStarts[k];
            return t.position + tc.span;
        };
        const double frame = sum(0, bodyStart) + sum(bodyEnd, rows);
        int32_t r = bodyStart;
        auto finish = [&](bool complete) {
            tc.composedEnd = r;
            result_.tables.push_back(std::move(tc));
            return complete;
        };
        for (;;) {
            const PMRect& area = result_.columns[c].bounds;
            const double available = area.bottom - y + kFitTolerance;
            int32_t fit = 0;
            for (double body = 0; r + fit < bodyEnd && frame + body + heights[static_cast<size_t>(r + fit)] <= available;)
                body += heights[static_cast<size_t>(r + fit++)];
            int32_t count = fit;
            while (count > 0 && r + count < bodyEnd && data.Rows()[static_cast<size_t>(r + count - 1)].keepWithNext) --count;
            if (count == 0 && columnIsEmpty(c)) count = fit;
            const bool placed = count > 0 || (r == bodyEnd && frame <= available);
            if (!placed) {
                pos = r == bodyStart ? t.position : rowText(r);
                if (columnIsEmpty(c) || !advanceColumn(c, y, pos)) return finish(false);
                continue;
            }
            TablePart part;
            part.frame = result_.columns[c].frame;
            part.column = result_.columns[c].column;
            part.bodyFirst = r;
            part.bodyEnd = r + count;
            double rowTop = y;
            auto show = [&](int32_t first, int32_t end) {
                for (int32_t row = first; row < end; ++row) {
                    part.rows.push_back(row);
                    part.rowTops.push_back(rowTop);
                    rowTop += heights[static_cast<size_t>(row)];
                }
            };
            show(0, bodyStart);
            show(r, r + count);
            show(bodyEnd, rows);
            // The table stands in its column with its outer strokes.
            const auto [leftStroke, rightStroke] = data.OuterStrokeHalves();
            part.gridLeft = area.left + leftStroke;
            part.bounds = {area.left, y, part.gridLeft + data.Width() + rightStroke, rowTop};
            tc.parts.push_back(std::move(part));
            tableIn_[c] = true;
            y = rowTop;
            r += count;
            if (r >= bodyEnd) {
                pos = t.position + tc.span;
                return finish(true);
            }
            pos = rowText(r);
            if (!advanceColumn(c, y, pos)) return finish(false);
        }
    }

    const Inputs& in_;
    const std::u16string& text_;
    mutable std::vector<const ResolvedStyle*> styles_;  // null: not resolved yet
    mutable std::vector<double> widths_;                // the line being broken: one buffer for all
    mutable std::vector<std::pair<const ResolvedStyle*, const FontFace*>> faces_;
    mutable std::vector<int32_t> segmentOf_;  // per character: its shaped segment, -1 none yet
    mutable std::deque<Segment> segments_;    // addresses stay
    StoryComposition result_;
    std::vector<AnchoredTable> tables_;
    std::vector<bool> tableIn_;  // per column: it shows a table part
};

}  // namespace

std::atomic<uint64_t> gCompositions{0};

StoryComposition Compose(const Inputs& inputs) {
    if (!inputs.text || !inputs.style) return {};
    ++gCompositions;
    return Composer(inputs).Run();
}

uint64_t CompositionCount() { return gCompositions; }

std::atomic<uint64_t> gTableMeasures{0};

TableComposition MeasureTable(const Inputs& inputs, UID table) {
    if (!inputs.text || !inputs.style) return {};
    ++gTableMeasures;
    return Composer(inputs).Measure(table);
}

uint64_t TableMeasureCount() { return gTableMeasures; }

std::atomic<uint64_t> gRowMeasures{0};

double MeasureRow(const Inputs& inputs, UID table, int32_t row) {
    if (!inputs.text || !inputs.style) return -1;
    ++gRowMeasures;
    return Composer(inputs).MeasureRow(table, row);
}

uint64_t RowMeasureCount() { return gRowMeasures; }

std::vector<ComposedLine> ComposeCellText(const Inputs& inputs, UID table, size_t cell) {
    if (!inputs.text || !inputs.style) return {};
    return Composer(inputs).CellText(table, cell);
}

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
    if (best->lines.empty()) return best->start;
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
