#pragma once
// The "VORNCOND" tag: conditional text that, with "RA", stays only while every reference inside
// it has content, and otherwise is kept in "DELT" behind an empty marker.

#include "dtpRef.h"

class dtpCondRef : public dtpRef {
public:
    static constexpr const char16_t* kTagName = u"VORNCOND";
    static constexpr const char16_t* kRequireAll = u"RA";

    // Base attributes and "RA" from the place data's condition flag.
    explicit dtpCondRef(const dtpPlaceData& data);
    // The factory's form.
    dtpCondRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    // The tags written around the content in deleted text; none when the reference was found in
    // tag form, whose tags are part of the content already.
    std::u16string getOpenTagText() const override;
    std::u16string getCloseTagText() const override;
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // The start tag.
    std::u16string getTagText() const override { return toString(kStartTag); }
    bool isValid() const override { return true; }

    std::u16string getEndTag() const { return toString(kEndTag); }
    bool requiresAll() const { return getBoolAttribute(kRequireAll); }

protected:
    bool wasTagForm = false;
};
