#pragma once
// The "VORNGROUP" tag: the values of one object's attribute group placed as one block per
// attribute, each block a copy of the template text.

#include "dtpVersionedRef.h"

class dtpAttributeGroupRef : public dtpVersionedRef {
public:
    static constexpr const char16_t* kTagName = u"VORNGROUP";
    static constexpr const char16_t* kGroup = u"AG";
    static constexpr const char16_t* kSeparator = u"RS";

    // The current place item's object and group, the place data's separator.
    dtpAttributeGroupRef(const dtpPlaceData& data, dtpRef* parent);
    // The factory's form.
    dtpAttributeGroupRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // The start tag directly followed by the end tag.
    std::u16string getTagText() const override { return toString(kStartEndTag); }
    // The group identifier "AG", every other part empty.
    dtpAttribID getAttribID() const override { return dtpAttribID(getAttribute(kGroup)); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool isValid() const override { return hasAttribute(kGroup); }
};
