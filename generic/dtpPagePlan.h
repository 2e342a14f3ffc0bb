#pragma once
// The page plan of a planned page: its templates, page geometry, versions, cells and variants.
// The server's page-plan reader fills it.

#include "dtpVORNObjectRef.h"
#include "dtpVariantInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpPagePlan {
public:
    // What one cell places: an object through a template or layout document.
    class CellMount {
    public:
        dtpVORNObjectRef object;
        dtpVORNObjectRef placeObject;
        std::u16string placeVersion;
        bool isTemplate = false;
        // Versions the mount is meant for; empty means all.
        std::vector<std::u16string> filterVersionObjectIDList;
        dtpVORNObjectRef priceTemplate;
    };

    // An object of a cell's node and the document its content is picked up from.
    class NodeEntry {
    public:
        dtpVORNObjectRef object;
        dtpVORNObjectRef pickupDocument;
        std::u16string pickupRevision;
        bool pickupDone = false;
    };

    // One cell of the plan; bounds in millimetres from the page's top left.
    class Cell {
    public:
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        std::u16string cellID;
        // 0 mount cell, 1 text cell, 2 note cell, 3 galley cell.
        int32_t kind = 0;
        bool pickup = false;
        std::vector<CellMount> mounts;
        std::vector<NodeEntry> nodes;
        std::u16string offer;
        std::u16string text;
        // For a text or note cell found in a document: the placed object's identifier.
        std::u16string noteObject;
        bool noteStatus = false;

        // The index of the first node entry of the object; -1 when none is.
        int32_t findNode(const dtpVORNObjectRef& object) const;
    };

    std::u16string status;
    dtpVORNObjectRef publicationTemplate;
    dtpVORNObjectRef actualPage;
    dtpVORNObjectRef pageTemplate;
    dtpVORNObjectRef pickupPage;
    double width = 0.0;
    double height = 0.0;
    int32_t documentPageCount = 2;
    int32_t leftPageSpreadIndex = 1;
    int32_t rightPageSpreadIndex = 1;
    dtpVORNObjectRef publicationPage;
    std::u16string publicationPageVersionID;
    bool useMarkets = false;
    dtpVORNObjectRef publicationSection;
    std::vector<std::u16string> versionObjectIDs;
    std::vector<Cell> cells;
    std::vector<dtpVariantInfo> planVariants;

    int32_t getCellCount() const { return static_cast<int32_t>(cells.size()); }
    // Points the node entry at a new pickup document, to be picked up again; an index outside
    // the plan changes nothing (false).
    bool setPickup(int32_t cellIndex, int32_t entryIndex, const dtpVORNObjectRef& document,
                   const std::u16string& revision);
};
