// The host table helper: the document model's access to a table of the host.
#include "inVORNPageItemTableHelper.h"

#include "CmdUtils.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IMultiColumnTextFrame.h"
#include "IItemLockData.h"
#include "ITableCommands.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "InterfacePtr.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPagePlaceData.h"
#include "dtpPageItem.h"
#include "dtpPageItemText.h"
#include "dtpStatus.h"
#include "dtpTable.h"
#include "dtpTableRef.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNPageItemTextTableCellHelper.h"
#include "inVORNTablePageItemHelper.h"
#include "inVORNTextIterator.h"
#include "inVORNTextIteratorTextHelperAdaptor.h"

#include <algorithm>

namespace {
const char* const kHeaderInvalid = "0xa7a00kVORNTableHeaderInvalid";
const char* const kFooterInvalid = "0xa7a00kVORNTableFooterInvalid";
// The height of a row inserted for server rows, before their data size it.
constexpr double kNewRowHeight = 1.0;
}  // namespace

// Whether the reference is a table model is settled here once, and fBound never changes
// afterwards. Every later method relies on it, either directly or through data() and process(), to
// give its neutral answer for anything that is not a table.
inVORNPageItemTableHelper::inVORNPageItemTableHelper(const UIDRef& table)
    : fTable(table), fBound(inVORNTablePageItemHelper::kindOf(table) == inVORNTablePageItemHelper::kTableModel) {}

// Defined here because the header only forward-declares the adaptor held by fTextAdaptor, and a
// unique_ptr needs the complete type to destroy it.
inVORNPageItemTableHelper::~inVORNPageItemTableHelper() = default;

// Points into the model's own data rather than at a copy, and is fetched anew by each method. Do
// not keep the pointer in a member, since the row commands change the table behind it.
const TableData* inVORNPageItemTableHelper::data() const {
    if (!fBound) return nullptr;
    InterfacePtr<ITableModel> model(fTable, IID_ITABLEMODEL);
    return DTP_ASSERT(model) ? &model->GetData() : nullptr;
}

// The shared path of the table's changes: make receives the command interface and returns one
// prepared command, which is then run. The callers in this class drop the status, so a failed
// change shows only in the log and in the table being unchanged.
template <class Make>
dtpStatus inVORNPageItemTableHelper::process(Make make) const {
    if (!fBound) return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "the helper has no table");
    InterfacePtr<ITableCommands> commands(fTable, IID_ITABLECOMMANDS);
    if (!commands) return DTP_FAIL_ASSERT(commands);
    InterfacePtr<ICommand> command(make(commands.get()));
    if (!command) return DTP_FAIL_ASSERT(command);
    return inVORNLogicUtils::runCommand(command.get());
}

// Builds a new item on each call and hands it to the caller. Both helpers get the same grid
// address, so the item stays tied to that row and column and does not follow a cell that moves
// when rows are inserted or deleted.
std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::cellItem(int32_t row, int32_t column) const {
    const GridAddress cell{row, column};
    return std::make_unique<dtpPageItemText>(std::make_unique<inVORNTablePageItemHelper>(fTable, cell),
                                             std::make_unique<inVORNPageItemTextTableCellHelper>(fTable, cell), nullptr);
}

std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::getItemForTableLocation(double x, double y) {
    const TableData* table = data();
    if (!table) return nullptr;
    const TableComposition composed = Tables::Composition(fTable.GetDataBase(), fTable.GetUID());
    std::unique_ptr<dtpPageItem> hit;
    for (const TablePart& part : composed.parts) {
        // A part is composed in its frame's coordinates; the point is on the pasteboard.
        InterfacePtr<IGeometry> frame(fTable.GetDataBase(), part.frame, IID_IGEOMETRY);
        if (!DTP_ASSERT(frame)) return nullptr;
        PMPoint at{x, y};
        TransformPasteboardPointToInner(frame.get(), &at);
        const PMRect& box = part.bounds;
        // The box includes all four of its edges, while the row and column tests below leave out
        // their far edges. A point exactly on the bottom of the last row therefore passes here but
        // finds no row.
        if (at.x < box.left || at.x > box.right || at.y < box.top || at.y > box.bottom) continue;
        int32_t row = -1;
        for (size_t i = 0; i < part.rows.size(); ++i) {
            const auto r = static_cast<size_t>(part.rows[i]);
            // rows and rowTops run in parallel: entry i is a table row and the place where this
            // part shows it. The top belongs to the row and the bottom to the next one: with tops
            // 0 and 20 and heights of 20, y = 20 is in the second row.
            if (at.y >= part.rowTops[i] && r < composed.rowHeights.size() && at.y < part.rowTops[i] + composed.rowHeights[r])
                row = part.rows[i];
        }
        int32_t column = -1;
        double right = part.gridLeft;
        for (size_t c = 0; c < table->ColumnWidths().size() && column < 0; ++c) {
            // The right edge grows column by column and the first one beyond the point wins. With
            // gridLeft 10 and widths 50 and 30 the edges are 60 and 90, so x = 65 gives column 1.
            right += table->ColumnWidths()[c];
            if (at.x < right) column = static_cast<int32_t>(c);
        }
        // A merged cell answers for every grid place it covers, so the item is made from the
        // cell's own row and column and not from the place that was hit.
        const int32_t index = row < 0 || column < 0 ? -1 : table->CellIndexAt(row, column);
        if (index < 0) continue;
        const TableCell& cell = table->Cells()[static_cast<size_t>(index)];
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTableHelper", "Row %d, Col %d\n", cell.row, cell.column);
        // The loop goes on after a hit, so that a later part containing the point replaces the
        // result.
        hit = cellItem(cell.row, cell.column);
    }
    return hit;
}

std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::firstItem() {
    // The walk works on a copy of the anchor positions taken now. Rows inserted or deleted during
    // the walk do not change the list, so call firstItem() again after such a change.
    fCells.clear();
    if (const TableData* table = data())
        for (const TableCell& cell : table->Cells()) fCells.push_back({cell.row, cell.column});
    fCursor = 0;
    return fCells.empty() ? nullptr : cellItem(fCells[0].first, fCells[0].second);
}

std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::nextItem() {
    // The first test keeps the cursor from running past the end on repeated calls. Once the walk
    // is over the cursor equals the list's size, and the row and column getters then answer -1.
    // Without a firstItem() call the list is empty and the result is null.
    if (fCursor >= fCells.size() || ++fCursor >= fCells.size()) return nullptr;
    return cellItem(fCells[fCursor].first, fCells[fCursor].second);
}

int32_t inVORNPageItemTableHelper::getCurrentRow() { return fCursor < fCells.size() ? fCells[fCursor].first : -1; }

int32_t inVORNPageItemTableHelper::getCurrentColumn() { return fCursor < fCells.size() ? fCells[fCursor].second : -1; }

int32_t inVORNPageItemTableHelper::getIteratorNthCell() {
    const TableData* table = data();
    if (!table || fCursor >= fCells.size()) return -1;
    auto [row, column] = fCells[fCursor];
    // Starts from the grid column and takes one off for each place to the left that is not an
    // anchor in this row, whether covered by a cell from the left or from above. If one cell spans
    // columns 0 and 1, the cell in column 2 starts at 2, loses one for column 1 and gets 1.
    int32_t nth = column;
    for (int32_t c = 0; c < column; ++c) {
        const int32_t index = table->CellIndexAt(row, c);
        const TableCell& anchor = table->Cells()[static_cast<size_t>(index)];
        if (anchor.row != row || anchor.column != c) --nth;
    }
    return nth;
}

// The index counts anchor cells from the first one at or below the row and runs on into later
// rows. In an unmerged table of three columns stored row by row, row 1 with index 4 starts at cell
// 3 and ends at cell 7, which is row 2, column 1.
std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::getItemAt(int32_t row, int32_t index) {
    const TableData* table = data();
    if (!table || row < 0 || index < 0) return nullptr;
    const std::vector<TableCell>& cells = table->Cells();
    auto first = std::find_if(cells.begin(), cells.end(), [row](const TableCell& c) { return c.row >= row; });
    // Compares with the number of cells left before adding, so the iterator is never moved beyond
    // the end.
    if (first == cells.end() || cells.end() - first <= index) return nullptr;
    const TableCell& cell = *(first + index);
    return cellItem(cell.row, cell.column);
}

dtpVersionedRef& inVORNPageItemTableHelper::createVersionedRef(dtpVersionedRef& out) {
    // A reference is no value: its element part takes the table's element.
    static_cast<dtpXMLElement&>(out) = getXMLElement();
    return out;
}

dtpXMLElement inVORNPageItemTableHelper::getXMLElement() {
    const TableData* table = data();
    // A table without an element gives an empty element, and setXMLElement() writes nothing for
    // it, so neither call creates an element for an untagged table.
    if (!table || table->Element() == kInvalidUID) return dtpXMLElement();
    return inVORNLogicUtils::copyHostXMLElement(UIDRef(fTable.GetDataBase(), table->Element()));
}

void inVORNPageItemTableHelper::setXMLElement(const dtpRef& reference) {
    const TableData* table = data();
    if (table && table->Element() != kInvalidUID)
        inVORNLogicUtils::setElementAttributes(UIDRef(fTable.GetDataBase(), table->Element()), reference);
}

// The range is half open: first is changed, end is not. autoGrow matters for rows alone; the
// column command does not take it.
void inVORNPageItemTableHelper::resize(bool columns, int32_t first, int32_t end, double size, bool autoGrow) {
    if (columns) {
        (void)process([&](ITableCommands* c) { return c->ResizeColumnsCmd(first, end, size); });
        return;
    }
    TableRowChange change;
    change.height = size;
    change.autoGrow = autoGrow;
    (void)process([&](ITableCommands* c) { return c->ApplyRowsCmd(first, end, change); });
}

void inVORNPageItemTableHelper::increaseSize(bool columns, int32_t index, double delta) {
    if (!data()) return;
    // For a row this is the height measured with its text where there is one, not the height set
    // on the row. A row set to 10 that its text stretches to 24 becomes 30 with a delta of 6.
    const double current = columns ? getColWidth(index) : getRowHeight(index);
    resize(columns, index, index + 1, current + delta, true);
}

// first and end are row numbers of the server table, half open, and not rows of the host table.
// With 10 server rows, the range 4 to 7 inserts three rows, while 4 to 10 inserts five because the
// placeholder serves as the sixth.
void inVORNPageItemTableHelper::appendRows(const dtpTable& server, int32_t first, int32_t end) {
    const int32_t rows = static_cast<int32_t>(server.fRows.size());
    // The host table already ends in its placeholder row, which becomes the last server row.
    const int32_t last = end < rows ? end : end - 1;
    const TableData* table = data();
    if (first < last && table) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory,
                         "Appending rows to table %d. pStartRow(%d) pEndRow(%d) tableRows(%d)\n", last - first, first,
                         end, rows);
        // Taken before the insert, so that the command and the height limit after it count from
        // the same row. With 5 here and three new rows, the limit goes to rows 4 to 6, beginning
        // with the row that ended the body before.
        const int32_t after = table->BodyEnd();
        (void)process([&](ITableCommands* c) { return c->InsertRowsCmd(after, last - first, kNewRowHeight); });
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "Finished insertRows.\n");
        adjustMaxRowSize(after - 1, after - 1 + (last - first));
    }
    if (end >= rows) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "pEndRow(%d) >= numberOfTablesRows(%d).\n", end,
                         rows);
        // The last server row is now in the table, so the placeholder mark is cleared. The
        // reference is built from a copy of the table's element and takes effect only when written
        // back. This happens even if no row had to be inserted.
        dtpTableRef reference(getXMLElement(), nullptr);
        reference.setEmptyLastRow(false);
        setXMLElement(reference);
    }
}

void inVORNPageItemTableHelper::deleteRows(int32_t first, int32_t end) {
    // An empty or reversed range is a quiet no-op, and no command is made for it.
    if (first >= end) return;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "Deleting rows from table %d.\n", end - first);
    (void)process([&](ITableCommands* c) { return c->DeleteRowsCmd(first, end); });
}

int32_t inVORNPageItemTableHelper::getNumRows() {
    const TableData* table = data();
    return table ? table->RowCount() : 0;
}

int32_t inVORNPageItemTableHelper::getNumCols() {
    const TableData* table = data();
    return table ? table->ColumnCount() : 0;
}

double inVORNPageItemTableHelper::getRowHeight(int32_t row) {
    const TableData* table = data();
    if (!table) return 0.0;
    if (row < 0 || row >= table->RowCount()) {
        DTP_LOG(dtpLog::kError, "Requested row not in table range %d vs %d:%d", row, 0, table->RowCount());
        return 0.0;
    }
    // The height the row takes with its cells' text, else the row's own. Rows are filled and asked
    // one after the other: only this row is measured, not the whole table after every row.
    const double height = Tables::RowHeight(fTable.GetDataBase(), fTable.GetUID(), row);
    // A negative measurement means there is none; zero counts as a measured height.
    return height >= 0 ? height : table->Rows()[static_cast<size_t>(row)].height;
}

double inVORNPageItemTableHelper::getColWidth(int32_t column) {
    const TableData* table = data();
    if (!table) return 0.0;
    if (column < 0 || column >= table->ColumnCount()) {
        DTP_LOG(dtpLog::kError, "invalid column %d vs %d on page index %d\n", column, table->ColumnCount(), -1);
        return 0.0;
    }
    return table->ColumnWidths()[static_cast<size_t>(column)];
}

// Both rows are inclusive, hence last + 1 header rows. The header must start at row 0 and may not
// take the whole table: of five rows, 0 to 1 makes two header rows, while 0 to 4 raises the alert
// and changes nothing.
void inVORNPageItemTableHelper::setHeader(int32_t first, int32_t last) {
    if (first != 0 || getNumRows() == last + 1) {
        DTP_ERROR_ALERT(kHeaderInvalid, true);
        return;
    }
    (void)process([&](ITableCommands* c) { return c->SetHeaderRowsCmd(last + 1); });
}

void inVORNPageItemTableHelper::setFooter(int32_t first, int32_t last) {
    const TableData* table = data();
    // The footer must end at the table's last row and leave at least one body row below the
    // header. With ten rows and two header rows, 8 to 9 gives two footer rows, and a footer
    // starting at row 2 is refused.
    if (!table || table->RowCount() != last + 1 || table->HeaderRows() >= first) {
        DTP_ERROR_ALERT(kFooterInvalid, false);
        return;
    }
    (void)process([&](ITableCommands* c) { return c->SetFooterRowsCmd(last + 1 - first); });
}

bool inVORNPageItemTableHelper::canModify() {
    if (!fBound) return false;
    // The lock asked is that of the story holding the table, so a locked story makes all its
    // tables unmodifiable.
    InterfacePtr<IItemLockData> lock(fTable.GetDataBase(), Tables::GetStory(fTable.GetDataBase(), fTable.GetUID()),
                                     IID_IITEMLOCKDATA);
    return DTP_ASSERT(lock) && !lock->GetInsertLock();
}

// Can only switch the setting on; there is no call here that takes it off again.
void inVORNPageItemTableHelper::setKeepNext(int32_t row) {
    TableRowChange change;
    change.keepWithNext = true;
    (void)process([&](ITableCommands* c) { return c->ApplyRowsCmd(row, row + 1, change); });
}

int32_t inVORNPageItemTableHelper::getPartRowCount() {
    DTP_LOG(dtpLog::kInfo, "Row count of the whole table\n");
    return getNumRows();
}

// Removes the whole table whatever part of it is meant, as parts are not handled separately here.
void inVORNPageItemTableHelper::deleteToTableEnd() {
    (void)process([](ITableCommands* c) { return c->DeleteTableCmd(); });
}

bool inVORNPageItemTableHelper::getPositionRange(int64_t& start, int64_t& end) {
    if (!fBound) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "the helper has no table");
    auto [s, e] = Tables::TextRange(fTable.GetDataBase(), fTable.GetUID());
    // A negative start means the table has no text range. start and end are written only on
    // success, so a caller's values survive a failure.
    if (!DTP_ASSERT(s >= 0)) return false;
    start = s;
    end = e;
    return true;
}

void inVORNPageItemTableHelper::adjustMaxRowSize(int32_t first, int32_t end) {
    // Any value for this setting, whatever it says, turns the adjustment off; only an empty one
    // leaves it on.
    if (!dtpLog::getInstance().getDynamicConfig("disableMaxRowSizeAdjustment").empty()) return;
    double height = 0;
    // A table on no page has no height to limit rows by, and a page of exactly 600 still counts as
    // small. In both cases the rows keep the maximum they have.
    if (pageHeight(height).failed() || height <= kMaxRowHeightPageLimit) return;
    TableRowChange change;
    change.maxHeight = height;
    (void)process([&](ITableCommands* c) { return c->ApplyRowsCmd(first, end, change); });
}

dtpStatus inVORNPageItemTableHelper::pageHeight(double& height) {
    const int32_t page = getPartPageIndex();
    if (page < 0) return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "the table is on no page");
    inVORNDocumentHelper document(inVORNLogicUtils::getDocumentUIDRef(fTable));
    double top = 0, left = 0, right = 0, bottom = 0;
    // The document helper logs why it has no dimensions.
    if (!document.getPageDimensions(top, left, right, bottom, page)) return {dtpStatus::kHost, "no page dimensions"};
    height = bottom - top;
    return dtpStatus::ok();
}

bool inVORNPageItemTableHelper::exceedsPageHeight(double height) {
    double page = 0;
    // Also false when the page height cannot be found, so false does not prove that the height
    // fits.
    return pageHeight(page).succeeded() && height > page;
}

dtpStatus inVORNPageItemTableHelper::measureFrameEnd(bool includeLaterFrames, double& distance, bool& isLast,
                                                      bool partBeingFilled) const {
    // Set before anything can fail: isLastFrame() returns isLast without regard to the status, so
    // a table that shows in no frame counts as being in the last one.
    distance = 0;
    isLast = true;
    if (!fBound) return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "the helper has no table");
    IDataBase* db = fTable.GetDataBase();
    InterfacePtr<IFrameList> frames(db, Tables::GetStory(db, fTable.GetUID()), IID_IFRAMELIST);
    if (!frames) return DTP_FAIL_ASSERT(frames);
    if (frames->GetFrameCount() == 0)
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "the table's story has no frame");
    const TableComposition composed = Tables::Composition(db, fTable.GetUID());
    if (composed.parts.empty())
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound,
                        "Table composition isn't composed - returning false, no space left.\n");
    const TablePart& last = partBeingFilled ? composed.parts.front() : composed.parts.back();
    InterfacePtr<IMultiColumnTextFrame> frame(db, last.frame, IID_IMULTICOLUMNTEXTFRAME);
    if (!frame) return DTP_FAIL_ASSERT(frame);
    // Negative when the table reaches below its column. A column bottom of 700 and a table bottom
    // of 640 leave 60.
    distance = frame->GetColumnBounds(last.column).bottom - last.bounds.bottom;
    const int32_t index = frames->GetFrameIndex(last.frame);
    isLast = index == frames->GetFrameCount() - 1;
    if (!isLast && includeLaterFrames)
        for (int32_t i = index + 1; i < frames->GetFrameCount(); ++i) {
            InterfacePtr<IMultiColumnTextFrame> later(db, frames->GetNthFrameUID(i), IID_IMULTICOLUMNTEXTFRAME);
            if (!later) return DTP_FAIL_ASSERT(later);
            // Each later frame adds the full height of its first column only, without looking at
            // what already stands in it. 60 left here and later frames of 500 and 400 make 960.
            distance += later->GetColumnBounds(0).Height();
        }
    return dtpStatus::ok();
}

double inVORNPageItemTableHelper::getDistanceToFrameEnd(bool includeLaterFrames) {
    double distance = 0;
    bool isLast = true;
    // A result of 0 can mean a full column or a failed measurement.
    return measureFrameEnd(includeLaterFrames, distance, isLast).succeeded() ? distance : 0.0;
}

bool inVORNPageItemTableHelper::isLastFrame() {
    double distance = 0;
    bool isLast = true;
    // As getRemainingSpace: rows that flowed on from the frame being filled do not make it the last.
    if (measureFrameEnd(true, distance, isLast, true).succeeded())
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "space %f, last %d\n", distance, isLast);
    return isLast;
}

bool inVORNPageItemTableHelper::isFilledToEndOfLastFrame() {
    double distance = 0;
    bool isLast = true;
    // A table that cannot be measured counts as full. Unlike isLastFrame(), this looks at the
    // table's last part, so rows that flowed on into later frames do count.
    if (measureFrameEnd(true, distance, isLast).failed()) return true;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "space %f, last %d\n", distance, isLast);
    return isLast && distance <= 0;
}

int32_t inVORNPageItemTableHelper::getPartPageIndex() {
    if (!fBound) return -1;
    for (const TablePart& part : Tables::Composition(fTable.GetDataBase(), fTable.GetUID()).parts) {
        const int32_t page =
            inVORNPageItemHelper(inVORNLogicUtils::getEnclosingFrame(UIDRef(fTable.GetDataBase(), part.frame))).getPageIndex();
        // Parts whose frame lies on no page are passed over, so the answer is the page of the
        // first part that has one, not necessarily of the first part.
        if (page >= 0) return page;
    }
    return -1;
}

// The result is -1 when the row is not among the body rows shown in the first frame, but a true
// measurement is negative too once the table passes the limit. Callers can only read a negative
// value as no space.
double inVORNPageItemTableHelper::getRemainingSpace(int32_t row, double limit, bool force) {
    if (!fBound) return -1;
    const TableComposition composed = Tables::Composition(fTable.GetDataBase(), fTable.GetUID());
    // The part measured is the one in the frame being filled, the frame of the table's anchor: rows
    // that flowed on into later frames of the thread are overset for it, not space gained.
    for (const TablePart& part : composed.parts) {
        // The first frame can hold several parts, so the loop ends at the first change of frame
        // and not after one part.
        if (part.frame != composed.parts.front().frame) break;
        if (row < part.bodyFirst || row >= part.bodyEnd) continue;
        // The part is composed in its frame's coordinates; the limit is on the pasteboard.
        InterfacePtr<IGeometry> frame(fTable.GetDataBase(), part.frame, IID_IGEOMETRY);
        if (!DTP_ASSERT(frame)) return -1;
        // A copy, because the transform writes its result into the rectangle it is given.
        PMRect bounds = part.bounds;
        TransformInnerRectToPasteboard(frame.get(), &bounds);
        double bottom = bounds.bottom;
        // Unless forced, the part's last row counts as not there yet: a row like it must still fit.
        if (!force) bottom -= composed.rowHeights[static_cast<size_t>(part.bodyEnd - 1)];
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "table bounds top: %f, bottom: %f, limit: %f\n",
                         bounds.top, bottom, limit);
        // With a bottom of 500, a last row of 40 and a limit of 620, a forced call gives 120. An
        // unforced one moves the bottom up to 460 and gives 160, to be compared with the height of
        // the row still to be placed.
        return limit - bottom;
    }
    return -1;
}

UIDRef inVORNPageItemTableHelper::ownerFrame() const {
    if (!fBound) return UIDRef();
    const TableComposition composed = Tables::Composition(fTable.GetDataBase(), fTable.GetUID());
    if (composed.parts.empty()) return UIDRef();
    // The part names the text frame inside; callers need the page item enclosing it.
    const UIDRef frame = inVORNLogicUtils::getEnclosingFrame(UIDRef(fTable.GetDataBase(), composed.parts.front().frame));
    DTP_ASSERT(frame != UIDRef());
    return frame;
}

std::unique_ptr<dtpPageItemTextHelper> inVORNPageItemTableHelper::createTextHelper() {
    InterfacePtr<ITableTextContainer> tableTextContainer(getModelUIDRef(), IID_ITABLETEXTCONTAINER);
    if (!DTP_ASSERT(tableTextContainer)) return nullptr;
    return std::make_unique<inVORNTextIteratorTextHelperAdaptor>(
        UIDRef(fTable.GetDataBase(), tableTextContainer->GetStoryUID()), fTable);
}

std::unique_ptr<dtpVORNTextIterator> inVORNPageItemTableHelper::createVORNTextIterator() {
    std::unique_ptr<dtpPageItemTextHelper> text = createTextHelper();
    int64_t start = 0, end = 0;
    if (!text || !getPositionRange(start, end)) return nullptr;
    // The cast holds because createTextHelper() makes no other type. The old adaptor is replaced
    // only after both checks have passed, so a failed call leaves the earlier iterator usable. The
    // iterator keeps a plain pointer to the adaptor and must not outlive this helper.
    fTextAdaptor.reset(static_cast<inVORNTextIteratorTextHelperAdaptor*>(text.release()));
    auto iterator = std::make_unique<inVORNTextIterator>(fTextAdaptor.get());
    // The iterator stands at the end of its element and the tag length reaches back to the start.
    // For a range of 120 to 180 that is position 180 with length 60.
    iterator->setPosition(end);
    iterator->setTagLength(static_cast<int32_t>(end - start));
    return iterator;
}

double inVORNPageItemTableHelper::setColumnWidthToUsed(int32_t column) {
    const TableData* table = data();
    if (!table) return 0.0;
    double widest = 0.0;
    for (int32_t row = 0; row < table->RowCount(); ++row) {
        const int32_t index = table->CellIndexAt(row, column);
        if (index < 0) continue;
        const TableCell& cell = table->Cells()[static_cast<size_t>(index)];
        // Only the anchor place of a cell counts, so a cell spanning several rows is measured
        // once. Cells spanning several columns are left out, since their width does not belong to
        // this column alone.
        if (cell.row != row || cell.column != column || cell.columnSpan != 1) continue;
        std::unique_ptr<dtpPageItem> item = cellItem(row, column);
        if (auto* text = dynamic_cast<dtpPageItemText*>(item.get())) widest = std::max(widest, text->getUsedWidth());
    }
    if (widest > 0.0) resize(true, column, column + 1, widest, true);
    return widest;
}

bool inVORNPageItemTableHelper::getLimits(dtpPageItem* item, double& frameBottom, double& height) {
    frameBottom = 0;
    height = 0;
    // Without an item there is nothing to limit: the answer is true with both values at 0, so
    // callers must not take 0 for a real bottom.
    if (!item || !item->getPageItemHelper()) return true;
    double left = 0, top = 0, right = 0;
    item->getLocation(left, top, right, frameBottom, false, false);
    const int32_t page = item->getPageItemHelper()->getPageIndex();
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTableHelper", "t: %f, pFrameBottom: %f, pageIndex %d\n", top,
                     frameBottom, page);
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(item) : nullptr;
    dtpPagePlaceData columns;
    if (document && document->getDocumentHelper() && document->getDocumentHelper()->hasColumnData(columns, page) &&
        !columns.columns.empty()) {
        const auto& first = columns.columns.front();
        // Coordinates grow downwards, so the smaller bottom is the higher one. With a column from
        // 40 to 700, an item bottom of 750 becomes 700 and one of 300 stays; the height is 660 in
        // both cases.
        if (first.bottom < frameBottom) {
            frameBottom = first.bottom;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNPageItemTableHelper", "pFrameBottom adjusted to: %f\n", frameBottom);
        }
        height = first.bottom - first.top;
        return true;
    }
    // Reached only without column data. An item on a page still succeeds, with its own bottom and
    // a height of 0.
    if (page == -1)
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kDebug, "inVORNPageItemTableHelper", dtpStatus::kNotFound,
                                 "Page item is not on the page\n");
    return true;
}

std::unique_ptr<dtpPageItem> inVORNPageItemTableHelper::getOwner() {
    const UIDRef frame = ownerFrame();
    if (frame == UIDRef()) return nullptr;
    return std::make_unique<dtpPageItemText>(std::make_unique<inVORNPageItemHelper>(frame),
                                             std::make_unique<inVORNPageItemTextHelper>(frame), nullptr);
}
