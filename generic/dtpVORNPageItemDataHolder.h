#pragma once
// The persistent data of one placed page item ("VORNPAGEDATA"): which server object, attribute,
// context, workspace and versions it shows, the template settings that steer placement, and the
// origins of table cells. The host stores the XML text behind the item's persistent interface;
// the user-interface plug-in reads and fills the same record with its own build of this class,
// so the field order and widths are a contract between the two plug-ins.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class dtpVORNPageItemDataHolder {
public:
    // One origin of a table cell's content.
    class CellRef {
    public:
        bool operator==(const CellRef& other) const;

        int32_t refType = 0;
        // Position of the content in the cell: runtime only, filled from the server table.
        int32_t startPos = 0;
        int32_t endPos = 0;
        dtpAttribID attribute;
        dtpVORNObjectRef object;
        // Runtime only.
        std::vector<dtpAssetDetail> assets;
        std::u16string compositeObject;
        std::u16string compositeType;
    };

    // The session's main workspace, which the logic plug-in's command façade knows. Each plug-in
    // installs its source at start-up; without one the fallback is an empty workspace.
    using MainWorkspaceSource = dtpWorkspaceID (*)();
    static void setMainWorkspaceSource(MainWorkspaceSource source);

    dtpVORNPageItemDataHolder() = default;
    // The empty record, then fromString.
    explicit dtpVORNPageItemDataHolder(const std::u16string& text);

    // Member-wise; the attribute identifier with all its parts, doubles by value (NaN never equal).
    bool operator==(const dtpVORNPageItemDataHolder& other) const;

    virtual void setInlineFlag(int32_t value);
    virtual bool getInlineFlag() const;

    // The VORNPAGEDATA text: the empty-element form without versions and cell origins, else the
    // start tag, the VERS and CELLREF children and the end tag with nothing in between.
    std::u16string toString() const;
    // Replaces the whole content from a VORNPAGEDATA text. Absent attributes read as 0, false or
    // empty (not as the constructor's defaults); malformed text gives such an all-absent record.
    void fromString(const std::u16string& text);

    // context, else mountContext.
    dtpContextID getContextID() const;
    // overrideWorkspace, else workspace, else the session's main workspace.
    dtpWorkspaceID getWorkspaceID() const;
    // mountVersion, else the only entry of the version set, else empty.
    std::u16string getVersionID() const;
    // Each returns true when the value changed.
    bool setContextID(const dtpContextID& value);
    bool setMountContextID(const dtpContextID& value);
    bool setWorkspaceID(const dtpWorkspaceID& value);
    bool setOverrideWorkspaceID(const dtpWorkspaceID& value);
    // Sets the mount; a version not yet in the set replaces the set. True when anything changed.
    bool setMount(const std::u16string& version, const dtpContextID& mountContextID,
                  const dtpWorkspaceID& workspaceID, const dtpContextID& contextID);
    // Takes the other record's mount context, effective workspace and context, and (from another
    // record) its versions; the override workspace is not copied.
    void copyIDsFrom(const dtpVORNPageItemDataHolder& other);
    // True when there was a version to clear.
    bool clearVersions();

    // Split modes: 0 none, 1 allowed, 2 allowed unless the caller forbids it. Other values become 0.
    int32_t getCanSplit() const { return canSplit; }
    void setCanSplit(int32_t mode);
    // A frame split implies splitting between objects.
    void setCanSplitFrame(int32_t mode);
    void setCanSplitObject(int32_t mode);
    bool isSplitTextFrame() const;
    int32_t getCanSplitFrame() const;
    int32_t getCanSplitObject() const;
    bool isKeepWithNext() const;
    void setKeepWithNext(bool value) { keepWithNext = value; }

    int32_t getAssetSizeOption() const { return assetSizeOption; }
    // With a value: options 5 and 9 take it as scale (5..500, else 100), every other option as
    // maximum size (5..500, else 0).
    void setAssetSizeOption(int32_t option, std::optional<double> value = std::nullopt);
    double getAssetSizeValue() const;

    void setCellRefs(const std::vector<CellRef>& refs) { cellRefs = refs; }

    std::set<std::u16string> versions;
    dtpVORNObjectRef object;
    dtpAttribID attribute;
    dtpVORNObjectRef referenceObject;
    std::u16string referenceValue;
    dtpVORNObjectRef parentObject;
    bool deleteNoContent = false;
    bool fitHeightToContent = false;
    bool tileAcross = false;
    double maxDistance = 0.0;
    double gap = 0.0;
    int32_t sid = 0;
    int32_t groupAlign = 0;
    // 1 furniture, 2 galley text, 3 key letter, 4 asset, 5 module, 6 text, 7 object,
    // 8/10 continuation note before a split, 9/11 after it, 12 price, 13 show-detail button,
    // 14 hide-detail button, 15 detail view, 16 URL button.
    int32_t frameType = 0;
    int32_t frameTypeNumber = 0;
    int32_t sr = 0;
    std::u16string nid;
    std::u16string frameID;
    int32_t assetAlignment = 0;
    bool alignMountBottom = false;
    bool rightToLeft = false;
    dtpContextID context;
    dtpContextID mountContext;
    dtpWorkspaceID workspace;
    dtpWorkspaceID overrideWorkspace;
    std::vector<CellRef> cellRefs;
    std::u16string mountVersion;

private:
    bool inlineFlag = false;
    bool keepWithNext = false;
    int32_t canSplit = 0;
    int32_t canSplitFrame = 0;
    int32_t canSplitObject = 0;
    int32_t assetSizeOption = 4;
    double assetScale = 100.0;
    double assetMaxSize = 0.0;
};
