#pragma once
// The "VORNREPEAT" tag: the objects an object refers to under a node filter, listed as one
// block per object, each block a copy of the template text, with alternating line styles.

#include "dtpFetchResult.h"
#include "dtpObjectDetail.h"
#include "dtpVersionedRef.h"

#include <set>
#include <vector>

class dtpRepeatRef : public dtpVersionedRef {
public:
    static constexpr const char16_t* kTagName = u"VORNREPEAT";
    static constexpr const char16_t* kNodeFilter = u"NF";
    static constexpr const char16_t* kSeparator = u"RS";
    static constexpr const char16_t* kFirstLineStyle = u"L1S";
    static constexpr const char16_t* kOddLineStyle = u"OLS";
    static constexpr const char16_t* kEvenLineStyle = u"ELS";
    static constexpr const char16_t* kLastOddLineStyle = u"LLOS";
    static constexpr const char16_t* kLastEvenLineStyle = u"LLES";

    // Separator, line styles and node filter from the place data.
    dtpRepeatRef(const dtpPlaceData& data, dtpRef* parent);
    // The factory's form.
    dtpRepeatRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // The start tag.
    std::u16string getTagText() const override { return toString(kStartTag); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool isValid() const override { return true; }
    // Collects the objects the blocks show, passes update-data walks on, and asks for nested
    // queries under the repeat's child selector.
    bool applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested, int64_t start,
                       int64_t end) override;
    // Expands the template into one block per referenced object (tag form) or reconciles the
    // blocks with the objects (ref form, repeat-area update). Objects that cannot be fetched leave
    // the area as it is and fail.
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    bool addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                      bool nestedInRepeat) override;
    bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                       dtpPageItemText* item, int64_t position, bool useCurrentText) override;
    // A default text, or an object with any content; objects that cannot be fetched count as
    // having content.
    bool hasValue(dtpPageItemText* item) override;

    // The objects referenced under the node filter, in the server's order.
    dtpFetchResult<std::vector<dtpObjectDetail>> loadObjects(const std::u16string& plan) const;

    std::u16string getEndTag() const { return toString(kEndTag); }
    std::u16string getNodeFilter() const;
    // The paragraph style of block n (from 0) of blocks 0 .. last; empty for none.
    std::u16string chooseLineStyle(size_t n, size_t last) const;

private:
    void enterRepeatQuery(dtpQueryHolder& queries, const dtpVORNObjectRef& object, dtpPageItemText* item) const;
};
