#pragma once
// The "VORNAGOBJ" tag: one attribute block inside an attribute-group area; the references in
// the block show that attribute.

#include "dtpRef.h"

class dtpAttributeGroupAttributeRef : public dtpRef {
public:
    static constexpr const char16_t* kTagName = u"VORNAGOBJ";

    // A block for one attribute of the group's object.
    dtpAttributeGroupAttributeRef(const dtpVORNObjectRef& object, const dtpAttribID& attribute, dtpRef* group);
    // The factory's form.
    dtpAttributeGroupAttributeRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    std::u16string getOpenTagText() const override { return {}; }
    std::u16string getCloseTagText() const override { return {}; }
    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    // The start tag.
    std::u16string getTagText() const override { return startTagFromEmptyElement(); }
    dtpAttribID getAttribID() const override { return dtpAttribID(static_cast<const dtpXMLElement&>(*this)); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool isValid() const override { return true; }
    // Sets "A"; false for an empty attribute.
    virtual bool setAttribID(const dtpAttribID& attribute);
};
