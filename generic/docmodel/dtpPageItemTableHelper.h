#pragma once
// The host side of one table, or of one part of a table that flows through several text frames:
// walking its cells as page items, reading and writing its reference tag, adding, deleting and
// sizing rows, header and footer rows, and measuring the table against its frames. Rows and
// columns are 0-based numbers of the whole table; (first, end) ranges are half-open; lengths are
// points. A helper keeps one cell cursor (firstItem restarts it). A slot the host has not filled
// answers its neutral value after a software assertion.

#include "dtpBaseClass.h"
#include "dtpXMLElement.h"

#include <cstdint>
#include <memory>

class dtpPageItem;
class dtpPageItemTextHelper;
class dtpRef;
class dtpTable;
class dtpVersionedRef;
class dtpVORNTextIterator;

class dtpPageItemTableHelper : public dtpBaseClass {
public:
    // The cell under the point.
    virtual std::unique_ptr<dtpPageItem> getItemForTableLocation(double x, double y);
    // The anchor cells in row-then-column order; null at the end.
    virtual std::unique_ptr<dtpPageItem> firstItem();
    virtual std::unique_ptr<dtpPageItem> nextItem();
    virtual int32_t getCurrentRow();
    virtual int32_t getCurrentColumn();
    // The cursor cell's position among the anchor cells of its row; -1 without a table.
    virtual int32_t getIteratorNthCell();
    virtual std::unique_ptr<dtpPageItem> getItemAt(int32_t row, int32_t index);
    virtual dtpVersionedRef& createVersionedRef(dtpVersionedRef& out);
    // A copy of the table's reference element; empty when it has none.
    virtual dtpXMLElement getXMLElement();
    virtual void setXMLElement(const dtpRef& reference);
    // A reference walk over the table's story standing on the table's own element (the range of
    // getPositionRange); its text helper lives until the next call.
    virtual std::unique_ptr<dtpVORNTextIterator> createVORNTextIterator();
    virtual std::unique_ptr<dtpPageItemTextHelper> createTextHelper();
    virtual void resize(bool columns, int32_t first, int32_t end, double size, bool autoGrow);
    virtual void increaseSize(bool columns, int32_t index, double delta);
    virtual void adjustMaxRowSize(int32_t first, int32_t end);
    virtual double setColumnWidthToUsed(int32_t column);
    virtual void appendRows(const dtpTable& table, int32_t first, int32_t end);
    virtual void deleteRows(int32_t first, int32_t end);
    virtual double getDistanceToFrameEnd(bool includeLaterFrames);
    virtual int32_t getNumRows();
    virtual int32_t getNumCols();
    virtual double getRowHeight(int32_t row);
    virtual double getColWidth(int32_t column);
    virtual bool isFilledToEndOfLastFrame();
    virtual void setHeader(int32_t first, int32_t last);
    virtual void setFooter(int32_t first, int32_t last);
    virtual void finishTableUpdate();
    virtual bool canModify();
    virtual void setKeepNext(int32_t row);
    virtual bool isLastFrame();
    virtual bool adjust(double amount);
    virtual int32_t getOversetState();
    virtual std::unique_ptr<dtpPageItem> createUpdateFollowUp();
    virtual void setLocked(bool locked);
    virtual bool isLocked();
    virtual int32_t getPartRowCount();
    virtual double getPartRowHeight(int32_t row);
    virtual void deleteToTableEnd();
    virtual bool getPositionRange(int64_t& start, int64_t& end);
    virtual bool exceedsPageHeight(double height);
    // -1 when the part lies on no page.
    virtual int32_t getPartPageIndex();
    virtual double getRemainingSpace(int32_t row, double limit, bool force);
    virtual bool getLimits(dtpPageItem* item, double& frameBottom, double& height);
    virtual std::unique_ptr<dtpPageItem> getOwner();
};
