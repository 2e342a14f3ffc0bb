#pragma once
// The host side of one text: a text frame's story, one table cell's text, or a story seen from
// a table's reference walk. Generic code reads and writes host text only through it: plainly or
// as tagged text, laying reference tags over ranges, inserting and deleting tables, measuring
// composed text. Positions are the host's text indices; ranges are half-open; the story's last
// index holds its end-of-story character. A slot the host has not filled answers its neutral
// value after a software assertion. Slots that answer host types (text model, frame, table model,
// XML reference) live on the host classes only.

#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"
#include "dtpRect.h"
#include "dtpTable.h"
#include "dtpVORNPageItemDataHolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class dtpFrameUpdateData;
class dtpPageItem;
class dtpPageItemTable;
class dtpPageItemTableHelper;
class dtpRef;
class dtpTableRef;
class dtpUpdateOptions;
class dtpXMLElement;

class dtpPageItemTextHelper : public dtpBaseClass {
public:
    // A server table measure: its unit code and value; converted to points in place.
    struct TableMeasure {
        int32_t unit = 0;
        double value = 0.0;
    };

    virtual std::unique_ptr<dtpPageItemTextHelper> clone() const;
    virtual void setPageItemIDData(const dtpPageItemIDData& id);
    virtual void resetPageItemTableModelIDData(const dtpPageItemIDData& id);
    // Tagged text is merged with the formatting at the position unless plain is set.
    virtual bool importTaggedText(const std::u16string& text, int32_t position, bool plain);
    // importTaggedText, then the reference marked over exactly the inserted characters.
    virtual bool importTaggedTextAndMark(const std::u16string& text, const dtpRef& reference, int32_t position);
    virtual bool modifyResolvedAttrib(const std::u16string& text, const dtpRef& reference, int32_t start, int32_t end);
    virtual bool replaceResolvedAttrib(const std::u16string& text, int32_t start, int32_t end);
    // The text is imported at start before the old characters are deleted.
    virtual bool replaceText(const std::u16string& text, int32_t start, int32_t end);
    virtual bool duplicateText(int32_t start, int32_t end, int32_t destination);
    virtual bool markRange(const dtpXMLElement& element, int32_t start, int32_t end);
    virtual void adjustRangeForDelete(int32_t& start, int32_t& end);
    // True at once for an empty range; false when end < start.
    virtual bool deleteText(int32_t start, int32_t end);
    virtual int32_t getInsertPos(double x, double y);
    virtual void copyInto(dtpPageItemTextHelper& target, double x, double y);
    virtual void copyRangeInto(dtpPageItemTextHelper* target, int32_t start, int32_t end, int32_t destination);
    virtual bool adjust(double limit);
    virtual bool getOwnerPageItemData(dtpVORNPageItemDataHolder& out);
    // A dtpPageItem::OversetState: 2 the text fits, 1 it does not (and more room would show more), 0 unknown.
    virtual int32_t getOversetState();
    virtual std::unique_ptr<dtpPageItem> createSplitPart(double top, double bottom, bool probeOnly, bool& hasContent);
    virtual std::unique_ptr<dtpPageItem> createUpdateFollowUp();
    virtual std::u16string getText(int32_t start, int32_t end, bool tagged);
    virtual std::u16string getCharacters(int32_t start, int32_t end);
    virtual void applyStyle(const std::u16string& styleName, int32_t start, int32_t end);
    virtual void appendTagFormatting(std::u16string& text, const std::u16string& content, int32_t start, int32_t end);
    virtual void stripLeadingTags(std::u16string& text, bool strip);
    virtual void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count, int32_t* shownEnd);
    virtual int32_t deleteTable(int32_t unused);
    virtual int32_t deleteTables(const std::vector<dtpPageItemTable*>& tables);
    virtual void replaceTable(const std::u16string& text);
    virtual void beginReplaceTable();
    virtual void endReplaceTable();
    virtual void updateTagging(const dtpRef& reference, int32_t position);
    // Fills the table cell the helper stands for from the server cell of the table placed under the
    // reference; the table helper is that of the cell's table.
    virtual void setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                  dtpPageItemTableHelper& tableHelper);
    virtual std::u16string getConvertedText(int32_t start, int32_t end, const std::u16string& comparisonText);
    virtual double getUsedWidth();
    virtual double getTextOffset();
    virtual void convertTableUnit(TableMeasure& measure);
    virtual double getFrameWidth();
    // The new table as a page item.
    virtual std::unique_ptr<dtpPageItem> insertTableFragment(dtpPageItem& owner, const dtpTable& table,
                                                             const dtpTableRef& reference, int32_t position,
                                                             int32_t rowEnd, bool notify, int32_t strokeOrder);
    virtual std::vector<dtpRect> getSpaceUsage(int32_t start, int32_t last);
    virtual std::vector<dtpPageItemIDData> getParts();
    virtual bool canModify();
    // Brings the table cell up to the server cell, as the options ask.
    virtual void updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                 dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options);
    virtual bool isSetHeightToContent();
    virtual std::u16string convertToVORNMarkup(const std::u16string& text, const std::u16string& comparisonText);
    virtual void normaliseMarkup(std::u16string& text);
    virtual std::vector<std::pair<int32_t, int32_t>> getSpecialCharacters(int32_t start, int32_t end);
    virtual void prepareRefTextChange(int32_t position, const dtpRef& reference);
    virtual std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs();
    virtual bool isTableCellText();
    virtual void setLocked(bool locked);
    virtual bool isLocked();
    virtual void setIgnoreTextWrap();
    virtual void addBreakChar(int32_t position, int32_t unused);
    virtual bool insertIndexExport(const std::u16string& indexXML, const dtpRef& reference, int32_t start, int32_t end);
    virtual std::unique_ptr<dtpPageItem> duplicate();
    virtual double getLeftRightInsets();
    virtual bool isRightToLeft();
    virtual int32_t getLastShownTextIndex();
    virtual double getTopBottomInsets();
    virtual int32_t getOversetState(bool deep);
};
