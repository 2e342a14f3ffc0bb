#pragma once
// The "VORNREF" tag: ties one attribute value of one server object to a range of text.

#include "dtpAttributeValue.h"
#include "dtpFetchResult.h"
#include "dtpVersionedRef.h"

class dtpTextRef : public dtpVersionedRef {
public:
    static constexpr const char16_t* kTagName = u"VORNREF";
    static constexpr const char16_t* kPlacedValue = u"PV";
    static constexpr const char16_t* kRepeatSeparator = u"RS";
    static constexpr const char16_t* kCompositeObject = u"CAO";
    static constexpr const char16_t* kCompositeType = u"CAT";
    // Marks, inside a value, where its asset details go as inline images.
    static constexpr const char16_t* kInlineAssetMarker = u"ZORVA.InlineAsset";
    // Inline images are placed at their own size.
    static constexpr int32_t kInlineSizeOption = 5;
    static constexpr double kInlineScale = 100.0;

    // An empty "VORNREF" element, to be filled by its owner.
    explicit dtpTextRef(dtpRef* parent);
    // The current place item's object and attribute, the place data's separator.
    dtpTextRef(const dtpPlaceData& data, dtpRef* parent);
    // The factory's form; older pseudo price attributes are rewritten to "Price" with a term item.
    dtpTextRef(const dtpXMLElement& element, dtpRef* parent);

    static const char16_t* getTagName() { return kTagName; }

    dtpVORNObjectRef getObjectRef() const override;
    bool setObjectRef(const dtpVORNObjectRef& object) override;
    dtpAttribID getAttribID() const override;
    std::u16string getPlacedValue() const override { return getAttribute(kPlacedValue); }
    // A non-empty attribute after dropping an invalid transformation.
    bool isValid() const override;
    // A stored server attribute: no transformation or price number, no deleted text, and not one
    // of the pseudo attributes the plug-in computes.
    bool isRealAttribute() const override;
    // Split at the decoded separator; empty pieces between separators stay, a trailing one goes.
    std::vector<std::u16string> splitValue(const std::u16string& value) const override;
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // Fetches the value and writes it over the tag (or the previous value), marked; an empty
    // value shows the tag again or, with "DB"/"DA", is cut away into "DELT". A failed fetch
    // changes nothing and fails.
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Asks for the attribute with the frame's query.
    bool addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                      bool flag) override;
    // Its own object, without walking.
    bool collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                           dtpPageItemText* item) override;
    // One attribute item with the placed value (from "PV", or the story with useCurrentText), then
    // the nested references.
    bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                       dtpPageItemText* item, int64_t position, bool useCurrentText) override;
    // A default text, or a server value; a value that could not be fetched counts as one.
    bool hasValue(dtpPageItemText* item) override;

    bool canFetch(dtpPageItemText& item) override;
    // The value for the item: empty during its condition pass.
    dtpFetchResult<dtpAttributeValue> getServerValue(dtpPageItemText& item) const;

    // "RS" decoded; without one the server's "multisep" conversion.
    std::u16string getSeparator() const;
    // The attribute, with a transformation the server does not accept removed (logged). A
    // transformation that cannot be checked stays.
    dtpAttribID getValidatedAttribID() const;
    void setAttribID(const dtpAttribID& attribute);
    void setCAO(const std::u16string& value) { setAttribute(kCompositeObject, value); }
    void setCAT(const std::u16string& value) { setAttribute(kCompositeType, value); }
    // "PV"; the export data pseudo attribute keeps its digest in front.
    void setPlacedValue(const std::u16string& value);
    // In a template section the attribute is read from the section's parent object through the
    // reference that links it to the placed object: "O"/"OT" become the owner's parent object,
    // "AR" its source reference, "TO"/"TOT" its object. False (nothing changed) without such an
    // owner or for a section of children.
    bool adoptOwnerReference(dtpPageItemText* item);

    // The attribute's server value: empty without object or attribute, the export result for the
    // export data pseudo attribute. A failed call is a failure, not an empty value.
    static dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const dtpVORNObjectRef& object,
                                                                 const dtpAttribID& attribute,
                                                                 const std::u16string& versionObject,
                                                                 const std::u16string& plan);
    // The server value in the form in which it is placed (formatValue; digest-prefixed for the
    // export data).
    static dtpFetchResult<std::u16string> getDBValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                     const std::u16string& versionObject,
                                                     const std::u16string& separator,
                                                     const std::u16string& defaultText, const std::u16string& plan);
    // The value's plain values joined by the separator, then its assets' texts; the default text
    // when that is empty.
    static std::u16string formatValue(const dtpAttributeValue& value, const std::u16string& separator,
                                      const std::u16string& defaultText);
    // The text's UTF-8 MD5 digest in lower-case hexadecimal, followed by the text.
    static std::u16string withDigestPrefix(const std::u16string& text);

private:
    void rewritePseudoPrice();
    // "OT" names an attribute object: the reference is not re-targeted to the item's object.
    bool isAttributeObject() const;
    // Writes an empty value: the tag again, or cut away with its surroundings.
    void placeEmpty(dtpVORNTextIterator& iterator, dtpPageItemText& item, bool tagForm, bool changed, int64_t start,
                    int64_t end);
    // Brings this reference's own tag inside "DELT" up to date.
    void refreshTagInDeletedText();
    // The text of the key-letter frame of this object in this version: the one on the item's
    // page, else the last one found.
    dtpAttributeValue keyletterValue(dtpPageItemText& item, const dtpAttribID& attribute) const;
    // The information text of the plan variant (or price variant) of this reference's version on
    // the item's planned page.
    dtpFetchResult<dtpAttributeValue> variantInfoValue(dtpPageItemText& item, const dtpAttribID& attribute) const;
    // The value's assets as inline images at its markers (from the last), then markers left over
    // deleted; an asset without a marker goes behind the value's first character.
    void placeInlineAssets(dtpPageItemText& item, const std::vector<dtpAssetDetail>& assets, int64_t start) const;
};
