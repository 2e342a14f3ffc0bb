#pragma once
// The "VORNTABLE" tag: stands in a story for one table attribute of one server object. Its data
// live here; placing and paginating the table come with the table adapters.

#include "dtpVersionedRef.h"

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
    bool isValid() const override { return hasAttribute(kTableType); }
    // The table model's XML placed or compared last.
    std::u16string getPlacedValue() const override { return getAttribute(kPlacedValue); }

    void setPlacedValue(const std::u16string& value) { setAttribute(kPlacedValue, value); }
    bool hasEmptyLastRow() const { return getBoolAttribute(kEmptyLastRow); }
    void setEmptyLastRow(bool empty) { setBoolAttribute(kEmptyLastRow, empty); }
    bool isFromElement() const { return fromElement; }

private:
    bool fromElement = false;
};
