#pragma once
// What an update of a document from the server covers: everything, or selected attributes,
// assets and tables, one object or one text range, with the switches for forcing, template
// sections, repeat areas and attribute groups. Scripts give it as the element "updateOptions".

#include "dtpAttribID.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <set>

class dtpXMLElement;

class dtpUpdateOptions {
public:
    bool allAttr = false;
    bool allAsset = false;
    bool allTable = false;
    // Selections, stored as given; they match only in the reduced forms the inclusion tests
    // search for (see selectionKey).
    std::set<dtpAttribID> attributes;
    std::set<dtpAttribID> assets;
    std::set<dtpAttribID> tables;
    bool forced = false;
    bool dontUpdateValue = false;
    bool templateSection = false;
    bool repeatArea = false;
    bool attribGroup = false;
    bool tryTableContent = false;
    int32_t versionChange = 0;
    bool displayUpdateCount = true;
    dtpVORNObjectRef object;  // not empty: only items of this object
    int32_t rangeStart = -1;  // with rangeEnd: only the references of that text range
    int32_t rangeEnd = -1;
    // Set when the update options dialog was confirmed with something to update; not part of the
    // element.
    bool accepted = false;

    dtpUpdateOptions() = default;
    dtpUpdateOptions(bool allAttributes, bool allAssets, bool allTables, int32_t start, int32_t end);
    // Reads "updateOptions"; any other element gives the default options.
    explicit dtpUpdateOptions(const dtpXMLElement& element);

    // The options of a complete update.
    void initDefaults(bool forcedUpdate);

    // A text attribute is searched by identifier and term item only.
    bool isAttrIncluded(const dtpAttribID& attribute) const;
    // Assets and tables are searched by identifier, term item and attribute reference.
    bool isAssetIncluded(const dtpAttribID& attribute) const;
    bool isTableIncluded(const dtpAttribID& attribute) const;
    bool matchesObject(const dtpVORNObjectRef& other) const { return object.isEmpty() || object == other; }
};
