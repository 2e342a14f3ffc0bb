#pragma once
// What object retrieval is to send back about one object: which attributes, assets, tables and
// attribute groups, in which forms, and nested selections for the objects reached through
// reference types. A plain value; copies are deep.

#include "dtpAttribID.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// The attributes of one attribute group to fetch.
class dtpAttribGroupSelector {
public:
    std::u16string groupID;
    std::set<dtpAttribID> attributes;

    // By group identifier, then the attribute sets element by element.
    auto operator<=>(const dtpAttribGroupSelector& other) const {
        if (auto order = groupID <=> other.groupID; order != 0)
            return order;
        return attributes <=> other.attributes;
    }
    bool operator==(const dtpAttribGroupSelector& other) const = default;
};

// Assets hanging on a reference type (the identifier of reference), narrowed to one referenced
// object and its version when those are given.
class dtpAssetSelector {
public:
    dtpAttribID reference;
    dtpVORNObjectRef object;
    std::u16string version;

    auto operator<=>(const dtpAssetSelector& other) const {
        if (auto order = reference <=> other.reference; order != 0)
            return order;
        if (auto order = object <=> other.object; order != 0)
            return order;
        return version <=> other.version;
    }
    bool operator==(const dtpAssetSelector& other) const = default;
};

class dtpObjectDetailSelector {
public:
    bool getAllAttr = false;
    bool getAllAsset = false;
    int32_t versionListRequest = 0;
    std::set<dtpAttribID> attributes;
    int32_t assetForm = 0;
    std::set<dtpAssetSelector> assets;
    int32_t tableForm = 0;
    std::set<dtpAttribID> tables;
    bool getDefaultTemplate = false;
    std::set<dtpAttribGroupSelector> attributeGroups;
    bool getPriceTemplate = false;
    // Keyed by reference type and node filter.
    std::map<dtpAttribID::SourceRefID, dtpObjectDetailSelector> subSelectors;

    // The nested selector for a source reference, added empty when missing.
    dtpObjectDetailSelector& getSubSelectorByID(const dtpAttribID::SourceRefID& source);
    // The selection of the object's children below a node filter.
    dtpObjectDetailSelector& getSubSelector(const std::u16string& nodeFilter);
};
