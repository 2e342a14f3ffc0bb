#pragma once
// What one placed page item shows of the server (attribute texts, assets, tables, template
// sections, repeat areas, conditional references, attribute groups), grouped by the server
// object it comes from, and pruned by comparing with the server to what differs. The update
// and write-back dialogs of the user-interface plug-in read these records with their own build
// of this header: the member order is a contract.

#include "dtpAttribID.h"
#include "dtpBaseClass.h"
#include "dtpContextID.h"
#include "dtpPageItemIDData.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class dtpFrameUpdateData : public dtpBaseClass {
public:
    enum Kind : int32_t {
        kAttribute = 1,
        kAsset = 2,
        kTable = 3,
        kTemplateSection = 5,
        kRepeatArea = 6,
        kConditionalRef = 7,
        kAttributeGroup = 8
    };

    // One thing a frame shows, with what is needed to compare it with the server.
    class UpdateItem {
    public:
        dtpAttribID attribute;
        int32_t kind = 0;
        int32_t start = 0;  // -1 for a template section of a whole frame or group
        int32_t end = 0;
        std::u16string dataValue;  // as placed; in write-back mode the document's current text
        std::u16string textSeparator;
        std::u16string dbValue;
        std::u16string failText;
        bool tableStructureMatch = false;
        std::map<dtpVORNObjectRef, std::u16string> placedAssets;  // asset object to placed version
        std::set<dtpVORNObjectRef> placedObjects;
        std::set<dtpVORNObjectRef> databaseObjects;
        std::set<dtpAttribID> changedAttributes;
        std::set<dtpAttribID> placedGroupAttributes;
        std::set<dtpAttribID> databaseGroupAttributes;

        // All but the failure text and the object and group sets.
        bool operator==(const UpdateItem& other) const;
    };

    // The server object under which items are grouped.
    class FrameKey {
    public:
        dtpContextID context;
        dtpWorkspaceID workspace;
        dtpVORNObjectRef object;
        std::u16string version;
        dtpAttribID::SourceRefID sourceRef;  // template sections and repeat areas only

        bool operator<(const FrameKey& other) const;
        bool operator==(const FrameKey& other) const { return !(*this < other) && !(other < *this); }
    };

    using ItemList = std::vector<UpdateItem>;
    using Frames = std::map<FrameKey, ItemList>;

    Frames frames;
    dtpContextID context;
    std::u16string version;

    dtpFrameUpdateData() = default;
    dtpFrameUpdateData(const dtpContextID& pageItemContext, const std::u16string& pageItemVersion)
        : context(pageItemContext), version(pageItemVersion) {}

    void addUpdateItem(const FrameKey& key, const UpdateItem& item);
    // Drops every item that shows no difference from the server (and, in write-back mode, the
    // composite attributes that cannot be written back), then the frames left empty.
    void compareWithDB(const dtpPageItemIDData& pageItem, bool writeBack, bool& compositeReported);
};

// The record's comparisons and additions are inline, so that readers of the records (the user
// interface's copy) need nothing of the server comparison.
inline bool dtpFrameUpdateData::UpdateItem::operator==(const UpdateItem& other) const {
    return attribute.compareTo(other.attribute) == 0 && dataValue == other.dataValue &&
           textSeparator == other.textSeparator && dbValue == other.dbValue && placedAssets == other.placedAssets &&
           start == other.start && end == other.end && kind == other.kind &&
           tableStructureMatch == other.tableStructureMatch && changedAttributes == other.changedAttributes;
}

inline bool dtpFrameUpdateData::FrameKey::operator<(const FrameKey& other) const {
    if (int order = context.compare(other.context); order != 0) return order < 0;
    if (int order = workspace.compare(other.workspace); order != 0) return order < 0;
    if (int order = dtpVORNObjectRef::compare(object, other.object); order != 0) return order < 0;
    if (int order = dtpDB_ID::compareText(version, other.version); order != 0) return order < 0;
    return sourceRef.compareTo(other.sourceRef) < 0;
}

inline void dtpFrameUpdateData::addUpdateItem(const FrameKey& key, const UpdateItem& item) { frames[key].push_back(item); }

// The collection of a document: one record per page item that added anything.
using dtpFrameUpdateDataMap = std::map<dtpPageItemIDData, dtpFrameUpdateData>;

// Compares every record with one composite alert at most and drops the records left empty.
void compareFrameUpdateDataWithDB(dtpFrameUpdateDataMap& records, bool writeBack);
// True for an attribute of a composite; the first time (per flag) the user is told that such
// changes cannot be written back.
bool isCompositeAttributeUpdateData(const dtpFrameUpdateData::UpdateItem& item, bool& compositeReported);
