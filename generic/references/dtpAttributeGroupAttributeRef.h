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
    // A block on an attribute object keeps its object.
    bool setObjectRef(const dtpVORNObjectRef& object) override;
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Points the references of the block at the block's attribute of the group's object (or, for
    // references to attribute objects, at the attribute itself).
    bool performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) override;
    bool addDBQueryTo(dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, bool) override { return true; }
    bool getUpdateData(dtpFrameUpdateData&, dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, int64_t,
                       bool) override {
        return true;
    }
    bool isValid() const override { return true; }
    // Sets "A"; false for an empty attribute.
    virtual bool setAttribID(const dtpAttribID& attribute);
};
