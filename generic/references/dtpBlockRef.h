#pragma once
// What the two block markers share ("VORNOBJ" of a repeat area, "VORNAGOBJ" of an attribute
// group): an empty element in the text that shows its object, has no open or close text of its
// own, asks the server nothing itself and is always valid.

#include "dtpRef.h"

class dtpBlockRef : public dtpRef {
public:
    using dtpRef::dtpRef;

    std::u16string getOpenTagText() const override { return {}; }
    std::u16string getCloseTagText() const override { return {}; }
    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    // The start tag.
    std::u16string getTagText() const override { return startTagFromEmptyElement(); }
    bool addDBQueryTo(dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, bool) override { return true; }
    bool getUpdateData(dtpFrameUpdateData&, dtpQueryHolder&, dtpVORNTextIterator&, dtpPageItemText*, int64_t,
                       bool) override {
        return true;
    }
    bool isValid() const override { return true; }
};
