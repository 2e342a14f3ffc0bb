// The text measures of the host's text helpers: widths, covered areas and character runs of the
// composed story.
#include "inVORNPageItemBaseTextHelper.h"

#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "IMultiColumnTextFrame.h"
#include "ITextColumnSizer.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "TextComposition.h"
#include "TextStyles.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>

namespace {

// Characters the host gives a meaning beyond their glyph: markers, anchors, break and other control
// characters, and the private-use characters it keeps for its own (tab, line feed and carriage
// return are ordinary text).
bool isSpecialCharacter(char16_t c) {
    // These three lie below 0x20 and would count as control characters in the next test, so they
    // have to be let through first.
    if (c == TextChars::kTab || c == TextChars::kLineBreak || c == TextChars::kParagraphEnd) return false;
    return c < 0x20 || c == TextChars::kMarker || c == TextChars::kAnchor || (c >= 0xe000 && c <= 0xf8ff);
}

bool endsInReturn(const StoryText& text, const ComposedLine& line) {
    // An empty line has no last character; without this test the index below would point before
    // the line.
    if (line.length < 1) return false;
    const char16_t last = text.Text()[line.start + line.length - 1];
    return last == TextChars::kLineBreak || last == TextChars::kParagraphEnd;
}

// Adds the widths in [from, to). A bound past the last width is cut off there, and a range with
// from at or beyond to gives 0.
double sumOf(const std::vector<double>& widths, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to && i < widths.size(); ++i) sum += widths[i];
    return sum;
}

// The story's composition, brought up to date.
const StoryComposition* composed(ITextModel* model) {
    InterfacePtr<IFrameListComposer> composer(model, IID_IFRAMELISTCOMPOSER);
    if (!DTP_ASSERT(composer)) return nullptr;
    // The pointer leads into the composer's own data and is no copy, so callers keep the model
    // while they read it.
    return &composer->GetComposition();
}

}  // namespace

double inVORNPageItemBaseTextHelper::getParaIndents(ITextModel* model, int32_t start, int32_t end) {
    if (!DTP_ASSERT(model)) return 0.0;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "wax", "for range %d - %d\n", start, end);
    const StoryText& text = model->GetContent();
    // The last character of the range decides: 5 to 12 reads the style at 11. An empty range at 5
    // reads 5 itself, and a position past the story falls back to its last character.
    const int32_t at = std::clamp(std::max(start, end - 1), 0, text.Length() - 1);
    const ResolvedStyle style = TextStyles::Resolve(GetUIDRef(model).GetDataBase(), text.ParaAt(at), text.CharAt(at));
    // With a left indent of 12 and a first-line indent of -12 the result is 24.
    return style.leftIndent - style.firstLineIndent;
}

double inVORNPageItemBaseTextHelper::getUsedWidth() {
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!DTP_ASSERT(model)) return 0.0;
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    // The bound lies one past the end of the range, so a line that begins right after the text is
    // still measured.
    const int32_t n = end + 1;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "wax", "called for text %ls\n", getText(start, end, false).c_str());
    const StoryComposition* composition = composed(model.get());
    if (!composition) return 0.0;
    const StoryText& text = model->GetContent();
    double width = 0.0;
    // The parcels: a table cell (its text has lines of its own) or the frames' columns.
    auto measureParcel = [&](int32_t first, const std::vector<ComposedLine>& lines) {
        // The sum starts with the indents of the paragraph at the parcel's beginning, read at that
        // paragraph's last character.
        double running = getParaIndents(model.get(), first, text.ParagraphAt(first).second);
        bool afterReturn = false;
        for (const ComposedLine& line : lines) {
            if (line.start + line.length <= start) continue;
            if (line.start > n) break;
            // The sum starts again at the first line after a return. Until then the lines of a
            // paragraph add up: two lines of one run each, 100 and 40 wide and without indents,
            // count as 140.
            if (afterReturn) running = getParaIndents(model.get(), line.start, text.ParagraphAt(line.start).second);
            for (const GlyphRun& run : line.runs) running += run.x - line.left;
            if (!line.runs.empty()) running += sumOf(line.runs.back().widths, 0, line.runs.back().widths.size());
            afterReturn = endsInReturn(text, line);
            if (afterReturn) width = std::max(width, running);
        }
        // The last paragraph of a parcel may end without a return and is compared here. The width
        // is shared by the parcels, so each can only raise it.
        width = std::max(width, running);
    };
    // Cells are searched before the columns. If start lies in one, its end included, that cell
    // alone is measured and the frames' columns are not looked at.
    for (const TableComposition& table : composition->tables)
        for (size_t k = 0; k < table.cellStarts.size(); ++k)
            if (table.cellStarts[k] <= start && start <= table.cellEnds[k]) {
                InterfacePtr<IFrameListComposer> composer(model, IID_IFRAMELISTCOMPOSER);
                // An empty cell has no lines to compose, and its width is 0.
                if (table.cellEnds[k] > table.cellStarts[k])
                    measureParcel(table.cellStarts[k], composer->ComposeCellText(table.table, k));
                return width;
            }
    // Columns that show nothing, end at or before start, or begin at or after the bound are left
    // out.
    for (const ComposedColumn& column : composition->columns)
        if (column.span > 0 && column.start + column.span > start && column.start < n) measureParcel(column.start, column.lines);
    return width;
}

std::vector<dtpRect> inVORNPageItemBaseTextHelper::getSpaceUsage(int32_t start, int32_t last) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "VORNPageItemTextHelper", "--- want area of text from %d to %d\n", start, last);
    std::vector<dtpRect> rects;
    InterfacePtr<ITextModel> textModel(queryTextModel());
    if (!DTP_ASSERT(textModel)) return rects;
    int32_t first = 0, end = 0, storyLast = 0;
    getTextRange(first, end, storyLast, nullptr, nullptr);
    // This is the last index that counts and belongs to the range itself, unlike the open ends
    // used elsewhere.
    const int32_t m = std::min(end, last);
    const StoryComposition* composition = composed(textModel.get());
    if (!composition) return rects;
    for (const ComposedColumn& column : composition->columns) {
        for (const ComposedLine& line : column.lines) {
            if (line.start + line.length <= start) continue;
            // The lines come in text order, so the first one past the range ends the whole search,
            // the later columns included.
            if (line.start > m) return rects;
            for (const GlyphRun& run : line.runs) {
                if (run.start + run.length <= start) continue;
                if (run.start > m) break;
                const size_t before = static_cast<size_t>(std::max(0, start - run.start));
                // Both numbers count characters within the run. For a run of 8 from 10, a start of
                // 12 and a last index of 14, before is 2 and through is 5, so the widths at 2, 3
                // and 4 are summed: the characters 12 to 14.
                const size_t through = static_cast<size_t>(std::min(run.length, m - run.start + 1));
                dtpRect r;
                r.left = run.x + sumOf(run.widths, 0, before);
                // The rectangle stands on the baseline and reaches up by the height of the line.
                r.bottom = line.baseline;
                r.top = r.bottom - line.height;
                r.right = r.left + sumOf(run.widths, before, through);
                // A run that begins exactly where an earlier rectangle of the same height and
                // position ends makes that one longer. Any gap between them opens a new rectangle.
                auto touching = std::find_if(rects.begin(), rects.end(), [&r](const dtpRect& e) {
                    return e.top == r.top && e.bottom == r.bottom && e.right == r.left;
                });
                if (touching != rects.end())
                    touching->right = r.right;
                else
                    rects.push_back(r);
            }
        }
    }
    return rects;
}

double inVORNPageItemBaseTextHelper::getFrameWidth() {
    const UIDRef frame = getFrameUIDRef();
    if (frame == UIDRef()) return 0.0;
    InterfacePtr<IGeometry> geom(frame, IID_IGEOMETRY);
    if (!DTP_ASSERT(geom)) return 0.0;
    const double width = geom->GetBounds().right - geom->GetBounds().left;
    InterfacePtr<ITextColumnSizer> columns(frame, IID_ITEXTCOLUMNSIZER);
    // Without column settings the frame counts as a single column, as wide as its bounds.
    if (!columns) return width;
    // A fixed column width is the answer by itself and needs no division.
    if (columns->GetFixedWidth() > 0) return columns->GetFixedWidth();
    const int32_t n = columns->GetNumberOfColumns();
    // The gutters lie between the columns, one fewer than there are columns: a width of 310 with 3
    // columns and gutters of 5 gives (310 - 10) / 3 = 100.
    return n < 2 ? width : (width - (n - 1) * columns->GetGutter()) / n;
}

int32_t inVORNPageItemBaseTextHelper::getLastShownTextIndex() {
    UIDRef frame = getFrameUIDRef();
    // Text without a frame of its own, such as a cell's, is measured by the last frame in the
    // story's list. A story without frames gives 0, with an assertion.
    if (frame == UIDRef()) {
        InterfacePtr<ITextModel> textModel(queryTextModel());
        InterfacePtr<IFrameList> frameList(textModel, IID_IFRAMELIST);
        if (!DTP_ASSERT(textModel) || !DTP_ASSERT(frameList)) return 0;
        if (!DTP_ASSERT(frameList->GetFrameCount() > 0)) return 0;
        frame = UIDRef(GetUIDRef(textModel.get()).GetDataBase(), frameList->GetNthFrameUID(frameList->GetFrameCount() - 1));
    }
    InterfacePtr<IMultiColumnTextFrame> textFrame(frame, IID_IMULTICOLUMNTEXTFRAME);
    if (!DTP_ASSERT(textFrame)) return 0;
    // Start plus span is one past the last shown character, so it can serve as an open end.
    return textFrame->TextStart() + textFrame->TextSpan();
}

std::vector<std::pair<int32_t, int32_t>> inVORNPageItemBaseTextHelper::getSpecialCharacters(int32_t start,
                                                                                             int32_t end) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    InterfacePtr<ITextModel> model(queryTextModel());
    if (!model) return runs;
    const std::u16string& text = model->GetContent().Text();
    // An end beyond the story is cut to its length, so the loop stays inside the text.
    const int32_t stop = std::min(end, static_cast<int32_t>(text.size()));
    int32_t runStart = start, position = start;
    bool open = false, lastSpecial = false;
    // A run opens at the first ordinary character and closes before the next special one. With two
    // letters, a marker and a letter from 0 to 4, the runs are 0 to 2 and 3 to 4.
    for (; position < stop; ++position) {
        lastSpecial = isSpecialCharacter(text[position]);
        if (!lastSpecial && !open) {
            runStart = position;
            open = true;
        } else if (lastSpecial) {
            if (open) runs.emplace_back(runStart, position);
            open = false;
        }
    }
    // A run that reaches the end has met no special character to close it and is added here. An
    // empty range does not enter the loop and gives one empty run at start.
    if (!lastSpecial) runs.emplace_back(runStart, position);
    return runs;
}
