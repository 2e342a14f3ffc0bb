// The table value: its grid of anchor cells and the edits of rows, columns and merged areas.
#include "TableData.h"

#include "PropertySet.h"
#include "StoryText.h"

#include <algorithm>
#include <atomic>

// Keeps a table as a grid that anchor cells tile without gaps or overlaps, and finds the cells'
// texts in the story. A structural edit checks its arguments, then moves, stretches or erases
// cells; where that can leave positions uncovered it ends in fillGaps, which adds new cells and
// restores reading order. Header and footer counts are adjusted along with the rows. FindCellTexts
// works by position alone: the k-th range is the k-th text after the anchor. Properties names the
// same fields for a PropertySet and checks that the cells tile the grid.
std::vector<CellTextRange> FindCellTexts(const std::u16string& text, int32_t anchor, size_t cells) {
    std::vector<CellTextRange> ranges;
    ranges.reserve(cells);
    size_t at = static_cast<size_t>(anchor) + 1;
    // The story's own end character is never a cell's.
    const size_t limit = text.empty() ? 0 : text.size() - 1;
    // With the anchor at 10 and the texts "ab" and "c", the ranges are 11 to 13 and 14 to 15.
    for (size_t k = 0; k < cells; ++k) {
        size_t found = at < limit ? text.find(TextChars::kCellEnd, at) : std::u16string::npos;
        // A missing end gives end = start - 1, so `at` stays where it is, every later cell gets
        // the same range, and CellTextsEnd answers that same position. The test catches npos too,
        // as it is the largest size_t.
        if (found >= limit) found = at - 1;
        ranges.push_back({static_cast<int32_t>(at), static_cast<int32_t>(found)});
        at = found + 1;
    }
    return ranges;
}

namespace {
// One count for the whole process; atomic, so that copies made on different threads are each
// counted.
std::atomic<uint64_t> gTableCopies{0};
}  // namespace

// Runs whenever the defaulted copy of a TableData copies its tally_ member. CanMerge counts too,
// as it probes on a copy.
TableData::CopyTally::CopyTally(const CopyTally&) { ++gTableCopies; }

TableData::CopyTally& TableData::CopyTally::operator=(const CopyTally&) {
    ++gTableCopies;
    return *this;
}

uint64_t TableData::CopyCount() { return gTableCopies; }

TableData::TableData(int32_t rows, int32_t columns, double rowHeight, double columnWidth) {
    // Leaves a table without rows, columns or cells, which InsertRows and InsertColumns then
    // refuse to grow.
    if (rows <= 0 || columns <= 0) return;
    TableRow row;
    row.height = rowHeight;
    rows_.assign(static_cast<size_t>(rows), row);
    widths_.assign(static_cast<size_t>(columns), columnWidth);
    // Nothing is covered yet, so this makes all the cells: 2 rows by 3 columns get the ids 1 to 6
    // in reading order.
    fillGaps();
}

double TableData::Width() const {
    double width = 0;
    for (double w : widths_) width += w;
    return width;
}

std::pair<double, double> TableData::OuterStrokeHalves() const {
    double left = 0, right = 0;
    for (const TableCell& cell : cells_) {
        if (cell.column == 0) left = std::max(left, cell.attributes.strokes[kSideLeft].weight);
        // A merged cell reaches the right edge through its span: with 4 columns, a cell at column
        // 2 with columnSpan 2 counts.
        if (cell.column + cell.columnSpan == ColumnCount())
            right = std::max(right, cell.attributes.strokes[kSideRight].weight);
    }
    return {left / 2, right / 2};
}

int32_t TableData::CellIndexAt(int32_t row, int32_t column) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].Covers(row, column)) return static_cast<int32_t>(i);
    return -1;
}

int32_t TableData::CellIndexOf(int32_t id) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

std::vector<int32_t> TableData::CellIDs() const {
    std::vector<int32_t> ids;
    for (const TableCell& cell : cells_) ids.push_back(cell.id);
    return ids;
}

bool TableData::SetRow(int32_t row, const TableRow& value) {
    if (row < 0 || row >= RowCount() || value.height < 0 || value.maxHeight < value.height) return false;
    rows_[static_cast<size_t>(row)] = value;
    return true;
}

bool TableData::SetColumnWidth(int32_t column, double width) {
    if (column < 0 || column >= ColumnCount() || width < 0) return false;
    widths_[static_cast<size_t>(column)] = width;
    return true;
}

bool TableData::SetCellAttributes(int32_t row, int32_t column, const TableCellAttributes& attributes) {
    // Any position inside a merged area leads to its anchor cell, so the whole area takes the
    // attributes.
    int32_t index = CellIndexAt(row, column);
    if (index < 0) return false;
    cells_[static_cast<size_t>(index)].attributes = attributes;
    return true;
}

bool TableData::InsertRows(int32_t at, int32_t count, double height) {
    if (at < 0 || at > RowCount() || count <= 0 || RowCount() == 0) return false;
    // Taken before the rows grow, since BodyEnd() follows the row count.
    const int32_t footerStart = BodyEnd();
    TableRow like = rows_[static_cast<size_t>(std::max(0, at - 1))];
    like.height = height;
    // Keeps SetRow's rule that the maximum is not below the height: rows of 700 inserted after one
    // with a maximum of 600 get a maximum of 700.
    like.maxHeight = std::max(like.maxHeight, height);
    rows_.insert(rows_.begin() + at, static_cast<size_t>(count), like);
    for (TableCell& cell : cells_) {
        // With at = 2, a cell in row 2 moves down; a cell in row 1 grows if its rowSpan is 2 (it
        // ends at 3) and stays as it is if its rowSpan is 1 (it ends at 2).
        if (cell.row >= at)
            cell.row += count;
        else if (cell.row + cell.rowSpan > at)
            cell.rowSpan += count;  // spans the insertion point
    }
    // Rows inserted exactly on a border join the body: with 2 header rows, at = 1 lengthens the
    // header and at = 2 does not.
    if (at < headerRows_)
        headerRows_ += count;
    else if (footerRows_ > 0 && at > footerStart)
        footerRows_ += count;
    fillGaps();
    return true;
}

bool TableData::DeleteRows(int32_t first, int32_t end) {
    if (first < 0 || end > RowCount() || first >= end) return false;
    int32_t count = end - first;
    // Must come before the loop, whose second branch takes it for granted that a cell above `end`
    // starts before `first`.
    std::erase_if(cells_, [&](const TableCell& cell) { return cell.row >= first && cell.row < end; });
    for (TableCell& cell : cells_) {
        if (cell.row >= end) {
            cell.row -= count;
        } else if (cell.row + cell.rowSpan > first) {
            // Deleting rows [2, 4) takes 2 rows from a cell with last = 5 (4 - 2) and 1 row from a
            // cell with last = 3 (3 - 2).
            int32_t last = cell.row + cell.rowSpan;
            cell.rowSpan -= std::min(last, end) - first;
        }
    }
    rows_.erase(rows_.begin() + first, rows_.begin() + end);
    headerRows_ -= std::max(0, std::min(end, headerRows_) - first);
    // The rows are already erased, so adding count restores the old total: of 10 rows with 3
    // footer rows the footer began at 7, and deleting [6, 9) takes 2 of them.
    int32_t footerStart = static_cast<int32_t>(rows_.size()) + count - footerRows_;
    footerRows_ -= std::max(0, end - std::max(first, footerStart));
    fillGaps();
    return true;
}

bool TableData::InsertColumns(int32_t at, int32_t count, double width) {
    if (at < 0 || at > ColumnCount() || count <= 0 || ColumnCount() == 0) return false;
    widths_.insert(widths_.begin() + at, static_cast<size_t>(count), width);
    for (TableCell& cell : cells_) {
        if (cell.column >= at)
            cell.column += count;
        else if (cell.column + cell.columnSpan > at)
            cell.columnSpan += count;
    }
    fillGaps();
    return true;
}

bool TableData::Merge(int32_t firstRow, int32_t firstColumn, int32_t endRow, int32_t endColumn,
                      std::vector<int32_t>* merged) {
    if (firstRow < 0 || firstColumn < 0 || endRow > RowCount() || endColumn > ColumnCount() || firstRow >= endRow ||
        firstColumn >= endColumn)
        return false;
    auto inside = [&](const TableCell& c) {
        return c.row >= firstRow && c.column >= firstColumn && c.row + c.rowSpan <= endRow &&
               c.column + c.columnSpan <= endColumn;
    };
    auto touches = [&](const TableCell& c) {
        return c.row < endRow && c.row + c.rowSpan > firstRow && c.column < endColumn && c.column + c.columnSpan > firstColumn;
    };
    // All cells are tested before the first one is erased, so a refusal leaves the table as it
    // was. An area that ends at column 2 is refused if a cell in its rows covers columns 1 and 2.
    for (const TableCell& cell : cells_)
        if (touches(cell) && !inside(cell)) return false;
    int32_t anchor = CellIndexAt(firstRow, firstColumn);
    if (anchor < 0) return false;
    // Erasing shifts the indexes in cells_, so the anchor is remembered by its id and looked up
    // again.
    int32_t anchorID = cells_[static_cast<size_t>(anchor)].id;
    for (const TableCell& cell : cells_)
        if (touches(cell) && cell.id != anchorID && merged) merged->push_back(cell.id);
    std::erase_if(cells_, [&](const TableCell& c) { return touches(c) && c.id != anchorID; });
    TableCell& kept = cells_[static_cast<size_t>(CellIndexOf(anchorID))];
    // The anchor now covers all that the erased cells covered and keeps its place in the order, so
    // no fillGaps is needed.
    kept.rowSpan = endRow - firstRow;
    kept.columnSpan = endColumn - firstColumn;
    return true;
}

bool TableData::Unmerge(int32_t row, int32_t column) {
    int32_t index = CellIndexAt(row, column);
    if (index < 0) return false;
    TableCell& cell = cells_[static_cast<size_t>(index)];
    if (cell.rowSpan == 1 && cell.columnSpan == 1) return false;
    // The anchor keeps its id and attributes; the other positions get new ids and default
    // attributes. fillGaps may reallocate cells_, so `cell` must not be used after it.
    cell.rowSpan = cell.columnSpan = 1;
    fillGaps();
    return true;
}

bool TableData::SetHeaderRows(int32_t count) {
    // Of 5 rows with 1 footer row, at most 3 can become header rows, as 4 + 1 would leave no body.
    if (count < 0 || count + footerRows_ >= RowCount()) return false;
    headerRows_ = count;
    return true;
}

bool TableData::SetFooterRows(int32_t count) {
    if (count < 0 || headerRows_ + count >= RowCount()) return false;
    footerRows_ = count;
    return true;
}

void TableData::sortCells() {
    std::sort(cells_.begin(), cells_.end(),
              [](const TableCell& a, const TableCell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
}

void TableData::fillGaps() {
    for (int32_t r = 0; r < RowCount(); ++r)
        for (int32_t c = 0; c < ColumnCount(); ++c)
            if (CellIndexAt(r, c) < 0) {
                TableCell cell;
                // Ids only count up, so the id of an erased cell is not given to a new one.
                cell.id = newID();
                cell.row = r;
                cell.column = c;
                cells_.push_back(cell);
            }
    sortCells();
}

namespace {

void strokeProperties(PropertySet& p, const char* prefix, TableStroke& stroke) {
    std::string name = prefix;
    p.Value((name + "Weight").c_str(), stroke.weight);
    p.Value((name + "Swatch").c_str(), stroke.swatch);
    p.Value((name + "Tint").c_str(), stroke.tint);
    p.Value((name + "GapSwatch").c_str(), stroke.gapSwatch);
    p.Value((name + "GapTint").c_str(), stroke.gapTint);
    p.Value((name + "Type").c_str(), stroke.type);
}

}  // namespace

void TableData::Properties(PropertySet& p) {
    p.List("row", rows_, [](PropertySet& r, TableRow& row) {
        r.Value("height", row.height);
        r.Value("maxHeight", row.maxHeight);
        r.Value("autoGrow", row.autoGrow);
        r.Value("keepWithNext", row.keepWithNext);
    });
    p.List("column", widths_, [](PropertySet& c, double& width) { c.Value("width", width); });
    p.Check("column", [&] { return rows_.size() * widths_.size() <= kMaxCells; });
    // Every cell lies inside the grid: a file is outside input.
    const auto inside = [](int64_t first, int64_t span, size_t count) {
        // Added in 64 bits, so that a start and a span near the int32_t limit cannot wrap round to
        // a small sum.
        return first >= 0 && span >= 1 && first + span <= static_cast<int64_t>(count);
    };
    p.List("cell", cells_, [&](PropertySet& c, TableCell& cell) {
        c.Value("id", cell.id);
        c.Value("row", cell.row);
        c.Value("column", cell.column);
        c.Value("rowSpan", cell.rowSpan);
        c.Value("columnSpan", cell.columnSpan);
        c.Check("row", [&] { return inside(cell.row, 1, rows_.size()); });
        c.Check("column", [&] { return inside(cell.column, 1, widths_.size()); });
        c.Check("rowSpan", [&] { return inside(cell.row, cell.rowSpan, rows_.size()); });
        c.Check("columnSpan", [&] { return inside(cell.column, cell.columnSpan, widths_.size()); });
        TableCellAttributes& a = cell.attributes;
        c.Value("insetLeft", a.insets.left);
        c.Value("insetTop", a.insets.top);
        c.Value("insetRight", a.insets.right);
        c.Value("insetBottom", a.insets.bottom);
        c.Value("fill", a.fill);
        c.Value("fillTint", a.fillTint);
        static const char* const sides[kSideCount] = {"strokeLeft", "strokeTop", "strokeRight", "strokeBottom"};
        for (int32_t s = 0; s < kSideCount; ++s) strokeProperties(c, sides[s], a.strokes[s]);
        c.Value("rotation", a.rotation);
        c.Value("verticalJustification", a.verticalJustification);
        c.Value("verticalWriting", a.verticalWriting);
        c.Value("element", a.element);
    });
    p.Value("headerRows", headerRows_);
    p.Value("footerRows", footerRows_);
    p.Check("headerRows", [this] { return headerRows_ >= 0 && headerRows_ <= RowCount(); });
    p.Check("footerRows", [this] { return footerRows_ >= 0 && footerRows_ <= RowCount() - headerRows_; });
    p.Value("strokeOrder", strokeOrder_);
    p.Value("element", element_);
    p.Value("nextID", nextID_);
    // Comes last because it needs the cells and nextID_. It indexes its map by row and column
    // without a range test of its own, so it relies on the checks of each cell above.
    p.Check("cell", [this] { return tilesTheGrid(); });
}

bool TableData::tilesTheGrid() const {
    const size_t columns = widths_.size();
    std::vector<bool> covered(rows_.size() * columns, false);
    std::vector<int32_t> ids;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const TableCell& cell = cells_[i];
        const TableCell* previous = i > 0 ? &cells_[i - 1] : nullptr;
        // The strict order also rules out two cells with the same start.
        if (previous && std::pair(previous->row, previous->column) >= std::pair(cell.row, cell.column)) return false;
        // An id at or above nextID_ would be handed out a second time by newID().
        if (cell.id <= 0 || cell.id >= nextID_) return false;
        ids.push_back(cell.id);
        for (int32_t r = cell.row; r < cell.row + cell.rowSpan; ++r)
            for (int32_t c = cell.column; c < cell.column + cell.columnSpan; ++c) {
                const size_t at = static_cast<size_t>(r) * columns + static_cast<size_t>(c);
                if (covered[at]) return false;
                covered[at] = true;
            }
    }
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end() &&
           std::find(covered.begin(), covered.end(), false) == covered.end();
}
