#pragma once
// A table in a text frame as a page item of the document model. A server table carries a
// "VORNTABLE" reference (read from the table's element through the table helper, never kept) and
// is compared with the server's table cell by cell; a plain table hands most work on to its cells.
// All host work goes through the two helpers: the page-item helper for the frame's questions and
// the table helper for the cells, rows and reference.
//
//     dtpTable page;
//     int32_t pageNumber = -1;
//     switch (item.compareTableToPage(server, options, page, pageNumber, false, nullptr)) { ... }

#include "dtpPageItem.h"
#include "dtpPageItemTableHelper.h"
#include "dtpTable.h"

#include <map>
#include <memory>
#include <utility>

class dtpTableRef;

class dtpPageItemTable : public dtpPageItem {
public:
    // Outcomes of the comparison with the server table.
    enum Comparison : int32_t {
        kNothingToCompare = 0,  // no page cell holds content the update includes
        kStructureDiffers = 1,
        kStructureMatches = 2,
        kObjectsDiffer = 3,   // same structure, but cell objects the update may not take over
        kFreeTextDiffers = 4  // the structure differs only where the page holds included free text
    };
    // What an update does with the table.
    enum UpdateOption : int32_t { kKeepStructure = 0, kRebuild = 1, kRefreshCells = 2, kLeave = 3 };

    // (page row, cell index in the row) of the page table to the same of the server table.
    using CellPositionMap = std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>;

    dtpPageItemTable(std::unique_ptr<dtpPageItemHelper> helper, std::unique_ptr<dtpPageItemTableHelper> tableHelper);
    ~dtpPageItemTable() override;

    // Null for an item without a host table.
    dtpPageItemTableHelper* getTableHelper() const { return fTableHelper.get(); }
    // The reference of the table's element; an invalid (plain) one without a table helper.
    dtpTableRef getTableRef() const;

    // ---- comparison with the server table

    // The table the page shows: the cell contents of the anchor cells, row by row; `included`
    // tells whether a cell holds content the options include.
    dtpTable buildPageTable(const dtpUpdateOptions& options, bool& included) const;
    static bool isCellContentIncluded(const dtpTable::Cell& cell, const dtpUpdateOptions& options);
    // Logs every difference within the shorter side; with an update item, the attributes of
    // changed cells are added to it. pageNumber keeps the caller's value without a document.
    int32_t compareTableToPage(const dtpTable& server, const dtpUpdateOptions& options, dtpTable& page,
                               int32_t& pageNumber, bool forStructure, dtpFrameUpdateData::UpdateItem* item) const;
    // Asks the user where the structures differ. Accepting an object difference turns the options
    // into those of a forced update, so that later comparisons include every cell.
    int32_t getUpdateOption(const dtpTable& server, dtpUpdateOptions& options, dtpTable& page) const;
    // Whether the placed structure still matches the server's; stored in the item too.
    bool setUpdateStructureMatch(const dtpTable& server, dtpFrameUpdateData::UpdateItem& item) const;
    // Each page cell to the first server cell with the same content items; cells without a match
    // have no entry.
    static CellPositionMap getCellPositionMap(const dtpTable& page, const dtpTable& server);

    // False only for a part of a placed paginated table that is not its first: the first part
    // acts for the whole table.
    bool isFirstTablePart(const dtpTableRef& reference);

    // ---- filling the host table from a server table

    // Cell data of rows [first, end), header and footer runs, keep-with-next and row heights;
    // the height of the rows.
    double setRowData(const dtpTable& server, int32_t first, int32_t end);
    // Runs of equal widths set together; a column of width 0 or less keeps its own. The last run
    // is narrowed by the table's outer rules.
    void applyColumnWidths(const dtpTable& server);
    // Makes room for server rows [first, end) and fills them; the height of the new rows.
    double appendRows(const dtpTable& server, int32_t first, int32_t end, bool finish);
    double setColumnsAndRowData(const dtpTable& server, int32_t end);
    double getDistanceToFrameEnd(bool includeLaterFrames);
    bool isFilledToEndOfLastFrame();

    // ---- slots

    int32_t getOversetState() override;
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override;
    double getMaximumRowHeight() override;
    bool canModify() override;
    const char* getTypeName() const override { return "TABLE"; }
    void setLocked(bool locked) override;
    bool isLocked() override;
    // The parts of a placed table: its tables in the frames of its story, in frame order.
    std::vector<dtpPageItemIDData> getPageItemDataList() override;

private:
    // Calls the work on every cell item of the walk, in reading order, until it answers false.
    template <class Work>
    bool forEachCell(Work work) const;
    void logUpdateOptions(const char* question, const char* answer, const dtpTable& page, int32_t pageNumber) const;
    // Rows [start, end) to the group's height; the growth of growing rows beyond it.
    double resizeRowGroup(int32_t start, int32_t end, const dtpTable::Row& group);

    std::unique_ptr<dtpPageItemTableHelper> fTableHelper;
};
