#pragma once
// The "VORNOBJ" tag: one object block inside a repeat area; the references in the block show
// that object.

#include "dtpBlockRef.h"

class dtpRepeatObjectRef : public dtpBlockRef {
public:
    static constexpr const char16_t* kTagName = u"VORNOBJ";

    // A block for one object of the repeat.
    dtpRepeatObjectRef(const dtpVORNObjectRef& object, dtpRef* repeat);
    // The factory's form.
    dtpRepeatObjectRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Points the references of the block at the block's object.
    bool performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) override;
};
