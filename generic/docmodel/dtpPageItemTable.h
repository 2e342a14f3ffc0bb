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

#include "dtpLayerVersionMap.h"
#include "dtpPageItem.h"
#include "dtpPageItemTableHelper.h"
#include "dtpTable.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class dtpPageItemText;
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

    // updateTable's mode that keeps the placed values: cells are refreshed from the page.
    static constexpr int32_t kKeepPlacedValues = 2;
    // How far a frame's bottom is lowered while a table is measured, so that all of it composes.
    static constexpr double kMeasuringDrop = 5000.0;

    // Lowers a frame's bottom by kMeasuringDrop for as long as it lives, so that all of a table
    // composes while it is measured.
    class MeasuringDrop {
    public:
        explicit MeasuringDrop(dtpPageItem* frame);
        ~MeasuringDrop();
        MeasuringDrop(const MeasuringDrop&) = delete;
        MeasuringDrop& operator=(const MeasuringDrop&) = delete;

    private:
        dtpPageItemHelper* fHelper;
        double fOldBottom = 0;
    };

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
    // The question over all parts of a paginated table, each asked with its share of the server
    // table: the first part whose answer is not kRefreshCells decides.
    int32_t getUpdateOptionForParts(const dtpTable& server, dtpUpdateOptions& options, dtpTableRef& reference);
    // Calls the work on every part of the placed table in frame order (this item among them)
    // until it answers false; on this item alone when it has no other parts.
    void forEachPart(const std::function<bool(dtpPageItemTable&)>& work);

    // ---- update from the server

    // The text item over the whole table, with the caller's options (not owned; may be null).
    std::unique_ptr<dtpPageItemText> createTextItem(const dtpUpdateOptions* options) const;
    // The version alignment, the question and the cell refresh; false when the server could not be
    // asked or a cell update failed (the placed value then stays).
    bool handleTableUpdate(dtpUpdateOptions options, dtpTableRef& reference, dtpPageItemText& textItem);
    // Refreshes the cells: from the page table (dontUpdateValue), from the server cell at the same
    // position (tryTableContent), from the mapped server cell (keepStructure) or through their own
    // references; false at the first cell whose update fails.
    bool performTableUpdate(const dtpTable& page, const dtpTable& server, bool tryTableContent,
                            const dtpUpdateOptions& options, const dtpTableRef& reference, bool keepStructure);
    // Rebuilds the table from the server through its reference (mode kKeepPlacedValues keeps the
    // placed values).
    bool updateTable(dtpTableRef& reference, dtpPageItemText& textItem, bool versionChange, int32_t mode);
    bool updateFromOptions(dtpTableRef& reference, dtpPageItemText& textItem, const dtpUpdateOptions& options);
    // Writes the reference (with the server's table as its placed value when asked) and refreshes
    // every cell from the server cell at its position; only for matching structures.
    void applyServerCells(dtpTableRef& reference, const dtpTable& server, dtpUpdateOptions options,
                          bool writePlacedValue);
    void applyUpdateOption(int32_t option, dtpTableRef& reference, const dtpTable& page, const dtpTable& server,
                           const dtpUpdateOptions& options, const dtpLayerVersionMap& layerMap, int32_t mode,
                           dtpPageItemText& textItem);
    // Lowers each growing row that starts a row span to the least height its cells need and shares
    // what the span then lacks among its growing rows. The frame is the one that holds the table.
    void adjustSpannedRowHeights(dtpPageItem* frame, const dtpTable& server, int32_t first, int32_t end);

    // ---- filling the host table from a server table

    // Cell data of rows [first, end), header and footer runs, keep-with-next, row heights and the
    // spanning rows' heights; the height of the rows. The frame holds the table (may be null); each
    // cell is filled under the table's reference.
    double setRowData(dtpPageItem* frame, const dtpTable& server, const dtpTableRef& reference, int32_t first,
                      int32_t end);
    // Runs of equal widths set together; a column of width 0 or less keeps its own. The last run
    // is narrowed by the table's outer rules.
    void applyColumnWidths(const dtpTable& server);
    // Makes room for server rows [first, end) and fills them; the height of the new rows.
    double appendRows(dtpPageItem* frame, const dtpTable& server, const dtpTableRef& reference, int32_t first,
                      int32_t end, bool finish);
    double setColumnsAndRowData(dtpPageItem* frame, const dtpTable& server, const dtpTableRef& reference, int32_t end);
    double getDistanceToFrameEnd(bool includeLaterFrames);
    bool isFilledToEndOfLastFrame();

    // ---- slots

    // The prefetch query of a server table (in its item's version); a plain table's cells add theirs.
    void enterDBQuery(dtpQueryHolder& queries) override;
    // The table when the options include it, then every cell's.
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t typeOnly) override;
    void applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool typeOnly) override;
    // A server table's update item (on its first part only); a plain table's cells' items.
    dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh) override;
    // True only when the structure matches and the server still holds the placed value; an
    // attribute item inside a plain table is checked by the cell that holds it.
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool convert) override;
    void getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out) override;
    // Places the request into the cell under its position.
    bool place(dtpPlaceData& request) override;
    bool cellsContainTextRange(int32_t start, int32_t end) override;
    void collectObjectIDs(std::set<dtpVORNObjectRef>& objects) override;
    void getMountedLayerVersionData(dtpLayerVersionMap& layerMap) override;
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override;
    void eraseVersionInformation() override;
    // TABLE with the table type (a server table), then one CELL per cell with its row and column.
    void writeXMLDescription(dtpXMLElement& description) override;
    // A server table is processed in the request's place context; a plain table's cells apply it.
    int32_t applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done, int32_t& count,
                            dtpTemplateItem* parent) override;
    // A table that fits its frame's height lets the host grow the frame to the table.
    bool adjust(double limit, double* newBottom) override;
    // Skips a table of another object, and a later part when the first acts for all; rebuilds a
    // selected table, or compares and refreshes it (tryTableContent); hands attribute and asset
    // updates to the cells.
    bool update(const dtpUpdateOptions& options) override;
    // A plain table hands the layer action to its cells; a server table switches its reference to
    // the layer's version and refreshes, keeps or rebuilds the table as its comparison says.
    bool layerAction(const dtpLayerVersionMap& layerMap, bool first, bool apply, int32_t mode, bool last) override;
    bool layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap, bool apply,
                              int32_t mode, bool last) override;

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
    bool forEachCell(const std::function<bool(dtpPageItem&)>& work) const;
    void logUpdateOptions(const char* question, const char* answer, const dtpTable& page, int32_t pageNumber) const;
    // Rows [start, end) to the group's height; the growth of growing rows beyond it.
    double resizeRowGroup(int32_t start, int32_t end, const dtpTable::Row& group);
    // Its element is a "VORNTABLE" element with a table type.
    bool isServerTable(const dtpTableRef& reference) const;
    // Version context and version of the item's completed data on the reference.
    void alignQueryVersion(dtpTableRef& reference);
    // A cell of the row reports text that does not fit.
    bool isRowOverset(int32_t row);
    // Version, context and workspace of the item's data on the reference (versionChange only).
    void alignVersion(const dtpUpdateOptions& options, dtpTableRef& reference);
    // Takes the layer entry's version, context and workspace (and drops "C" when it says so);
    // whether the reference changed.
    static bool takeLayerVersion(dtpTableRef& reference, const dtpLayerVersion& entry);
    // Cells of option 0 (keep structure) after a layer change: mapped ones from the server, the
    // others through their own layer action.
    void keepStructureCells(const dtpTable& page, const dtpTable& server, const dtpTableRef& reference,
                            const dtpUpdateOptions& options, const dtpLayerVersionMap& layerMap, int32_t mode);

    std::unique_ptr<dtpPageItemTableHelper> fTableHelper;
};
