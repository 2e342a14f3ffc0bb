#pragma once
// The place request: everything one placing of server data into a layout needs. The user
// interface fills it on a drag, scripts and XML actions pass it as the element "placedata",
// references and page items build one to place again what they stand for, and the placement
// engines keep their working state in it (place position, column balancing).
//
// Both plug-ins read and fill this record through pointers, each with its own build of this
// header: the member order is a contract. Where the user-interface code knows a member under
// another name, the comment says so.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpPageItemIDData.h"
#include "dtpPagePlaceData.h"
#include "dtpTransformation.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"
#include "dtpWorkspaceID.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpDocumentHelper;
class dtpXMLElement;

class dtpPlaceData {
public:
    // One thing to place: a whole object (text type 0) or one attribute of it.
    struct PlaceItem {
        dtpVORNObjectRef objectRef;
        dtpAttribID attribID;
        // The parent reference's identifier given by the user interface's drag sources; read
        // by text references and not written to XML.
        dtpAttribID secondAttribID;
        // 0 object; 1, 6, 8 attribute text; 2 asset; 3 table; 7 attribute group.
        int32_t textType = 0;

        bool operator==(const PlaceItem&) const = default;
    };

    // One target of a drop onto several versions.
    struct MultiVersion {
        std::u16string layer;
        std::u16string versionID;
        dtpContextID contextID;

        bool operator==(const MultiVersion&) const = default;
    };

    // One placed item on a balance page, filled by automatic pagination.
    struct LastPlacedPosition {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double bottom = 0.0;
        std::set<dtpPageItemIDData> pageItems;
        int32_t sequence = 0;
        bool afterContinued = false;
        bool continued = false;
        std::u16string sectionObjectID;
        dtpVORNObjectRef objectRef;
        dtpVORNObjectRef autopageMountObject;
        std::u16string itemText;

        bool operator==(const LastPlacedPosition&) const = default;
    };

    struct BalancePage {
        dtpPagePlaceData pageData;
        std::vector<LastPlacedPosition> positions;

        bool operator==(const BalancePage&) const = default;
    };

    // Column-balancing state of automatic pagination and the modular place handler.
    struct BalanceInfo {
        int32_t appliedMode = 0;
        int32_t mode = 0;  // 3: column balancing on
        double gap = 0.0;
        double gapConverted = 0.0;
        double itemLeft = 0.0;
        double itemTop = 0.0;
        dtpVORNObjectRef itemRef;
        std::u16string itemText;
        std::u16string itemSection;
        double trialBottom = 0.0;
        bool active = false;
        bool failed = false;
        int32_t currentPage = 0;
        int32_t firstPage = 0;  // page index of balance page 0
        int32_t trialPage = 0;
        std::vector<BalancePage> pages;

        bool operator==(const BalanceInfo&) const = default;
    };

    struct Position {
        double x = 0.0;
        double y = 0.0;

        bool operator==(const Position&) const = default;
    };

    // Carried only; the flat plan keeps a cell mount's price template here.
    dtpVORNObjectRef objectRef;
    bool snapToCol = false;
    bool placeInGalley = false;
    bool useFreeSpace = false;
    bool overrideDefaultTemplate = false;
    double multiPlaceGap = 0.0;
    double preMountGapAdjust = 0.0;
    bool forceUpdate = false;
    bool alternateUpdate = false;
    bool placeLocationFixed = false;
    // The user interface's versionOrigin. 0 whenever the version list changes.
    int32_t layerVersionMatch = 0;
    // The user interface's maxMountsPerPlace: items one placing call takes, 0 for all.
    int32_t placeCount = 0;
    // The user interface's placeByCommand.
    bool exportManagerConfig = false;
    dtpContextID contextID;
    dtpVersionDetail versionDetail;
    // Never holds an empty identifier.
    std::vector<std::u16string> versionIDs;
    std::u16string layer;
    // The request's workspace (else text placement takes the item's); marking makes it the placed
    // items' override workspace ("OW").
    dtpWorkspaceID workspaceID;
    std::vector<MultiVersion> multiVersions;
    uint64_t multiVersionIndex = 0;
    Position position;
    std::u16string mountSource;
    int32_t mountType = 0;
    // Not owned: the document the continuation notes come from.
    dtpDocumentHelper* continuationNotesItem = nullptr;
    int32_t continuationNotesSpreadNo = 1;
    int32_t continuationNotesPosition = 0;
    dtpVORNObjectRef plannedPage;
    double cellLeft = 0.0;
    double cellTop = 0.0;
    double cellRight = 0.0;
    double cellBottom = 0.0;
    std::u16string cellID;
    std::u16string defaultText;
    int32_t deleteBefore = 0;
    int32_t deleteAfter = 0;
    std::u16string repeatSeparator;
    // The user interface's conditionFlag: "RA" of a condition reference.
    bool conditionRA = false;
    // The user interface's tagKind: 0 repeat reference, 1 condition reference, 2 none.
    int32_t structureRefKind = 2;
    // The user interface's repeatBlock: "L1S", "ELS", "OLS", "LLES", "LLOS", "NF".
    std::array<std::u16string, 6> repeatSeparators;
    int32_t assetSizeOption = 4;
    double assetSizeValue = 0.0;
    std::u16string sectionObjectID;
    uint64_t sectionNth = 0;
    dtpVORNObjectRef autopageMountObject;
    BalanceInfo balanceInfo;
    uint64_t currentItem = 0;
    std::vector<PlaceItem> placeItems;
    std::vector<dtpVersionDetail> versionMapping;
    dtpPagePlaceData columnModel;
    dtpPagePlaceData currentPageData;

    dtpPlaceData();
    // Reads a "placedata" element; any other element gives the default request.
    explicit dtpPlaceData(const dtpXMLElement& element);
    // Parses the whole element with its children.
    explicit dtpPlaceData(const std::u16string& xml);
    dtpPlaceData(const dtpPlaceData&) = default;
    dtpPlaceData(dtpPlaceData&&) noexcept = default;
    // Copies every member except the ones pagination keeps across a request handed on:
    // objectRef, placeCount, columnModel, currentPageData and, of balanceInfo, itemLeft,
    // itemText, trialBottom, currentPage, firstPage, trialPage and pages.
    dtpPlaceData& operator=(const dtpPlaceData& other);
    // Moving hands everything on, as moving construction does.
    dtpPlaceData& operator=(dtpPlaceData&&) noexcept = default;

    // The "placedata" element. Written and read back, it gives the same options, position,
    // version list, autopage object, current item and place items.
    void toXML(dtpXMLElement& out) const;

    // Place items and the current-item cursor. The queries answer shared constant empty values
    // when there is no current item.
    void addObjectPlace(const dtpVORNObjectRef& object);
    void addAttribPlace(const dtpVORNObjectRef& object, const dtpAttribID& attribute, int32_t textType,
                        const dtpAttribID& parent = dtpAttribID());
    void clearPlaceItems();
    const PlaceItem& getCurrentPlaceItem() const;
    const dtpAttribID& getCurrentAttribID() const;
    const dtpAttribID& getCurrentSecondAttribID() const;
    int32_t getCurrentTextType() const;
    // A current attribute text of type 1 becomes type 8.
    void convertCurrentTextType();
    void setCurrentTransformationID(const dtpTransformation::ID& transformation);

    // Version and context.
    void addVersionID(const std::u16string& versionID);
    void clearVersionIDs();
    void setVersion(const dtpVersionDetail& version);
    void clearVersionDetail();
    void resetForContext(const dtpContextID& context);
    void addMultiVersion(const std::u16string& layerName, const std::u16string& versionID,
                         const dtpContextID& context);
    const MultiVersion& getFirstMultiVersion();
    const MultiVersion& getNextMultiVersion();

    // Options and position.
    void setPlaceOptions(bool snapToColumn, bool inGalley, bool freeSpace, double gap);
    void setPosition(double x, double y);
    void setMountSource(const std::u16string& source, int32_t type);
    void setLayoutMountSource(const std::u16string& source);
    void setSection(const dtpVORNObjectRef& section, uint64_t nth);
    void setContinuationNotes(dtpDocumentHelper* item, int32_t spreadNo, int32_t notesPosition);
    void setFrameGeometry(const dtpVORNObjectRef& page, double left, double top, double right, double bottom,
                          const std::u16string& cell);
    // Moves y up, not above the page's top.
    void moveUpWithin(const dtpPagePlaceData& page, double amount);
    // Moves y down, at most to just above the page's bottom; returns the distance moved.
    double moveDownWithin(const dtpPagePlaceData& page, double amount);

    // Column balancing. The current-page operations log an error and change nothing when the
    // current balance page does not exist.
    void setCurrentBalancePage(int32_t index);
    void resetBalancePages(int32_t firstPageIndex);
    const dtpPagePlaceData& getCurrentBalancePageData() const;
    void setCurrentBalancePageData(const dtpPagePlaceData& data);
    void addLastPlacedPositionData(const LastPlacedPosition& placed);
    void addLastPlacedPositionDataToPage(int32_t pageIndex, const LastPlacedPosition& placed);
    uint64_t getLastPlacedPositionDataSize() const;
    const LastPlacedPosition& getLastPlacedPositionDataIndexVal(uint64_t index) const;
    void deleteLastPlacedPositionDataIndexVal(int32_t index);
    void clearLastPlacedPositionData();
    void setBalanceItem(const LastPlacedPosition& placed, const dtpPagePlaceData::Column& column);
    void traceBalancePositionData() const;

private:
    void readElement(const dtpXMLElement& element);
    BalancePage* currentBalancePage();
    const BalancePage* currentBalancePage() const;
};
