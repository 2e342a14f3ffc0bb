#pragma once
// The page-item helper of a table, or of one of its cells: a table is no page item of its own but
// lives in a story, so its page, layer, page-item data and place record are those of the text frame
// that holds its anchor (the holding frame), and nothing is moved, resized or deleted through it.
//
//   inVORNTablePageItemHelper table(tableRef);                   // the whole table
//   inVORNTablePageItemHelper cell(tableRef, GridAddress{2, 3}); // one of its cells
//   std::u16string layer = cell.getLayerName();                  // the holding frame's layer

#include "TableData.h"
#include "inVORNPageItemHelper.h"

class inVORNTablePageItemHelper : public inVORNPageItemHelper {
public:
    // What the reference names.
    enum Kind : int32_t { kOther = 0, kTableModel = 1, kTableFrame = 2 };

    explicit inVORNTablePageItemHelper(const UIDRef& item);
    inVORNTablePageItemHelper(const UIDRef& item, const GridAddress& cell);

    bool isInItemBox(double x, double y) override;
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    std::u16string getLayerName() override;
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override;
    // Page-item data is not written through a table.
    void setVORNPageItemData(const dtpVORNPageItemDataHolder&) override {}
    bool moveBy(double, double) override { return false; }
    void destroy() override {}
    double setBottom(double) override { return 0.0; }
    std::unique_ptr<dtpPageItemHelper> clone() const override;
    bool canModify() override;
    bool canMove() override;
    int32_t getPageIndex() override;
    int32_t getSpreadNumber() override;
    dtpVORNPlaceDataHolder getPlaceDataHolder() override;
    int32_t getReservedValue() override { return 0; }
    dtpRect getLocation() override;

    // The frame item that encloses the holding frame; the null reference when there is none.
    UIDRef getFrameUIDRef() const;
    // The table model the reference belongs to; the null reference for anything else.
    UIDRef getModelUIDRef() const;
    // The index, in the story's frame list, of the frame whose text holds the table's anchor (the
    // last frame for an anchor beyond them all); 0 when the story has no frame.
    int32_t getFrameIndex() const;
    Kind getKind() const { return fKind; }
    const GridAddress& getCell() const { return fCell; }

    // The kind of what the reference names, from its host class.
    static Kind kindOf(const UIDRef& item);

private:
    // The text frame (of the story's frame list) at the index; the null reference when none.
    UIDRef frameAt(int32_t index) const;
    UIDRef holdingFrame() const { return frameAt(getFrameIndex()); }

    Kind fKind = kOther;
    GridAddress fCell;
};
