#pragma once
// One match of a type-ahead search, read by the user-interface plug-in with its own build of this
// record: the field order is shared by both plug-ins.

#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>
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
    bool isReferenceType() const { return userType.starts_with(u"referencetype"); }

    // From a tree root down to the found object.
    std::vector<dtpVORNObjectRef> path;
    std::u16string name;
    std::u16string userType;
};
