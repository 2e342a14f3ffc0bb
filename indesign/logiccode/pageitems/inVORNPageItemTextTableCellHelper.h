#pragma once
// The text helper of one table cell: the cell's text is a range of the story that anchors the
// table, its reference is the cell's own XML element (with the cell's origins in "CELLORIGINS"),
// and a table and its story get their XML elements before anything is marked in a cell. Filling
// a cell from a server table cell (setTableCellData, updateTableCell) lives in
// inVORNPageItemTextTableCellContent.cpp.
//
//   inVORNPageItemTextTableCellHelper cell(tableRef, GridAddress{1, 2});
//   int32_t start, end, last;
//   cell.getTextRange(start, end, last, nullptr, nullptr);   // last: where appended text goes
//   cell.importTaggedText(u"<ct:Bold>new<ct:>", last, false);

#include "ITableCommands.h"
#include "TableData.h"
#include "dtpPageItem.h"
#include "dtpStatus.h"
#include "dtpTable.h"
#include "dtpTextRef.h"
#include "inVORNPageItemBaseTextHelper.h"

class inVORNPageItemTextTableCellHelper : public inVORNPageItemBaseTextHelper {
public:
    // The attribute of the cell's element that keeps the cell's origins.
    static constexpr const char16_t* kCellOrigins = u"CELLORIGINS";
    // The tag of every cell element of a table the system tags, and of a story's own element.
    static constexpr const char16_t* kCellTag = u"VORNREF";
    static constexpr const char16_t* kStoryTag = u"Story";
    // The tag of a table that a cell is marked in before the table had an element.
    static constexpr const char16_t* kPlainTableTag = u"Table";

    inVORNPageItemTextTableCellHelper(const UIDRef& table, const GridAddress& cell);

    std::unique_ptr<dtpPageItemTextHelper> clone() const override;
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    void resetPageItemTableModelIDData(const dtpPageItemIDData& id) override { setPageItemIDData(id); }
    bool importTaggedText(const std::u16string& text, int32_t position, bool plain) override;
    bool importTaggedTextAndMark(const std::u16string& text, const dtpRef& reference, int32_t position) override;
    bool modifyResolvedAttrib(const std::u16string& text, const dtpRef& reference, int32_t start, int32_t end) override;
    bool replaceResolvedAttrib(const std::u16string& text, int32_t start, int32_t end) override;
    bool markRange(const dtpXMLElement& element, int32_t start, int32_t end) override;
    int32_t getInsertPos(double x, double y) override;
    int32_t getOversetState() override;
    int32_t getOversetState(bool) override { return getOversetState(); }
    // start = the cell text's first position; end = last = the position of its end (where appended
    // text goes); count = start; shownEnd = last when the cell's text shows whole, else start.
    void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count, int32_t* shownEnd) override;
    std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() override;
    double getLeftRightInsets() override;
    double getTopBottomInsets() override;
    bool isTableCellText() override { return true; }
    std::vector<dtpPageItemIDData> getParts() override { return {}; }
    void copyInto(dtpPageItemTextHelper&, double, double) override {}
    void applyStyle(const std::u16string&, int32_t, int32_t) override {}
    void setIgnoreTextWrap() override {}
    bool adjust(double) override { return false; }
    bool getOwnerPageItemData(dtpVORNPageItemDataHolder&) override { return false; }
    bool isSetHeightToContent() override { return false; }
    bool insertIndexExport(const std::u16string&, const dtpRef&, int32_t, int32_t) override { return false; }
    bool isRightToLeft() override { return false; }
    std::unique_ptr<dtpPageItem> createSplitPart(double, double, bool, bool& hasContent) override {
        hasContent = false;
        return nullptr;
    }
    std::unique_ptr<dtpPageItem> duplicate() override { return nullptr; }
    void setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                          dtpPageItemTableHelper& tableHelper) override;
    void updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                         dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options) override;

    ITextModel* queryTextModel() const override;

    // The table model; the null reference when the helper is bound to anything else.
    UIDRef getModelUIDRef() const;
    const GridAddress& getCell() const { return fCell; }
    // The cell's own XML element; the null reference when it has none.
    UIDRef getFrameXMLReference() const override;
    // The cell element's reference (tag and attributes; read it as a dtpTextRef); empty when the
    // cell has no element or it has no attributes.
    dtpXMLElement getFrameTextRef() const;
    // The server cell's origins become the cell element's "CELLORIGINS".
    void setCellOrigins(const dtpTable::Cell& cell);
    // Gives the story an element ("Story", last under the root) when it has none; false when that fails.
    bool checkStoryTag();
    // Tags an untagged table with the reference's tag and its cells "VORNREF", and gives the table's
    // element the reference's attributes; true when the table is (now) tagged.
    bool tagTable(const dtpRef& reference);
    // Before text goes in at either end of the cell: the cell element's reference (all but
    // "CELLORIGINS") moves onto a new element over the cell's whole text, so that it keeps covering
    // exactly what it covered. A position at the cell's end moves behind the new element.
    void convertCellElementToInline(int32_t& position);
    // The cell element takes a reference to the origin's object and attribute with the table
    // reference's version attributes and the placed value; its "CELLORIGINS" stays.
    void updateCellReference(const dtpTable::ContentItem& origin, const std::u16string& text, const dtpRef& tableRef);
    // Appends the text up to the origin's start, then the origin's part marked with its reference;
    // the position moves on to the origin's end.
    void importCellSegment(const dtpTable::ContentItem& origin, const std::u16string& text, int32_t& position,
                           const dtpRef& tableRef);
    // The cell's text becomes the text, under a reference to the origin (updateCellReference).
    void replaceCellText(const dtpTable::ContentItem& origin, const std::u16string& text, const dtpRef& tableRef);
    // The cell's text gives way to an inline image frame sized to the cell's columns and rows less
    // its insets (or to the size the first asset's link names), into which the cell's first origin
    // is placed; the cell's first row grows to hold the frame.
    void setAssetCell(const dtpTable& table, const dtpTable::Cell& cell, int32_t colSpan, int32_t rowSpan,
                      const dtpRef& reference, dtpPageItemTableHelper& tableHelper);
    // An image cell brought up to the server cell: the images anchored in it are updated from the
    // cell's first origin with the table reference's mount; a cell without one becomes an image cell.
    void updateAssetCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                         dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options);

private:
    // Tags the untagged table with the tag and its cells "VORNREF"; its element, kInvalidUID on failure.
    UID tagTableAs(const std::u16string& tag);
    // The table's data; null for a helper bound to anything else.
    const TableData* data() const;
    // The cell's text range in the story: [start, end) and end the index of its end character;
    // false when the cell or its story is gone.
    bool cellRange(int32_t& start, int32_t& end) const;
    // The cell's anchor cell in the table's data; null outside the table.
    const TableCell* anchorCell() const;
    // Rewrites the cell element's attributes to the element's, keeping "CELLORIGINS".
    void writeCellAttributes(const UIDRef& cellElement, const dtpXMLElement& attributes) const;
    // An element with the tag and attributes over [start, end) of the cell's text, under the cell's element.
    dtpStatus layElement(const dtpXMLElement& element, int32_t start, int32_t end);
    // A reference to the origin's object and attribute with the table reference's version attributes.
    static void setOriginReference(dtpTextRef& reference, const dtpTable::ContentItem& origin, const dtpRef& tableRef);

    // Filling from server data.
    void setTableCellStroke(const dtpTable::Cell& cell, const TableArea& area, const dtpTable& table);
    void setTableCellInset(const dtpTable& table);
    void setParagraphStyle(const std::u16string& name);
    // Merges the spanned area; the area the cell covers afterwards.
    TableArea mergeSpan(const dtpTable::Cell& cell);
    bool applyCells(const TableArea& area, const TableCellChange& change, const char* failure);
    // The cell's content: text, references, or (with nothing to place) nothing.
    void setContent(const dtpTable::Cell& cell, const dtpRef& reference);

    UIDRef fTable;
    bool fBound = false;
    GridAddress fCell;
};
