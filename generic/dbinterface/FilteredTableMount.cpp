// A server table with the rows and columns an event-handler script filtered out removed.
#include "FilteredTableMount.h"

#include "dtpXMLElement.h"

#include <algorithm>

namespace {

// Numbers the entries kept and drops the filtered ones through remove(position).
template <class Remove>
void numberAndRemove(std::vector<FilteredTableMount::Filter>& filters, Remove remove) {
    // position indexes the shrinking container, not the filters: after a removal the next entry
    // slides into the same place, so position stays. For keep, drop, drop, keep, remove(1) is
    // called twice and the part indices become 0, -1, -1, 1.
    size_t position = 0;
    int64_t kept = 0;
    for (FilteredTableMount::Filter& filter : filters) {
        if (filter.fIsFiltered) {
            filter.fPartIndex = -1;
            remove(position);
        } else {
            filter.fPartIndex = kept++;
            ++position;
        }
    }
}

// The part number is written only for an entry placed in the current step's part.
void setPartNumber(dtpXMLElement& element, const char16_t* name, const FilteredTableMount::Filter& filter,
                   size_t placedCount) {
    // Part indices start at 0, so with two entries placed only 0 and 1 are written. The filter
    // flag needs its own test because the -1 of a filtered entry would also pass the comparison.
    if (!filter.fIsFiltered && filter.fPartIndex < static_cast<int64_t>(placedCount))
        element.setIntAttribute(name, static_cast<int32_t>(filter.fPartIndex));
}

// Only "1" filters: "true" and other texts do not.
bool isFiltered(const dtpXMLElement& entry) { return entry.getAttribute(u"isFiltered") == u"1"; }

}  // namespace

FilteredTableMount::FilteredTableMount(const dtpTable& table)
    : fFiltered(table),
      fOriginal(table),
      fRowFilters(table.fRows.size()),
      fColumnFilters(table.fColumns.size()) {
    // fFiltered already starts as a full copy and no filter is set yet, so this pass removes
    // nothing and only gives the entries their part indices.
    applyFilters(false);
}

// The filters count positions over the full table, so copyFirst may be false only while fFiltered
// still holds all its rows and columns. Cells are adjusted first, then rows are erased, then
// columns; removeFilteredColumnCells pairs the rows of both tables by index, which no longer works
// once a row is gone.
void FilteredTableMount::applyFilters(bool copyFirst) {
    if (copyFirst) fFiltered.assign(fOriginal, false);
    // A row or column filtered out is hidden behind the one before it, as mergeEmpties records
    // the ones it drops: the mount requests then give it a zero in its place.
    if (copyFirst) removeFilteredColumnCells();
    numberAndRemove(fRowFilters, [this](size_t row) {
        if (row >= fFiltered.fRows.size()) return;
        // The first row has no row before it to carry the count, so hiding it is recorded nowhere.
        // If rows 1 and 2 are both filtered, both calls arrive with row 1 and row 0 ends up with
        // two more hidden rows.
        if (row > 0) ++fFiltered.fRows[row - 1].fHiddenRows;
        fFiltered.fRows.erase(fFiltered.fRows.begin() + static_cast<ptrdiff_t>(row));
    });
    numberAndRemove(fColumnFilters, [this](size_t column) {
        if (column < fFiltered.fColumns.size()) {
            if (column > 0) ++fFiltered.fColumns[column - 1].fHiddenColumns;
            fFiltered.fColumns.erase(fFiltered.fColumns.begin() + static_cast<ptrdiff_t>(column));
        }
        // The kept rows lose their entry at the same position, so that fColumnCells stays parallel
        // to fColumns.
        for (dtpTable::Row& row : fFiltered.fRows)
            if (column < row.fColumnCells.size())
                row.fColumnCells.erase(row.fColumnCells.begin() + static_cast<ptrdiff_t>(column));
    });
}

void FilteredTableMount::removeFilteredColumnCells() {
    for (size_t r = 0; r < fOriginal.fRows.size() && r < fFiltered.fRows.size(); ++r) {
        const dtpTable::Row& original = fOriginal.fRows[r];
        std::vector<dtpTable::Cell>& cells = fFiltered.fRows[r].fCells;
        // The cells are the original's in the same order; a cell found in a filtered column is
        // this row's own when it is one of the original row's cells (not one spanning from above).
        for (size_t k = 0; k < fColumnFilters.size() && k < original.fColumnCells.size(); ++k) {
            // The lookup goes through the original because its column entries point into its own
            // fCells. The pointer's offset there is also the index of the same cell in the
            // filtered row.
            const dtpTable::Cell* cell = original.fColumnCells[k];
            if (!fColumnFilters[k].fIsFiltered || !cell || cell < original.fCells.data() ||
                cell >= original.fCells.data() + original.fCells.size())
                continue;
            const auto index = static_cast<size_t>(cell - original.fCells.data());
            // A cell is met once for each column entry that points to it. With a span of 3 and one
            // of its columns filtered it keeps 2; with all three filtered it reaches 0 and is
            // dropped below.
            if (index < cells.size()) --cells[index].fColSpan;
        }
        // Erasing waits until all columns are counted, because an earlier erase would shift the
        // cells and make the indices taken from the original row wrong.
        cells.erase(std::remove_if(cells.begin(), cells.end(), [](const dtpTable::Cell& c) { return c.fColSpan <= 0; }),
                    cells.end());
    }
}

void FilteredTableMount::setMountRequest(const dtpTableMount::Request& request, dtpTableMount::Response* response) {
    fRequest = request;
    fResponse = response;
    if (fResponse) fResponse->fPaginationReply = dtpTableMount::Response::kError;
}

// Describes the original table, filtered entries included, so that the script can also bring back
// what it filtered out before. fromXML matches the answer by position, so the order of the
// children matters.
std::u16string FilteredTableMount::toXML() const {
    dtpXMLElement root;
    root.setName(u"FilteredTable", true);
    root.setAttribute(u"tableType", fOriginal.fTableType.id);
    root.setAttribute(u"mountPlugin", fOriginal.fMountPlugin);
    root.setBoolAttribute(u"useScriptMountPlugin", fOriginal.fUseScriptMountPlugin);
    for (size_t c = 0; c < fOriginal.fColumns.size() && c < fColumnFilters.size(); ++c) {
        dtpXMLElement column;
        column.setName(u"FilteredColumn", true);
        column.setBoolAttribute(u"isFiltered", fColumnFilters[c].fIsFiltered);
        column.setAttribute(u"columnTypeID", fOriginal.fColumns[c].fColumnTypeID);
        // The number of widths in the request is the number of columns placed. With five columns,
        // column 1 filtered and three widths, columns 0, 2 and 3 get the numbers 0, 1 and 2, and
        // column 4 gets none.
        setPartNumber(column, u"partColumnNumber", fColumnFilters[c], fRequest.colWidths.size());
        root.addChild(column);
    }
    for (size_t r = 0; r < fOriginal.fRows.size() && r < fRowFilters.size(); ++r) {
        const dtpTable::Row& source = fOriginal.fRows[r];
        dtpXMLElement row;
        row.setName(u"FilteredRow", true);
        row.setBoolAttribute(u"isFiltered", fRowFilters[r].fIsFiltered);
        row.setAttribute(u"rowTypeID", source.fRowTypeID);
        setPartNumber(row, u"partRowNumber", fRowFilters[r], fRequest.rowHeights.size());
        for (const dtpTable::Cell& cell : source.fCells) {
            dtpXMLElement entry;
            entry.setName(u"Cell", true);
            entry.setAttribute(u"content", cell.fContent);
            entry.setAttribute(u"ruleAbove", cell.fRuleAbove);
            entry.setAttribute(u"ruleBelow", cell.fRuleBelow);
            entry.setAttribute(u"ruleLeft", cell.fRuleLeft);
            entry.setAttribute(u"ruleRight", cell.fRuleRight);
            row.addChild(entry);
        }
        root.addChild(row);
    }
    return root.toString(dtpXMLElement::kTree);
}

bool FilteredTableMount::fromXML(const std::u16string& text) {
    dtpXMLElement answer;
    answer.fromString(text);
    if (answer.name != u"FilteredTable") return false;
    if (answer.getAttribute(u"useScriptMountPlugin") != u"1") return true;
    // Set on the original, since applyFilters rebuilds fFiltered from it and toXML reads it from
    // there.
    fOriginal.fUseScriptMountPlugin = true;
    if (fResponse && answer.hasAttribute(u"action")) {
        const int32_t action = answer.getIntAttribute(u"action");
        // A number outside the range leaves the reply as it was, which is kError after
        // setMountRequest.
        if (action >= dtpTableMount::Response::kRestart && action <= dtpTableMount::Response::kError)
            fResponse->fPaginationReply = action;
    }
    // Rows and columns are counted separately, so the answer may mix them. Entries beyond the
    // table's size are counted but ignored.
    size_t column = 0;
    size_t row = 0;
    for (const dtpXMLElement& child : answer.children) {
        if (child.name == u"FilteredColumn") {
            if (column < fColumnFilters.size()) fColumnFilters[column].fIsFiltered = isFiltered(child);
            ++column;
        } else if (child.name == u"FilteredRow") {
            if (row < fRowFilters.size()) fRowFilters[row].fIsFiltered = isFiltered(child);
            ++row;
        }
    }
    // A fresh copy is needed because this answer may show again a row or column that an earlier
    // one removed from fFiltered.
    applyFilters(true);
    if (fResponse) fResponse->fTable.assign(fFiltered, false);
    return true;
}
