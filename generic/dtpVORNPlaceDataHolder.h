#pragma once
// The place record "VORNPLACE": the persistent trace of one placing on a page or placed item,
// which object was placed where, from which planned page and cell, from which template source,
// into which section and for which automatic-pagination object. It turns back into a place
// request to place the same object again.

#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class dtpPlaceData;
class dtpXMLElement;

class dtpVORNPlaceDataHolder {
public:
    // The places found on a page as the document helper reports them.
    struct MountedItemInfo {
        std::vector<dtpVORNObjectRef> objectRefs;
        std::u16string plannedPageID;
        double cellLeft = 0.0;
        double cellTop = 0.0;
        double cellRight = 0.0;
        double cellBottom = 0.0;
        std::u16string cellID;
        std::u16string mountSource;
        int32_t mountType = 0;

        bool operator==(const MountedItemInfo&) const = default;
    };

    dtpVORNObjectRef objectRef;
    double x = 0.0;
    double y = 0.0;
    std::u16string plannedPageID;
    double cellLeft = 0.0;
    double cellTop = 0.0;
    double cellRight = 0.0;
    double cellBottom = 0.0;
    std::u16string cellID;
    std::u16string mountSource;
    int32_t mountType = 0;  // 0 whenever mountSource is empty
    std::u16string sectionObjectID;
    int32_t sectionNth = 0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    dtpVORNObjectRef autopageMountObject;

    dtpVORNPlaceDataHolder() = default;
    // Reads only the start tag of the text.
    explicit dtpVORNPlaceDataHolder(const std::u16string& xml);
    // The element's name is not compared.
    explicit dtpVORNPlaceDataHolder(const dtpXMLElement& element);
    // The request's current item at the request's position, cell rounded to whole points.
    dtpVORNPlaceDataHolder(const dtpPlaceData& request, double dx, double dy);
    // The index-th object of the information; empty when the index is out of range.
    dtpVORNPlaceDataHolder(const MountedItemInfo& info, uint64_t objectIndex);

    bool operator==(const dtpVORNPlaceDataHolder&) const = default;

    dtpXMLElement toXML() const;
    // The empty-element text.
    std::u16string toString() const;
    static const char16_t* getTagName() { return u"VORNPLACE"; }

    // Empties the request's place items, adds this object and copies position, plan cell,
    // mount source, section, autopage object and the versions; other members stay.
    void toPlaceData(dtpPlaceData& out, const std::set<std::u16string>& versions) const;
    MountedItemInfo getMountedItemInfo() const;
    void copyOffsets(const dtpVORNPlaceDataHolder& other);
    bool hasObject(const dtpVORNObjectRef& object) const { return objectRef == object; }
    // hasObject on a record's stored attributes, without reading the whole record.
    // The object ID a record's stored attributes name (empty when none), for indexing records.
    static std::u16string_view objectIDIn(const std::map<std::u16string, std::u16string>& attributes);
    // The object type they name (empty when none).
    static std::u16string_view objectTypeIn(const std::map<std::u16string, std::u16string>& attributes);
    static bool attributesHaveObject(const std::map<std::u16string, std::u16string>& attributes,
                                     const dtpVORNObjectRef& object);
    // Same object, planned page, cell top-left and section.
    bool matchesMountedItem(const dtpVORNPlaceDataHolder& other) const;

private:
    void readAttributes(const dtpXMLElement& element);
};
