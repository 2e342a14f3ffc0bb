#pragma once
// The "VORNGROUP" tag: the values of one object's attribute group placed as one block per
// attribute, each block a copy of the template text.

#include "dtpAttributeValue.h"
#include "dtpFetchResult.h"
#include "dtpVersionedRef.h"

#include <set>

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
    // Collects the attributes of the nested references; passes on only update-data walks.
    bool applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested, int64_t start,
                       int64_t end) override;
    // Expands the template into one block per attribute of the group (tag form) or reconciles the
    // blocks with the group's attributes (ref form); without values the area collapses. A group
    // whose value cannot be fetched is left as it is and fails.
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Asks for the group with the attributes its template shows.
    bool addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                      bool flag) override;
    // Its own object, without walking.
    bool collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                           dtpPageItemText* item) override;
    bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                       dtpPageItemText* item, int64_t position, bool useCurrentText) override;

    // Attributes of all nested references, and of those not on an attribute object.
    std::set<dtpAttribID> nestedAttribIDs;
    std::set<dtpAttribID> objectAttribIDs;

private:
    void collectNestedAttribIDs(dtpVORNTextIterator& iterator, dtpPageItemText& item);
    dtpFetchResult<dtpAttributeGroupValue> loadGroupValue() const;
    void addGroupQuery(dtpQueryHolder& queries, dtpPageItemText* item) const;
    // The group has no values: back to tag form, or cut away into "DELT" with its surroundings.
    void collapseWithoutValues(dtpVORNTextIterator& iterator, dtpPageItemText& item, bool changed);
};
