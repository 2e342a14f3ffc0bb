// The server table model: type, size, columns, rows of cells with spans, styles, rules and references.
#include "dtpTable.h"

#include "dtpInterfaceUtils.h"
#include "dtpLineStyleMap.h"
#include "dtpLog.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <map>
#include <utility>

// The HTML-like placement of cells: each row's cells take the leftmost columns not covered by a
// cell above or to the left whose spans reach them.
class dtpTable::Placement {
public:
    // One place of the grid, in one of three states: a cell starts here (cellIndex set), a cell
    // from elsewhere reaches here (both origin fields set), or nothing has claimed it (all -1).
    struct Position {
        int32_t originRow = -1;   // the cell covering this position from elsewhere
        int32_t originCell = -1;
        int32_t cellIndex = -1;   // the cell of this row starting here
        bool covered() const { return originRow >= 0 && originCell >= 0; }
    };

    // Allocates rows times columns positions at once, which is why mergeEmpties and
    // getRowColumnRules ask withinCellLimit first.
    Placement(size_t rows, size_t columns) : grid(rows, std::vector<Position>(columns)), columns(columns) {}

    // Places the cells of row n, calling placed(cell index, column) for each. The walk ends when
    // the columns or the cells are used up, or at a cell that finds no free column: its index is
    // returned (-1 when there was none).
    template <class Placed>
    int32_t walk(size_t n, const std::vector<Cell>& cells, Placed placed) {
        // Rows must be walked from the top down, as row n reads the covers that the rows above
        // have written. With three columns and a first cell of row span 2 in row 0, column 0 of
        // row 1 is covered, so the first two cells of row 1 go to columns 1 and 2.
        size_t cursor = 0;
        for (size_t c = 0; c < cells.size() && cursor < columns; ++c, ++cursor) {
            while (cursor < columns && grid[n][cursor].covered()) ++cursor;
            // Reached only when covered columns use up the rest of the row. Three plain cells in
            // two free columns end the loop at cursor 2 instead, and the answer is -1 although the
            // third was not placed.
            if (cursor >= columns) return static_cast<int32_t>(c);
            grid[n][cursor].cellIndex = static_cast<int32_t>(c);
            // A span of 0 or less counts as 1, and a span that runs past the table is cut at its
            // edge, so the loops below stay inside the grid.
            const size_t rowEnd = std::min(grid.size(), n + std::max<int32_t>(cells[c].fRowSpan, 1));
            const size_t columnEnd = std::min(columns, cursor + std::max<int32_t>(cells[c].fColSpan, 1));
            // Marks the whole rectangle of the cell except its own start. A position that an
            // earlier cell already covers gets this cell as its new origin: a column span in row 1
            // can take over a place that a row span from row 0 had reached.
            for (size_t j = n; j < rowEnd; ++j)
                for (size_t m = cursor; m < columnEnd; ++m)
                    if (j != n || m != cursor) grid[j][m] = {static_cast<int32_t>(n), static_cast<int32_t>(c), grid[j][m].cellIndex};
            placed(c, cursor);
        }
        return -1;
    }

    std::vector<std::vector<Position>> grid;
    size_t columns;
};

namespace {

// The cells that the origins of a run of positions name, each once however many positions it
// covers in a row (a spanning cell is counted once).
template <class Positions, class Visit>
void forEachOrigin(const Positions& positions, Visit visit) {
    // Only neighbouring repeats are skipped: origins (0,2), (0,2), (0,3) give two visits. The
    // start value equals the origin of an uncovered position, which is not visited anyway.
    std::pair<int32_t, int32_t> previous{-1, -1};
    for (const auto& position : positions) {
        const std::pair<int32_t, int32_t> origin{position.originRow, position.originCell};
        if (origin != previous && origin.second >= 0 && origin.first >= 0) visit(origin.first, origin.second);
        previous = origin;
    }
}

// Shared by toXML and fromXML, so that the root name written is the one accepted on reading.
const std::u16string kTable = u"table";

}  // namespace

// ---- cells

bool dtpTable::Cell::countsAsContent(const ContentItem& item) const {
    // Without references an item counts by its assets alone. With them, types 2 and 3 count even
    // when they have no assets, types 1 and 5 only with assets, and other types not at all.
    if (!fHasReferences) return !item.fAssets.empty();
    return item.fRefType == 2 || item.fRefType == 3 || ((item.fRefType == 1 || item.fRefType == 5) && !item.fAssets.empty());
}

bool dtpTable::Cell::hasContent() const {
    return std::any_of(fContentItems.begin(), fContentItems.end(),
                       [this](const ContentItem& item) { return countsAsContent(item); });
}

// Stricter than hasContent for a cell with references: types 1 and 5 do not count here, even when
// they have assets.
bool dtpTable::Cell::hasDirectContent() const {
    return std::any_of(fContentItems.begin(), fContentItems.end(), [this](const ContentItem& item) {
        return fHasReferences ? item.fRefType == 2 || item.fRefType == 3 : !item.fAssets.empty();
    });
}

// The counterpart of toCellRef: both list the same eight fields, so a field added to one must be
// added to the other or it is lost on the way there and back.
dtpTable::ContentItem dtpTable::ContentItem::fromCellRef(const dtpVORNPageItemDataHolder::CellRef& ref) {
    ContentItem item;
    item.fRefType = static_cast<uint32_t>(ref.refType);
    item.fStartPos = ref.startPos;
    item.fEndPos = ref.endPos;
    item.fAttribID = ref.attribute;
    item.fObject = ref.object;
    item.fAssets = ref.assets;
    item.fCompositeAttributeObjectID = ref.compositeObject;
    item.fCompositeAttributeTypeID = ref.compositeType;
    return item;
}

dtpVORNPageItemDataHolder::CellRef dtpTable::ContentItem::toCellRef() const {
    dtpVORNPageItemDataHolder::CellRef ref;
    ref.refType = static_cast<int32_t>(fRefType);
    ref.startPos = fStartPos;
    ref.endPos = fEndPos;
    ref.attribute = fAttribID;
    ref.object = fObject;
    ref.assets = fAssets;
    ref.compositeObject = fCompositeAttributeObjectID;
    ref.compositeType = fCompositeAttributeTypeID;
    return ref;
}

// Updates either the first content item or the text, never both. The choice depends on this cell's
// present state, not on the other's: a cell whose first item counts as content keeps its fContent,
// and any other cell takes over only fContent.
void dtpTable::Cell::updateFrom(const Cell& other) {
    if (!fContentItems.empty() && countsAsContent(fContentItems.front())) {
        // With nothing to take over, the present item stays as it is instead of being emptied.
        if (other.fContentItems.empty()) return;
        ContentItem& mine = fContentItems.front();
        const ContentItem& theirs = other.fContentItems.front();
        mine.fRefType = theirs.fRefType;
        mine.fStartPos = theirs.fStartPos;
        mine.fEndPos = theirs.fEndPos;
        mine.fAttribID = theirs.fAttribID;
        mine.fObject = theirs.fObject;
        mine.fAssets = theirs.fAssets;
        // The composite ids are dropped, not copied, so after an update the item no longer names a
        // composite attribute. Items after the first are left alone.
        mine.fCompositeAttributeObjectID.clear();
        mine.fCompositeAttributeTypeID.clear();
        return;
    }
    fContent = other.fContent;
}

// ---- copying

dtpTable::dtpTable(const dtpTable& other) { assign(other, true); }

dtpTable& dtpTable::operator=(const dtpTable& other) {
    if (this != &other) assign(other, true);
    return *this;
}

// Copies the rows together with their fColumnCells, whose pointers at first still aim at the
// source's cells; the last step has to replace them before anyone follows one. fRulesWidth starts
// again at 0 instead of being copied.
void dtpTable::assign(const dtpTable& source, bool repoint) {
    fRulesWidth = 0.0;
    fTableType = source.fTableType;
    fHeight = source.fHeight;
    fWidth = source.fWidth;
    fColumns = source.fColumns;
    fRows = source.fRows;
    fMountPlugin = source.fMountPlugin;
    fMountPluginData = source.fMountPluginData;
    fUseScriptMountPlugin = source.fUseScriptMountPlugin;
    fStrokeDrawingOrder = source.fStrokeDrawingOrder;
    fIncludeRulesInWidth = source.fIncludeRulesInWidth;
    // Must come after fRows and fColumns are set. With repoint false the search runs over this
    // table's own cells, where pointers into the source are not found, so they become null.
    rebuildColumnCells(repoint ? source : *this);
}

// Translates pointers by position: each source cell's address is mapped to its row and cell index,
// and the entry here is aimed at the cell with the same indexes in this table. If the source's row
// 1 points to cell 2 of row 0 because that cell spans down, row 1 here points to its own table's
// cell 2 of row 0.
void dtpTable::rebuildColumnCells(const dtpTable& source) {
    std::map<const Cell*, std::pair<size_t, size_t>> position;
    for (size_t r = 0; r < source.fRows.size(); ++r)
        for (size_t c = 0; c < source.fRows[r].fCells.size(); ++c) {
            const Cell* cell = &source.fRows[r].fCells[c];
            position.emplace(cell, std::make_pair(r, c));
            DTP_LOG_CATEGORY(dtpLog::kFinest, "dtpTable", "srcCellToRC size %d, added %p",
                             static_cast<int>(position.size()), static_cast<const void*>(cell));
        }
    for (size_t i = 0; i < source.fRows.size() && i < fRows.size(); ++i) {
        std::vector<Cell*>& entries = fRows[i].fColumnCells;
        const std::vector<Cell*>& sourceEntries = source.fRows[i].fColumnCells;
        for (size_t k = 0; k < source.fColumns.size() && k < entries.size() && k < sourceEntries.size(); ++k) {
            const auto found = position.find(sourceEntries[k]);
            // An entry that is null in the source, or whose cell has no counterpart here, becomes
            // null; it must not go on pointing into another table.
            const bool known = found != position.end() && found->second.first < fRows.size() &&
                               found->second.second < fRows[found->second.first].fCells.size();
            entries[k] = known ? &fRows[found->second.first].fCells[found->second.second] : nullptr;
            DTP_LOG_CATEGORY(dtpLog::kFinest, "dtpTable", "Checking %d/%d %p, result %d", static_cast<int>(i),
                             static_cast<int>(k), static_cast<const void*>(sourceEntries[k]), known ? 1 : 0);
        }
    }
}

// Copies the whole table and then cuts it, so the source stays untouched. Only the row list and
// the column list get shorter: the remaining rows keep all their cells, spans and column entries.
// Counts larger than the table change nothing.
dtpTable dtpTable::extractRows(const dtpTable& source, size_t rowCount, size_t columnCount) {
    dtpTable part(source);
    if (part.fRows.size() > rowCount) part.fRows.resize(rowCount);
    if (part.fColumns.size() > columnCount) part.fColumns.resize(columnCount);
    return part;
}

// ---- rows and columns

dtpTable::Row& dtpTable::getRow(size_t n) {
    // Asking for a row past the end creates it and all the rows before it. Growing may move the
    // rows, so a Row reference taken earlier must not be used after a call with a larger n.
    if (fRows.size() <= n) fRows.resize(n + 1);
    return fRows[n];
}

bool dtpTable::getColumnFlag(int32_t n) const {
    return n >= 0 && static_cast<size_t>(n) < fColumns.size() && fColumns[n].fSized;
}

bool dtpTable::getRowFlag(int32_t n) const { return n >= 0 && static_cast<size_t>(n) < fRows.size() && fRows[n].fSized; }

// Sums the columns from first up to but not including end; an end past the last column is cut off.
// One column without a width or unit makes the whole answer 0, so widths 40, 0 and 30 give 0 and
// not 70. Units are not compared, so the sum means something only when they agree.
double dtpTable::getColumnsWidth(int32_t first, int32_t end, bool* sized) const {
    if (sized) *sized = false;
    if (first < 0 || first >= end) return 0.0;
    double sum = 0.0;
    for (size_t i = first; i < static_cast<size_t>(end) && i < fColumns.size(); ++i) {
        // Set before the width test, so sized can be true although the answer is 0. Columns after
        // one without a width are no longer looked at.
        if (fColumns[i].fSized && sized) *sized = true;
        if (fColumns[i].fWidth.fSize == 0.0 || fColumns[i].fWidth.fUnit == 0) return 0.0;
        sum += fColumns[i].fWidth.fSize;
    }
    return sum;
}

// Works as getColumnsWidth does, except that a height without a unit still counts.
double dtpTable::getRowsHeight(int32_t first, int32_t end, bool* sized) const {
    if (sized) *sized = false;
    if (first < 0 || first >= end) return 0.0;
    double sum = 0.0;
    for (size_t i = first; i < static_cast<size_t>(end) && i < fRows.size(); ++i) {
        if (fRows[i].fSized && sized) *sized = true;
        if (fRows[i].fHeight.fSize == 0.0) return 0.0;
        sum += fRows[i].fHeight.fSize;
    }
    return sum;
}

// Pairs cells by row and cell index, not by the column they are placed in. Rows and cells that
// only one of the tables has are left as they are.
void dtpTable::updateCellContents(const dtpTable& other) {
    for (size_t r = 0; r < fRows.size() && r < other.fRows.size(); ++r)
        for (size_t c = 0; c < fRows[r].fCells.size() && c < other.fRows[r].fCells.size(); ++c)
            fRows[r].fCells[c].updateFrom(other.fRows[r].fCells[c]);
}

bool dtpTable::isWidthRepeatEnabled() const {
    // A plain search for this exact spelling: other spacing or quotes in the data count as not
    // enabled.
    return fMountPluginData.find(u"widthRepeatEnabled=\"true\"") != std::u16string::npos;
}

// ---- layout

bool dtpTable::withinCellLimit() const {
    const uint64_t limit = dtpInterfaceUtils::getMaxTableCells();
    const uint64_t rows = fRows.size(), columns = fColumns.size();
    // Divides instead of multiplying, so that a huge table cannot overflow the product. With a
    // limit of 1000 and 30 columns the quotient is 33: 33 rows (990 cells) pass, 34 rows (1020) do
    // not.
    if (columns == 0 || rows <= limit / columns) return true;
    DTP_LOG(dtpLog::kError,
            "Table %ls of %llu rows and %llu columns exceeds %llu cells, the limit of the setting \"%s\"\n",
            fTableType.id.c_str(), static_cast<unsigned long long>(rows), static_cast<unsigned long long>(columns),
            static_cast<unsigned long long>(limit), dtpInterfaceUtils::kMaxTableCells);
    return false;
}

// Removes rows and then columns in which no cell starts, and shortens the spans that crossed them.
// On the way it fills fColumnCells, which getInsets reads, so this has to run before insets are
// asked for. A table without rows or columns, or one over the cell limit, is left unchanged.
void dtpTable::mergeEmpties() {
    if (fColumns.empty() || fRows.empty() || !withinCellLimit()) return;
    const size_t n = fColumns.size();
    Placement placement(fRows.size(), n);
    std::vector<bool> emptyColumn(n, true);
    bool alerted = false;

    // r moves on only when the row is kept; after a removal the next row has slid into place r.
    for (size_t r = 0; r < fRows.size();) {
        Row& row = fRows[r];
        bool anyPlaced = false;
        const int32_t unplaced = placement.walk(r, row.fCells, [&](size_t, size_t) { anyPlaced = true; });
        if (unplaced >= 0)
            DTP_LOG(dtpLog::kError, "Cell column is invalid - is %d of %d, content %ls\n", static_cast<int>(n),
                    static_cast<int>(n), row.fCells[unplaced].fContent.c_str());
        if (anyPlaced) {
            // One entry per column, naming the cell that shows there, so a spanning cell appears
            // in several entries and rows.
            row.fColumnCells.assign(n, nullptr);
            for (size_t i = 0; i < n; ++i) {
                const Placement::Position& position = placement.grid[r][i];
                if (position.covered()) {
                    // The pointer stays good during this loop: later removals take out only rows
                    // behind the ones already done, and no row's fCells changes size.
                    row.fColumnCells[i] = &fRows[position.originRow].fCells[position.originCell];
                } else if (position.cellIndex >= 0) {
                    row.fColumnCells[i] = &row.fCells[position.cellIndex];
                    // Only a cell's start keeps a column alive. A column that cells merely span
                    // across stays marked as empty and is merged away below.
                    emptyColumn[i] = false;
                } else {
                    DTP_LOG(dtpLog::kWarning, "Row %d / Column %d has no cell???\n", static_cast<int>(r),
                            static_cast<int>(i));
                }
            }
            ++r;
            continue;
        }
        // The row had cells, but spans from above took all of its columns, so its cells are lost
        // with it. The user is told once per call, however many rows this happens to.
        if (!row.fCells.empty() && !alerted) {
            DTP_ERROR_ALERT("0xa7a00kVORNTableRowIgnored", false);
            alerted = true;
        }
        // The row above remembers how many rows were dropped directly below it. Rows dropped
        // before the first kept row are not counted.
        if (r > 0) ++fRows[r - 1].fHiddenRows;
        forEachOrigin(placement.grid[r], [&](int32_t originRow, int32_t originCell) {
            Cell& spanning = fRows[originRow].fCells[originCell];
            // A cell of row span 3 that covered the dropped row now spans 2, so it still ends at
            // the same row as before.
            if (spanning.fRowSpan > 1) --spanning.fRowSpan;
        });
        // Grid and table lose the same row, so index r keeps meaning the same in both. Origins
        // already stored stay right, since they name rows above r.
        placement.grid.erase(placement.grid.begin() + r);
        fRows.erase(fRows.begin() + r);
    }

    int32_t run = 0;
    // Goes from right to left, so that removing column k leaves the numbers of the columns still
    // to come unchanged; the grid itself is not shortened. Column 0 is never removed, having no
    // left neighbour to merge into.
    for (size_t k = n - 1; k >= 1; --k) {
        if (!emptyColumn[k]) {
            run = 0;
            continue;
        }
        std::vector<Placement::Position> column;
        for (const std::vector<Placement::Position>& gridRow : placement.grid) column.push_back(gridRow[k]);
        // The origins are read down the column, so a cell that spans several rows as well loses
        // one column only once.
        forEachOrigin(column, [&](int32_t originRow, int32_t originCell) {
            Cell& spanning = fRows[originRow].fCells[originCell];
            if (spanning.fColSpan > 1) --spanning.fColSpan;
        });
        for (Row& row : fRows)
            if (row.fColumnCells.size() > k) row.fColumnCells.erase(row.fColumnCells.begin() + k);
        // The left neighbour takes over the width, so the table stays as wide as it was. Widths in
        // different units cannot be added, and then the removed width is dropped.
        if (fColumns[k - 1].fWidth.fUnit == fColumns[k].fWidth.fUnit) fColumns[k - 1].fWidth.fSize += fColumns[k].fWidth.fSize;
        fColumns.erase(fColumns.begin() + k);
        // run counts adjacent removed columns. With columns 1 and 2 of three empty, k = 2 gives
        // column 1 the count 1, then k = 1 removes column 1 and gives column 0 the count 2.
        fColumns[k - 1].fHiddenColumns = ++run;
    }
}

// A header row with a cell that spans into a row of another kind becomes a body row. With row 0 as
// header, row 1 as body and a cell of row span 2 in row 0, q = 1 finds the body row and row 0 is
// changed.
void dtpTable::removeBadHeaderRows() {
    bool changed = false;
    for (size_t p = 0; p < fRows.size(); ++p) {
        if (fRows[p].fRowKind != kHeaderRow) continue;
        for (const Cell& cell : fRows[p].fCells) {
            if (fRows[p].fRowKind != kHeaderRow) break;
            // The test for a span above 1 also protects the unsigned sum: at p = 0 a span of -1
            // would wrap to a huge number and let q run through all rows.
            for (size_t q = p; cell.fRowSpan > 1 && q < p + cell.fRowSpan && q < fRows.size(); ++q)
                if (fRows[q].fRowKind != kHeaderRow) {
                    fRows[p].fRowKind = kBodyRow;
                    changed = true;
                    break;
                }
        }
    }
    if (changed) DTP_ERROR_ALERT("0xa7a00kVORNTableHeaderReset", false);
}

// Keeps footer rows only at the end of the table: one with any other kind of row below it becomes
// a body row. Where a cell of a non-footer row spans into a footer row, the footer row gives way,
// not the row that holds the cell.
void dtpTable::removeBadFooterRows() {
    bool changed = false;
    for (size_t p = 0; p < fRows.size(); ++p) {
        if (fRows[p].fRowKind == kFooterRow) {
            if (std::any_of(fRows.begin() + p + 1, fRows.end(), [](const Row& row) { return row.fRowKind != kFooterRow; })) {
                fRows[p].fRowKind = kBodyRow;
                changed = true;
            }
            continue;
        }
        for (const Cell& cell : fRows[p].fCells)
            for (size_t q = p; cell.fRowSpan > 1 && q < p + cell.fRowSpan && q < fRows.size(); ++q)
                if (fRows[q].fRowKind == kFooterRow) {
                    // Row q lies further down, so the outer loop later comes to it as a body row
                    // and checks the spans of its own cells too.
                    fRows[q].fRowKind = kBodyRow;
                    changed = true;
                    break;
                }
    }
    if (changed) DTP_ERROR_ALERT("0xa7a00kVORNTableFooterReset", false);
}

// Computed on the first call and kept: a filled fRowRules marks it as done, so later changes to
// the cells do not show while fRules is kept. Over the cell limit the lists stay empty, which
// ruleWeight reads as weight 0.
const dtpTable::Rules& dtpTable::getRowColumnRules() {
    if (!fRules.fRowRules.empty() || !withinCellLimit()) return fRules;
    // Rules belong to edges, and n rows have n + 1 of them: entry r is the edge above row r, and
    // the last entry is the bottom of the table. Columns work the same way from left to right.
    fRules.fRowRules.assign(fRows.size() + 1, std::u16string());
    fRules.fColumnRules.assign(fColumns.size() + 1, std::u16string());
    Placement placement(fRows.size(), fColumns.size());
    for (size_t r = 0; r < fRows.size(); ++r) {
        placement.walk(r, fRows[r].fCells, [&](size_t c, size_t k) {
            const Cell& cell = fRows[r].fCells[c];
            std::vector<std::u16string>& rowRules = fRules.fRowRules;
            std::vector<std::u16string>& columnRules = fRules.fColumnRules;
            // One style stands for the whole edge, and the cell walked last wins. A rule above in
            // row 1 therefore replaces a rule below from row 0, as both name edge 1.
            if (!cell.fRuleAbove.empty()) rowRules[r] = cell.fRuleAbove;
            // The rule lies below the last row spanned: a cell in row 0 with row span 2 sets edge
            // 2. A span that leads past the table's last edge sets nothing.
            if (!cell.fRuleBelow.empty() && cell.fRowSpan >= 0 && r + cell.fRowSpan < rowRules.size())
                rowRules[r + cell.fRowSpan] = cell.fRuleBelow;
            if (!cell.fRuleLeft.empty()) columnRules[k] = cell.fRuleLeft;
            if (!cell.fRuleRight.empty() && cell.fColSpan >= 0 && k + cell.fColSpan < columnRules.size())
                columnRules[k + cell.fColSpan] = cell.fRuleRight;
        });
    }
    return fRules;
}

namespace {

double ruleWeight(const std::vector<std::u16string>& rules, const dtpLineStyleMap& lineStyles, size_t index) {
    // An index past the edges, an empty rule list and a style name that is not found all give
    // weight 0.
    if (index >= rules.size()) return 0.0;
    const auto style = lineStyles.find(rules[index]);
    return style == lineStyles.styles.end() ? 0.0 : style->getValue(0);
}

// A rule's inset of the kind (1 left, 2 right, 3 above, 4 below) replaces out when it is not 0.
void takeInset(const dtpLineStyleMap& lineStyles, const std::u16string& rule, int32_t kind, double& out) {
    if (!rule.empty()) lineStyles.applyCellInset(rule, kind, out);
}

}  // namespace

double dtpTable::getLeftRuleWeight(const Rules& rules, const dtpLineStyleMap& lineStyles, size_t column) const {
    return ruleWeight(rules.fColumnRules, lineStyles, column);
}

double dtpTable::getRightRuleWeight(const Rules& rules, const dtpLineStyleMap& lineStyles, size_t column) const {
    // The right edge of a column is the left edge of the next, hence column + 1.
    return ruleWeight(rules.fColumnRules, lineStyles, column + 1);
}

// Starts from the defaults and lets the rules of the cell and of its direct neighbours replace
// them; diagonal neighbours are passed over. Rows go from top to bottom and columns from left to
// right, and the last inset that is not 0 wins: the cell's own rules override those from above and
// from the left, but yield to those from the right and from below.
void dtpTable::getInsets(size_t row, size_t column, const dtpLineStyleMap& lineStyles, double& left, double& top,
                         double& right, double& bottom) const {
    left = lineStyles.leftInset;
    top = lineStyles.topInset;
    right = lineStyles.rightInset;
    bottom = lineStyles.bottomInset;
    // With "useCurrentCellInsets" the cells to the right and below are not consulted.
    const size_t reach = dtpLog::getInstance().getDynamicConfig("useCurrentCellInsets").empty() ? 2 : 1;
    const size_t rowEnd = std::min(fRows.size(), row + reach);
    const size_t columnEnd = std::min(fColumns.size(), column + reach);
    for (size_t i = row == 0 ? 0 : row - 1; i < rowEnd; ++i) {
        const std::vector<Cell*>& entries = fRows[i].fColumnCells;
        for (size_t k = column == 0 ? 0 : column - 1; k < columnEnd; ++k) {
            // Happens when fColumnCells was not filled for this row or has fewer entries than
            // fColumns. The position is skipped, so the insets found so far remain.
            if (k >= entries.size()) {
                DTP_LOG(dtpLog::kError, "Row %d fColumnCells.size() = %d, is too small.  Table has %d columns?\n",
                        static_cast<int>(i), static_cast<int>(entries.size()), static_cast<int>(fColumns.size()));
                continue;
            }
            const Cell* cell = entries[k];
            if (!cell) continue;
            if (i == row && k < column) {
                // The kind names the side of the rule on which this cell lies. It is to the right
                // of its left neighbour's right rule, hence kind 2, and the same holds for its own
                // left rule below.
                takeInset(lineStyles, cell->fRuleRight, 2, left);
            } else if (i == row && k == column) {
                takeInset(lineStyles, cell->fRuleLeft, 2, left);
                takeInset(lineStyles, cell->fRuleAbove, 4, top);
                takeInset(lineStyles, cell->fRuleRight, 1, right);
                takeInset(lineStyles, cell->fRuleBelow, 3, bottom);
            } else if (i == row && k > column) {
                takeInset(lineStyles, cell->fRuleLeft, 1, right);
            } else if (k == column && i < row) {
                takeInset(lineStyles, cell->fRuleBelow, 4, top);
            } else if (k == column && i > row) {
                takeInset(lineStyles, cell->fRuleAbove, 3, bottom);
            }
        }
    }
}

// ---- text form

std::u16string dtpTable::toXML() const {
    // A table without columns or rows has no text form; the caller gets an empty string.
    if (fColumns.empty() || fRows.empty()) return {};
    std::u16string text;
    dtpXMLElement table;
    table.setName(kTable, true);
    table.setDoubleAttribute(u"H", fHeight.fSize);
    table.setIntAttribute(u"HU", fHeight.fUnit);
    table.setDoubleAttribute(u"W", fWidth.fSize);
    table.setIntAttribute(u"WU", fWidth.fUnit);
    table.setAttribute(u"UP", fMountPlugin);
    table.setIntAttribute(u"SO", fStrokeDrawingOrder);
    table.setBoolAttribute(u"RW", fIncludeRulesInWidth);
    text += table.toString(dtpXMLElement::kStartTag) + u"\n";
    for (const Column& column : fColumns) {
        dtpXMLElement col;
        col.setName(u"col", true);
        col.setDoubleAttribute(u"W", column.fWidth.fSize);
        col.setIntAttribute(u"WU", column.fWidth.fUnit);
        text += u"\t" + col.toString(dtpXMLElement::kSingleTag) + u"\n";
    }
    for (const Row& row : fRows) {
        dtpXMLElement tr;
        tr.setName(u"tr", true);
        tr.setDoubleAttribute(u"H", row.fHeight.fSize);
        tr.setIntAttribute(u"HU", row.fHeight.fUnit);
        tr.setBoolAttribute(u"HG", row.fHeight.fNoGrow);
        tr.setBoolAttribute(u"KN", row.fKeepWithNext);
        tr.setIntAttribute(u"HD", row.fRowKind);
        text += u"\t" + tr.toString(dtpXMLElement::kStartTag) + u"\n";
        for (const Cell& cell : row.fCells) {
            dtpXMLElement td;
            td.setName(u"td", true);
            td.setIntAttribute(u"rowspan", cell.fRowSpan);
            td.setIntAttribute(u"colspan", cell.fColSpan);
            td.setAttribute(u"TS", cell.fTextStyle);
            td.setAttribute(u"BG", cell.fBackgroundColor);
            td.setAttribute(u"RA", cell.fRuleAbove);
            td.setAttribute(u"RB", cell.fRuleBelow);
            td.setAttribute(u"RL", cell.fRuleLeft);
            td.setAttribute(u"RR", cell.fRuleRight);
            td.setIntAttribute(u"VJ", cell.fVJust);
            td.setAttribute(u"PF", cell.fProcessingFlags);
            td.setIntAttribute(u"RO", cell.fRotation);
            td.setIntAttribute(u"IS", cell.fImageScale);
            td.setIntAttribute(u"SD", cell.fStoryDirection);
            // No line break is put between the start tag, the content and the end tag, so that no
            // white space is added to the cell's text.
            text += u"\t\t" + td.toString(dtpXMLElement::kStartTag);
            // Mirrors the choice in updateFrom: the first item's assets are written if it counts
            // as content, else the plain text. An item that counts without having assets leaves
            // the cell empty.
            if (cell.fContentItems.empty() || !cell.countsAsContent(cell.fContentItems.front())) {
                text += dtpXMLElement::encodeEntities(cell.fContent);
            } else {
                for (const dtpAssetDetail& asset : cell.fContentItems.front().fAssets)
                    text += dtpXMLElement::encodeEntities(asset.toString());
            }
            text += td.toString(dtpXMLElement::kEndTag) + u"\n";
        }
        text += u"\t" + tr.toString(dtpXMLElement::kEndTag) + u"\n";
    }
    text += table.toString(dtpXMLElement::kEndTag) + u"\n";
    return text;
}

// Reads the sizes, columns, rows and cell attributes that toXML writes, but not the content
// between the cell tags. Columns and rows are added to those already present, so start with an
// empty table. A text with another root name changes nothing.
void dtpTable::fromXML(const std::u16string& text) {
    dtpXMLElement root;
    root.fromString(text);
    if (root.name != kTable) return;
    fHeight.fSize = root.getDoubleAttribute(u"H");
    fHeight.fUnit = root.getIntAttribute(u"HU");
    fWidth.fSize = root.getDoubleAttribute(u"W");
    fWidth.fUnit = root.getIntAttribute(u"WU");
    fMountPlugin = root.getStringAttribute(u"UP");
    fStrokeDrawingOrder = root.getIntAttribute(u"SO");
    fIncludeRulesInWidth = root.getBoolAttribute(u"RW");
    bool rowsBegun = false;
    for (const dtpXMLElement& child : root.children) {
        // Column elements count only before the first row; later ones are ignored.
        if (child.name == u"col" && !rowsBegun) {
            Column column;
            column.fWidth.fSize = child.getDoubleAttribute(u"W");
            column.fWidth.fUnit = child.getIntAttribute(u"WU");
            fColumns.push_back(column);
        } else if (child.name == u"tr") {
            rowsBegun = true;
            Row& row = fRows.emplace_back();
            row.fHeight.fSize = child.getDoubleAttribute(u"H");
            row.fHeight.fUnit = child.getIntAttribute(u"HU");
            row.fHeight.fNoGrow = child.getIntAttribute(u"HG") != 0;
            row.fKeepWithNext = child.getBoolAttribute(u"KN");
            row.fRowKind = child.getIntAttribute(u"HD");
            for (const dtpXMLElement& td : child.children) {
                if (td.name != u"td") continue;
                Cell& cell = row.fCells.emplace_back();
                cell.fRowSpan = td.getIntAttribute(u"rowspan");
                cell.fColSpan = td.getIntAttribute(u"colspan");
                cell.fVJust = td.getIntAttribute(u"VJ");
                cell.fRotation = td.getIntAttribute(u"RO");
                cell.fImageScale = td.getIntAttribute(u"IS");
                cell.fStoryDirection = td.getIntAttribute(u"SD");
                cell.fTextStyle = td.getStringAttribute(u"TS");
                cell.fBackgroundColor = td.getStringAttribute(u"BG");
                cell.fRuleAbove = td.getStringAttribute(u"RA");
                cell.fRuleBelow = td.getStringAttribute(u"RB");
                cell.fRuleLeft = td.getStringAttribute(u"RL");
                cell.fRuleRight = td.getStringAttribute(u"RR");
                cell.fProcessingFlags = td.getStringAttribute(u"PF");
            }
        }
    }
}
