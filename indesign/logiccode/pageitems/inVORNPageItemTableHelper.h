#pragma once
// The host side of one table: the document model's table helper over a table model of the host.
// It walks the table's anchor cells, reads and writes the table's reference element, sizes,
// inserts and deletes rows through the table commands, and makes header and footer rows. A helper
// bound to anything other than a table answers every slot with its neutral value.
//
//   inVORNPageItemTableHelper helper(tableRef);
//   for (auto cell = helper.firstItem(); cell; cell = helper.nextItem())
//       use(helper.getCurrentRow(), helper.getIteratorNthCell());

#include "UIDRef.h"
#include "dtpPageItem.h"
#include "dtpPageItemTableHelper.h"
#include "dtpStatus.h"

#include <utility>
#include <vector>

class ICommand;
class inVORNTextIteratorTextHelperAdaptor;
class TableData;

class inVORNPageItemTableHelper : public dtpPageItemTableHelper {
public:
    explicit inVORNPageItemTableHelper(const UIDRef& table);
    ~inVORNPageItemTableHelper() override;

    // The cell at the pasteboard point, in the part that shows it (a later part wins).
    std::unique_ptr<dtpPageItem> getItemForTableLocation(double x, double y) override;
    std::unique_ptr<dtpPageItem> firstItem() override;
    std::unique_ptr<dtpPageItem> nextItem() override;
    int32_t getCurrentRow() override;
    int32_t getCurrentColumn() override;
    int32_t getIteratorNthCell() override;
    std::unique_ptr<dtpPageItem> getItemAt(int32_t row, int32_t index) override;
    dtpVersionedRef& createVersionedRef(dtpVersionedRef& out) override;
    dtpXMLElement getXMLElement() override;
    void setXMLElement(const dtpRef& reference) override;
    // A text helper over the table's story that has the table as its table; null when the table
    // has no story.
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override;
    // An iterator whose current element is the table's whole text (the table's reference); it uses
    // a text helper the table helper keeps until the next call, so an earlier iterator is spent.
    std::unique_ptr<dtpVORNTextIterator> createVORNTextIterator() override;
    // Sizes the column to the widest used width of its single-column cells; the width, 0 when no
    // cell has one (the column keeps its width).
    double setColumnWidthToUsed(int32_t column) override;
    void resize(bool columns, int32_t first, int32_t end, double size, bool autoGrow) override;
    void increaseSize(bool columns, int32_t index, double delta) override;
    void adjustMaxRowSize(int32_t first, int32_t end) override;
    void appendRows(const dtpTable& table, int32_t first, int32_t end) override;
    void deleteRows(int32_t first, int32_t end) override;
    int32_t getNumRows() override;
    int32_t getNumCols() override;
    double getRowHeight(int32_t row) override;
    double getColWidth(int32_t column) override;
    void setHeader(int32_t first, int32_t last) override;
    void setFooter(int32_t first, int32_t last) override;
    void finishTableUpdate() override {}
    bool canModify() override;
    void setKeepNext(int32_t row) override;
    bool adjust(double) override { return false; }
    // A table is never overset as a whole.
    int32_t getOversetState() override { return dtpPageItem::kOversetFits; }
    std::unique_ptr<dtpPageItem> createUpdateFollowUp() override { return nullptr; }
    void setLocked(bool) override {}
    bool isLocked() override { return false; }
    int32_t getPartRowCount() override;
    double getPartRowHeight(int32_t row) override { return getRowHeight(row); }
    void deleteToTableEnd() override;
    bool getPositionRange(int64_t& start, int64_t& end) override;
    double getDistanceToFrameEnd(bool includeLaterFrames) override;
    bool isLastFrame() override;
    bool isFilledToEndOfLastFrame() override;
    bool exceedsPageHeight(double height) override;
    int32_t getPartPageIndex() override;
    double getRemainingSpace(int32_t row, double limit, bool force) override;
    // The item's bottom, or the bottom of its page's first column when that is higher, and the
    // column's height; false only for an item on no page.
    bool getLimits(dtpPageItem* item, double& frameBottom, double& height) override;
    std::unique_ptr<dtpPageItem> getOwner() override;

    // The table model; the null reference for a helper bound to anything else.
    UIDRef getModelUIDRef() const { return fBound ? fTable : UIDRef(); }

    // Pages up to this height (top margin to bottom) keep the host's maximum row height.
    static constexpr double kMaxRowHeightPageLimit = 600.0;

    // The text frame (its spline item) of the table's first part; the null reference when the table
    // shows in no frame.
    UIDRef ownerFrame() const;

private:
    // The space below the table's last part (its first, the part being filled, when asked) down to
    // its column's bottom (plus the later frames' heights when asked), and whether that part lies
    // in the thread's last frame; fails when the table shows in no frame.
    dtpStatus measureFrameEnd(bool includeLaterFrames, double& distance, bool& isLast,
                              bool partBeingFilled = false) const;
    // The height of the table's page from its top margin to its bottom; fails when it is on none.
    dtpStatus pageHeight(double& height);

    // Null for a helper not bound to a table.
    const TableData* data() const;
    // Processes one of the table's commands; fails (logged) when it cannot be made or fails.
    template <class Make>
    dtpStatus process(Make make) const;
    // The cell as a page item: the table's page-item helper and the cell's text helper.
    std::unique_ptr<dtpPageItem> cellItem(int32_t row, int32_t column) const;

    UIDRef fTable;
    bool fBound = false;
    std::vector<std::pair<int32_t, int32_t>> fCells;  // anchor cells of the walk
    size_t fCursor = 0;
    // The text helper behind the last iterator made.
    std::unique_ptr<inVORNTextIteratorTextHelperAdaptor> fTextAdaptor;
};
