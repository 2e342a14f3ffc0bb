#pragma once
// The text helper a table hands out for its story: the base text operations on the story that
// anchors the table, the table itself as the helper's table (so that the table can be deleted or
// replaced by text through it), and the story's frames as its parts. Frame-only slots answer
// neutrally.

#include "UIDRef.h"
#include "dtpPageItem.h"
#include "inVORNPageItemBaseTextHelper.h"

class inVORNTextIteratorTextHelperAdaptor : public inVORNPageItemBaseTextHelper {
public:
    inVORNTextIteratorTextHelperAdaptor(const UIDRef& story, const UIDRef& table) : fStory(story), fTable(table) {}

    std::unique_ptr<dtpPageItemTextHelper> clone() const override;
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    // The table becomes the one the identity names; the story the one that anchors it.
    void resetPageItemTableModelIDData(const dtpPageItemIDData& id) override;
    // 0; end and last the story's last index.
    void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count, int32_t* shownEnd) override;
    // The frames of the story, in thread order.
    std::vector<dtpPageItemIDData> getParts() override;
    int32_t getInsertPos(double, double) override { return 0; }
    int32_t getOversetState() override { return dtpPageItem::kOversetUndecided; }
    int32_t getOversetState(bool) override { return dtpPageItem::kOversetUndecided; }
    std::unique_ptr<dtpPageItem> duplicate() override;
    bool adjust(double) override { return false; }
    bool getOwnerPageItemData(dtpVORNPageItemDataHolder&) override { return false; }
    bool isSetHeightToContent() override { return false; }
    bool isLocked() override { return false; }
    bool insertIndexExport(const std::u16string&, const dtpRef&, int32_t, int32_t) override { return false; }
    bool isRightToLeft() override { return false; }
    std::unique_ptr<dtpPageItem> createSplitPart(double, double, bool, bool& hasContent) override;
    double getLeftRightInsets() override { return 0.0; }
    double getTopBottomInsets() override { return 0.0; }
    void copyInto(dtpPageItemTextHelper&, double, double) override {}
    void applyStyle(const std::u16string&, int32_t, int32_t) override {}
    void setTableCellData(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&) override {}
    void updateTableCell(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&,
                         const dtpUpdateOptions&) override {}
    void setLocked(bool) override {}
    void setIgnoreTextWrap() override {}

    ITextModel* queryTextModel() const override;
    UIDRef getTableModelUIDRef() const override { return fTable; }
    // The first frame of the story's thread (its frame item); the null reference without one.
    UIDRef getFrameUIDRef() const;

private:
    UIDRef fStory;
    UIDRef fTable;
};
