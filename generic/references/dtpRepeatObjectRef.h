#pragma once
// The "VORNOBJ" tag: one object block inside a repeat area; the references in the block show
// that object.

#include "dtpRef.h"

class dtpRepeatObjectRef : public dtpRef {
public:
    static constexpr const char16_t* kTagName = u"VORNOBJ";

    // A block for one object of the repeat.
    dtpRepeatObjectRef(const dtpVORNObjectRef& object, dtpRef* repeat);
    // The factory's form.
    dtpRepeatObjectRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    std::u16string getOpenTagText() const override { return {}; }
    std::u16string getCloseTagText() const override { return {}; }
    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    // The start tag.
    std::u16string getTagText() const override { return startTagFromEmptyElement(); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Points the references of the block at the block's object.
    bool performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) override;
    bool addDBQueryTo(dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, bool) override { return true; }
    bool getUpdateData(dtpFrameUpdateData&, dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, int64_t,
                       bool) override {
        return true;
    }
    bool isValid() const override { return true; }
};
