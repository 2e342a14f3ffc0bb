#pragma once
// The "VORNAGOBJ" tag: one attribute block inside an attribute-group area; the references in
// the block show that attribute.

#include "dtpBlockRef.h"

class dtpAttributeGroupAttributeRef : public dtpBlockRef {
public:
    static constexpr const char16_t* kTagName = u"VORNAGOBJ";

    // A block for one attribute of the group's object.
    dtpAttributeGroupAttributeRef(const dtpVORNObjectRef& object, const dtpAttribID& attribute, dtpRef* group);
    // The factory's form.
    dtpAttributeGroupAttributeRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    dtpAttribID getAttribID() const override { return dtpAttribID(static_cast<const dtpXMLElement&>(*this)); }
    // A block on an attribute object keeps its object.
    bool setObjectRef(const dtpVORNObjectRef& object) override;
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Points the references of the block at the block's attribute of the group's object (or, for
    // references to attribute objects, at the attribute itself).
    bool performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) override;
    // Sets "A"; false for an empty attribute.
    virtual bool setAttribID(const dtpAttribID& attribute);
};
