#pragma once
// The server table model: the table's type and size, its columns, its rows of cells with spans,
// styles, rules and the references inside each cell's text. Filled from object retrieval, from the
// table-mount plug-in or from its own XML text form (the placed value of a table reference), then
// prepared for layout: mergeEmpties builds each row's column layout and folds away rows and
// columns without a cell of their own, the header and footer repair turns impossible header and
// footer rows into body rows, and the rules and insets come from the cells' rule names.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpLineStyleMap;

class dtpTable {
public:
    // A size in the server's unit code (0: no unit); the model does not interpret units.
    class Dimension {
    public:
        int32_t fUnit = 0;
        double fSize = 0.0;
        bool fNoGrow = false;
    };

    class Column {
    public:
        Dimension fWidth;
        // Set when the layout computed this width itself.
        bool fSized = false;
        std::u16string fColumnTypeID;
        // Empty columns to the right that mergeEmpties folded into this one.
        int32_t fHiddenColumns = 0;
    };

    // One reference inside a cell's text.
    class ContentItem {
    public:
        uint32_t fRefType = 0;
        int32_t fStartPos = 0;
        int32_t fEndPos = 0;
        dtpAttribID fAttribID;
        dtpVORNObjectRef fObject;
        std::vector<dtpAssetDetail> fAssets;
        std::u16string fCompositeAttributeObjectID;
        std::u16string fCompositeAttributeTypeID;

        // The origin as a placed cell's record keeps it ("CELLORIGINS"), and back.
        static ContentItem fromCellRef(const dtpVORNPageItemDataHolder::CellRef& ref);
        dtpVORNPageItemDataHolder::CellRef toCellRef() const;
    };

    class Cell {
    public:
        void addContent(const ContentItem& item) { fContentItems.push_back(item); }
        // Some item counts as content (see countsAsContent).
        bool hasContent() const;
        // Some item is a text reference (types 2, 3) or, without references, has assets.
        bool hasDirectContent() const;
        // Types 2 and 3 always; 1 and 5 with assets; without references only items with assets.
        bool countsAsContent(const ContentItem& item) const;
        // Takes over the other cell's first reference, or its content text.
        void updateFrom(const Cell& other);

        std::vector<ContentItem> fContentItems;
        std::u16string fContent;
        int32_t fRowSpan = 1;
        int32_t fColSpan = 1;
        std::u16string fTextStyle;
        std::u16string fBackgroundColor;
        std::u16string fRuleAbove;
        std::u16string fRuleBelow;
        std::u16string fRuleLeft;
        std::u16string fRuleRight;
        int32_t fVJust = -1;
        std::u16string fProcessingFlags;
        int32_t fRotation = 0;
        int32_t fImageScale = 0;
        int32_t fStoryDirection = 0;
        bool fHasReferences = true;
    };

    class Row {
    public:
        Dimension fHeight;
        bool fSized = false;
        std::u16string fRowTypeID;
        std::vector<Cell> fCells;
        // Entry k: the cell covering column k in this row (of this row or of a row above whose
        // span reaches it), null where none does. Filled by mergeEmpties; points into the table.
        std::vector<Cell*> fColumnCells;
        bool fKeepWithNext = false;
        // 0 body, 1 header, 99 footer.
        int32_t fRowKind = 0;
        // Rows directly below that mergeEmpties dropped.
        int32_t fHiddenRows = 0;
    };

    // Line style names: fColumnRules[k] left of column k (last: right edge), fRowRules[r] above
    // row r (last: bottom edge); empty means no rule.
    class Rules {
    public:
        std::vector<std::u16string> fColumnRules;
        std::vector<std::u16string> fRowRules;
    };

    enum RowKind : int32_t { kBodyRow = 0, kHeaderRow = 1, kFooterRow = 99 };

    dtpTable() = default;
    // Copies start without rules and with the column layout pointing at their own cells.
    dtpTable(const dtpTable& other);
    dtpTable& operator=(const dtpTable& other);
    dtpTable(dtpTable&& other) noexcept = default;
    dtpTable& operator=(dtpTable&& other) noexcept = default;

    // Everything but the working values (fRulesWidth, fRules). With repoint the column layout is
    // re-pointed at this table's cells; without, every layout entry ends up null.
    void assign(const dtpTable& source, bool repoint);
    // Points every layout entry at this table's cell at the row and cell index of the source cell.
    void rebuildColumnCells(const dtpTable& source);
    // A copy cut to at most rowCount rows and columnCount columns.
    static dtpTable extractRows(const dtpTable& source, size_t rowCount, size_t columnCount);

    // Row n, appending default rows as needed.
    Row& getRow(size_t n);
    bool getColumnFlag(int32_t n) const;
    bool getRowFlag(int32_t n) const;
    // Sum over [first, end); 0.0 as soon as a width is 0 or has no unit. sized (may be null) tells
    // whether a column of the range was sized by the layout.
    double getColumnsWidth(int32_t first, int32_t end, bool* sized) const;
    // The same over rows; only a height of 0.0 gives 0.0, units are not tested.
    double getRowsHeight(int32_t first, int32_t end, bool* sized) const;

    // Refreshes the cells' content from another table, position by position.
    void updateCellContents(const dtpTable& other);
    bool usesMountPlugin() const { return !fMountPlugin.empty() || fUseScriptMountPlugin; }
    // The mount plug-in data contain widthRepeatEnabled="true" exactly.
    bool isWidthRepeatEnabled() const;

    // Layout preparation.
    void mergeEmpties();
    void removeBadHeaderRows();
    void removeBadFooterRows();
    // Computed on the first call and kept.
    const Rules& getRowColumnRules();
    double getLeftRuleWeight(const Rules& rules, const dtpLineStyleMap& lineStyles, size_t column) const;
    double getRightRuleWeight(const Rules& rules, const dtpLineStyleMap& lineStyles, size_t column) const;
    // The insets of the cell at (row, column): the map's defaults, overridden by the rule insets of
    // the cell and its neighbours (the cell's own left and top rules win, the right and lower
    // neighbours' rules win over the cell's own right and bottom rules).
    void getInsets(size_t row, size_t column, const dtpLineStyleMap& lineStyles, double& left, double& top,
                   double& right, double& bottom) const;

    // Rows times columns within dtpInterfaceUtils::getMaxTableCells; a larger table is refused
    // with a logged error, before any grid of its cells is built.
    bool withinCellLimit() const;

    // The XML text form (the placed value of a table reference); empty without columns or rows.
    // Cell texts are entity-escaped, so that the text parses back as written.
    std::u16string toXML() const;
    // Reads the structure, sizes, spans, styles and rules (not the contents) into a new table;
    // text that is not a "table" element leaves the table as it is.
    void fromXML(const std::u16string& text);

    dtpAttribID fTableType;
    Dimension fHeight;
    Dimension fWidth;
    // Width of the outer vertical rules, worked out by the column fitting; never copied.
    double fRulesWidth = 0.0;
    std::vector<Column> fColumns;
    std::vector<Row> fRows;
    // Never copied.
    Rules fRules;
    std::u16string fMountPlugin;
    std::u16string fMountPluginData;
    bool fUseScriptMountPlugin = false;
    int32_t fStrokeDrawingOrder = 1;
    bool fIncludeRulesInWidth = false;

private:
    class Placement;
};
