#pragma once
// The content of a table as a value: rows, column widths, header and footer rows, and its anchor
// cells (the top-left cell of a merged area, or an unmerged cell) with their spans and attributes.
// Anchor cells are kept in reading order (row, then column); each has an identity that survives
// the edits, so that the story's cell texts can follow them (Tables.h). Rows and columns are
// 0-based; ranges are [first, end).

#include "HostTypes.h"
#include "PMRect.h"

#include <string>
#include <utility>
#include <vector>

class PropertySet;

namespace TableDefaults {
constexpr double kRowHeight = 12;
constexpr double kMaxRowHeight = 600;
constexpr double kColumnWidth = 72;
constexpr double kInset = 4;
constexpr double kStrokeWeight = 1;
constexpr double kTint = 100;
// The swatch a stroke takes when it names none; a fill without a name is none.
inline const std::u16string kStrokeSwatch = u"Black";
}  // namespace TableDefaults

struct TableRow {
    double height = TableDefaults::kRowHeight;  // fixed height, or the least height of a growing row
    double maxHeight = TableDefaults::kMaxRowHeight;
    bool autoGrow = true;
    bool keepWithNext = false;
    bool operator==(const TableRow&) const = default;
};

struct TableStroke {
    double weight = TableDefaults::kStrokeWeight;
    std::u16string swatch;  // empty: the default swatch
    double tint = TableDefaults::kTint;
    std::u16string gapSwatch;  // the colour between the lines of a stroke type with gaps; empty: none
    double gapTint = TableDefaults::kTint;
    int32_t type = 0;  // the stroke type's identifier; 0 solid
    const std::u16string& SwatchName() const { return swatch.empty() ? TableDefaults::kStrokeSwatch : swatch; }
    bool operator==(const TableStroke&) const = default;
};

enum TableSide : int32_t { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3, kSideCount = 4 };
// The bit of each side in a stroke command's sides mask (the host's numbering).
enum TableSideBit : int32_t { kLeftSideBit = 1, kRightSideBit = 2, kTopSideBit = 4, kBottomSideBit = 8 };
constexpr int32_t kSideBit[kSideCount] = {kLeftSideBit, kTopSideBit, kRightSideBit, kBottomSideBit};

// A cell of a table by its row and column; kBadCoord in both names no cell (the whole table).
constexpr int32_t kBadCoord = -1;
struct GridAddress {
    int32_t row = kBadCoord;
    int32_t column = kBadCoord;
    bool IsValid() const { return row != kBadCoord && column != kBadCoord; }
    bool operator==(const GridAddress&) const = default;
};

struct TableCellAttributes {
    PMRect insets{TableDefaults::kInset, TableDefaults::kInset, TableDefaults::kInset, TableDefaults::kInset};
    std::u16string fill;  // empty: no fill
    double fillTint = TableDefaults::kTint;
    TableStroke strokes[kSideCount];
    int32_t rotation = 0;               // 0, 90, 180 or 270 degrees
    int32_t verticalJustification = 0;  // 0 top, 1 centre, 2 bottom, 3 justified
    bool verticalWriting = false;
    UID element = kInvalidUID;  // the cell's XML element
    bool operator==(const TableCellAttributes&) const = default;
};

struct TableCell {
    int32_t id = 0;
    int32_t row = 0, column = 0;
    int32_t rowSpan = 1, columnSpan = 1;
    TableCellAttributes attributes;
    bool Covers(int32_t r, int32_t c) const { return r >= row && r < row + rowSpan && c >= column && c < column + columnSpan; }
    bool operator==(const TableCell&) const = default;
};

// The story ranges of a table's cell texts: one text per anchor cell after the table's anchor, each
// ended by TextChars::kCellEnd. A cell whose end is missing (a damaged story) is empty.
struct CellTextRange {
    int32_t start = 0;
    int32_t end = 0;  // the index of its end character
};
std::vector<CellTextRange> FindCellTexts(const std::u16string& text, int32_t anchor, size_t cells);
// The index just past the table's text: after its last cell's end, or after the anchor of a table
// without cells.
inline int32_t CellTextsEnd(const std::vector<CellTextRange>& cells, int32_t anchor) {
    return cells.empty() ? anchor + 1 : cells.back().end + 1;
}

class TableData {
public:
    TableData() = default;
    // rows x columns unmerged cells.
    TableData(int32_t rows, int32_t columns, double rowHeight = TableDefaults::kRowHeight,
              double columnWidth = TableDefaults::kColumnWidth);

    int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
    int32_t ColumnCount() const { return static_cast<int32_t>(widths_.size()); }
    int32_t HeaderRows() const { return headerRows_; }
    int32_t FooterRows() const { return footerRows_; }
    // The body rows: after the header, before the footer.
    int32_t BodyStart() const { return headerRows_; }
    int32_t BodyEnd() const { return RowCount() - footerRows_; }
    const std::vector<TableRow>& Rows() const { return rows_; }
    const std::vector<double>& ColumnWidths() const { return widths_; }
    const std::vector<TableCell>& Cells() const { return cells_; }
    double Width() const;
    // Half the heaviest stroke on the table's left and on its right edge: a stroke is centred on
    // its grid line, so half of an outer one lies beyond the columns.
    std::pair<double, double> OuterStrokeHalves() const;
    int32_t StrokeOrder() const { return strokeOrder_; }
    UID Element() const { return element_; }

    // The index (in Cells()) of the anchor cell covering (row, column); -1 outside the table.
    int32_t CellIndexAt(int32_t row, int32_t column) const;
    int32_t CellIndexOf(int32_t id) const;
    std::vector<int32_t> CellIDs() const;

    // Each edit answers false, changing nothing, when its arguments do not fit the table.
    bool SetRow(int32_t row, const TableRow& value);
    bool SetColumnWidth(int32_t column, double width);
    bool SetCellAttributes(int32_t row, int32_t column, const TableCellAttributes& attributes);
    // Inserts rows like the one before `at` (like row 0 when at is 0); a cell that spans the
    // insertion point grows over the new rows, the others get new cells.
    bool InsertRows(int32_t at, int32_t count, double height);
    // Deletes the rows; cells starting inside them go, cells reaching into them shrink, and the
    // positions a deleted cell covered below the range get new cells.
    bool DeleteRows(int32_t first, int32_t end);
    bool InsertColumns(int32_t at, int32_t count, double width);
    // Merges the area into its top-left cell; every anchor cell of the area must lie wholly inside
    // it. The cells merged away are listed (ids) for their text to follow the anchor's.
    bool Merge(int32_t firstRow, int32_t firstColumn, int32_t endRow, int32_t endColumn, std::vector<int32_t>* merged = nullptr);
    // Merge would accept the area.
    bool CanMerge(int32_t firstRow, int32_t firstColumn, int32_t endRow, int32_t endColumn) const {
        TableData probe = *this;
        return probe.Merge(firstRow, firstColumn, endRow, endColumn);
    }
    // Splits a merged cell back into single cells (the new ones empty).
    bool Unmerge(int32_t row, int32_t column);
    // Header rows are the first rows, footer rows the last; at least one body row stays.
    bool SetHeaderRows(int32_t count);
    bool SetFooterRows(int32_t count);
    void SetStrokeOrder(int32_t order) { strokeOrder_ = order; }
    void SetElement(UID element) { element_ = element; }

    void Properties(PropertySet& p);
    bool operator==(const TableData&) const = default;
    // How many tables were copied in the process (for measuring that edits copy none).
    static uint64_t CopyCount();

    // The most cells a table may have (rows times columns): more are refused when a file is read.
    static constexpr size_t kMaxCells = size_t{1} << 20;

private:
    // Counts copies of its table; moves are no copies, and it never makes two tables differ.
    struct CopyTally {
        CopyTally() = default;
        CopyTally(const CopyTally&);
        CopyTally& operator=(const CopyTally&);
        CopyTally(CopyTally&&) noexcept = default;
        CopyTally& operator=(CopyTally&&) noexcept = default;
        bool operator==(const CopyTally&) const { return true; }
    };

    // The anchor cells, in reading order and with distinct identities, cover every position of
    // the grid once.
    bool tilesTheGrid() const;
    int32_t newID() { return nextID_++; }
    void sortCells();
    // A single new cell at each position of the area that no anchor cell covers.
    void fillGaps();

    std::vector<TableRow> rows_;
    std::vector<double> widths_;
    std::vector<TableCell> cells_;  // anchor cells in reading order
    int32_t headerRows_ = 0;
    int32_t footerRows_ = 0;
    int32_t strokeOrder_ = 0;
    UID element_ = kInvalidUID;
    int32_t nextID_ = 1;
    CopyTally tally_;
};
