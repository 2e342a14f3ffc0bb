#pragma once
// The "VORNTABLE" tag: stands in a story for one table attribute of one server object. Its data
// live here; placing and paginating the table come with the table adapters.

#include "dtpVersionedRef.h"

#include <memory>
#include <vector>

class dtpLineStyleMap;
class dtpPageItem;
class dtpTable;

class dtpTableRef : public dtpVersionedRef {
public:
    static constexpr const char16_t* kTagName = u"VORNTABLE";
    static constexpr const char16_t* kTableType = u"TT";
    static constexpr const char16_t* kPlacedValue = u"PV";
    static constexpr const char16_t* kEmptyLastRow = u"ER";

    // The current place item's object and table attribute.
    dtpTableRef(const dtpPlaceData& data, dtpRef* parent);
    // The factory's and the table adapter's form.
    dtpTableRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // "TT" as the attribute identifier.
    dtpAttribID getAttribID() const override { return dtpAttribID(getAttribute(kTableType)); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool isValid() const override { return !getAttribute(kTableType).empty(); }
    // The table model's XML placed or compared last.
    std::u16string getPlacedValue() const override { return getAttribute(kPlacedValue); }

    void setPlacedValue(const std::u16string& value) { setAttribute(kPlacedValue, value); }
    bool hasPlacedTable() const { return !getPlacedValue().empty(); }
    bool hasEmptyLastRow() const { return getBoolAttribute(kEmptyLastRow); }
    void setEmptyLastRow(bool empty) { setBoolAttribute(kEmptyLastRow, empty); }
    bool isFromElement() const { return fromElement; }

    // The end of the block of rows from start that may not be separated: it stays open while a
    // cell spans further down, over the first row and a header row after which a body row must
    // follow, and over footer rows and rows keeping with the next. start itself at the table's end.
    // The size available does not change the block.
    static int32_t getMountRange(const dtpTable& table, int32_t start, double size);

    // The tables anchored in the text item whose own references name the same table type and
    // object, in the order of the item's walk; with firstOnly the first of them.
    std::vector<std::unique_ptr<dtpPageItem>> findMatchingTableRefs(dtpPageItem& textItem, bool firstOnly) const;
    // The same table type and object as the other reference, compared code unit by code unit.
    bool matches(const dtpTableRef& other) const;

    // The unit code of a measure in points.
    static constexpr int32_t kPointsUnit = 3;
    // An automatic column that measures nothing, and the narrowest a shrunk one becomes.
    static constexpr double kMinAutoColumnWidth = 5.0;
    // Sizes the automatic columns (width 0) to their measured widths (in column order; 0 gives
    // the least width) and the relative columns (no unit, the size a weight) to their share of
    // the table's width (without unit: a percentage of frameWidth), or of frameWidth when the
    // table gives none; with table width left over,
    // shareExcess gives it to the automatic columns, and automatic columns wider than the table
    // shrink, narrowest first. A relative share of 0 or less becomes minWidth. With the outer
    // rules in the width, the first and last columns leave half their rule's weight for it.
    static void distributeColumnWidths(dtpTable& table, const std::vector<double>& measured, double frameWidth,
                                       double minWidth, bool shareExcess, const dtpLineStyleMap& lineStyles);

private:
    bool fromElement = false;
};
