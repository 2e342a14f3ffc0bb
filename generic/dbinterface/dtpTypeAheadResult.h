#pragma once
// One match of a type-ahead search, read by the user-interface plug-in with its own build of this
// record: the field order is shared by both plug-ins.

#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class dtpTypeAheadResult {
public:
    // What node of the attribute tree a match stands for, by its object type.
    enum AttributeTreeKind : int32_t { kTreeOther = 0, kTreeAttribute = 1, kTreeTableType = 3, kTreeGroup = 7 };

    // The found object's identifier (the last step of the path); empty without a path.
    std::u16string getObjectKey() const { return path.empty() ? std::u16string() : path.back().objectID; }
    // An attribute, an attribute group, a table type, or anything else (price lists, reference types).
    int32_t getAttributeTreeKind() const {
        if (userType == u"zorva.normalattribute") return kTreeAttribute;
        if (userType == u"zorva.grouping attribute") return kTreeGroup;
        return userType == u"table type" ? kTreeTableType : kTreeOther;
    }
    bool isTermListRoot() const { return userType == u"Term-list user-type root"; }
    // The icon file of the match's row: by the found object's type, then by its user type, else
    // the user type itself.
    std::u16string getIconName() const {
        const std::u16string type = path.empty() ? std::u16string() : path.back().objectTypeID;
        if (type == u"Version") return u"Version.gif";
        if (type == u"Actual Page") return u"FlatPlannerPage.gif";
        static constexpr std::pair<std::u16string_view, std::u16string_view> kByUserType[] = {
            {u"zorva.normalattribute", u"Attribute.gif"},
            {u"zorva.grouping attribute", u"AttributeGroup.gif"},
            {u"table type", u"TableTypes.gif"},
            {u"referencetype.product", u"ProductReference.gif"},
            {u"referencetype.classification", u"ClassificationReference.gif"},
            {u"referencetype.asset", u"AssetReference.gif"},
            {u"referencetype.entity", u"EntityReference.gif"},
            {u"Term-list user-type root", u"TermsList.gif"},
            {u"InDesign Document", u"PublicationDocument.gif"},
            {u"Quark Document", u"PublicationDocument.gif"},
            {u"zorva.ProductTemplate.InDesign", u"ProductTemplate.png"},
            {u"zorva.PriceTemplate.InDesign", u"ProductTemplate.png"},
            {u"zorva.PageTemplate.InDesign", u"PageTemplate.png"},
            {u"zorva.Master Document.InDesign", u"PublicationTemplate.png"},
        };
        for (const auto& [user, icon] : kByUserType)
            if (userType == user) return std::u16string(icon);
        return userType;
    }
    bool isReferenceType() const { return userType.starts_with(u"referencetype"); }

    // From a tree root down to the found object.
    std::vector<dtpVORNObjectRef> path;
    std::u16string name;
    std::u16string userType;
};
