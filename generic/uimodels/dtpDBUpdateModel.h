#pragma once
// The update model behind the update / write-back dialog: one entry per placed difference with the
// server, a display tree over the entries (by frame or by object, with a filter that hides tables
// needing no update), a second tree of template sections, repeat areas and attribute groups (the
// object-list tree), the checked data to send back, and the results of the last write back.
//
// Check marks live on the entries; every node keeps the entries it stands for and how many of them
// are checked, so that reading a row's state and ticking a node cost time in proportion to the
// entries concerned, never to all entries.
//
// @code
//   dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
//   model.loadUpdateData(differences);            // every entry unchecked
//   model.setCheckState(dtpIntPath{0}, true);     // the first row and everything below it
//   dtpFrameUpdateDataMap checked = model.collectCheckedUpdateData(false);
// @endcode

#include "dtpFrameUpdateData.h"
#include "dtpIntPath.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class dtpObjectWriteDetail;

class dtpDBUpdateModel {
public:
    class Entry {
    public:
        bool checked = false;
        dtpPageItemIDData pageItem;
        dtpFrameUpdateData::FrameKey frameKey;
        dtpFrameUpdateData::UpdateItem item;
    };

    enum NodeKind : int32_t { kRoot = 0, kFrame = 1, kObject = 2, kItem = 3, kValue = 4, kGroup = 5 };
    enum ValueKind : int32_t { kServerValue = 1, kPlacedValue = 2 };
    enum GroupKind : int32_t { kNoGroup = 0, kAssets = 1, kAttributes = 2, kTables = 3, kConditionalRefs = 4 };
    enum Grouping : int32_t { kByFrame = 0, kByObject = 1 };

    class Node {
    public:
        int32_t kind = kRoot;
        // The nodes and entry lists of a tree are kept side by side in the model, a node's
        // children next to each other: a tree has several nodes per entry, and one allocation per
        // node cost more than the rest of building it.
        std::span<Node> children;
        // The entry whose page item (a frame's key), frame key (an object's) or item (an item's,
        // and a value's with the value kind) the node shows; -1 for none. Nodes hold no copy of
        // their keys: a tree has several nodes per entry.
        int32_t keyEntry = -1;
        int32_t valueKind = 0;
        int32_t groupKind = kNoGroup;
        bool grouped = false;

        // The entries (indexes into the entry list, in order) that the node stands for, how many
        // of them are checked, whether the filter keeps it, and the indexes of its children the
        // filter keeps.
        std::span<const int32_t> entries;
        int32_t checkedCount = 0;
        bool visible = true;
        std::span<const int32_t> visibleChildren;
    };

    enum ObjectListKind : int32_t {
        kOLRoot = 0,
        kOLSectionGroup = 1,
        kOLSection = 2,
        kOLAdditions = 3,
        kOLDeletions = 4,
        kOLRepeatGroup = 5,
        kOLRepeatArea = 6,
        kOLAttributeGroups = 7,
        kOLAttributeGroup = 8,
        kOLOther = 9
    };

    class ObjectListNode {
    public:
        int32_t kind = kOLRoot;
        std::vector<ObjectListNode> children;
        std::map<std::u16string, std::u16string> keySet;  // ordered by code units; values empty
        bool checked = false;
        dtpPageItemIDData pageItem;
        dtpFrameUpdateData::FrameKey frameKey;
        dtpFrameUpdateData::UpdateItem item;
    };

    // What a path of the update tree stands for: an entry matches when every present part matches.
    class Selector {
    public:
        std::optional<dtpPageItemIDData> pageItem;
        std::optional<dtpFrameUpdateData::FrameKey> frameKey;
        std::optional<int32_t> groupKind;
        std::optional<dtpFrameUpdateData::UpdateItem> item;

        bool matches(const Entry& entry) const;
    };

    // Write results: their codes and the groups the results dialog shows.
    enum WriteResultCode : int32_t {
        kWritten = 0,
        kValueError = 1,
        kAttributeError = 2,
        kValidationError = 3,
        kPermissionError = 4,
        kSystemError = 99
    };
    static constexpr int32_t kWriteResultGroupCount = 6;

    // The process-wide instance the dialogs share.
    static dtpDBUpdateModel& getInstance();

    dtpDBUpdateModel() = default;
    // The tree refers into the model's own stores.
    dtpDBUpdateModel(const dtpDBUpdateModel&) = delete;
    dtpDBUpdateModel& operator=(const dtpDBUpdateModel&) = delete;

    // ---- entries and the update tree
    void loadUpdateData(const dtpFrameUpdateDataMap& records);
    void rebuildTree();
    void setGrouping(int32_t mode);
    int32_t getGrouping() const { return grouping; }
    // True when the value changed.
    bool setFilter(bool on);
    bool getFilter() const { return filter; }
    void checkAll();
    void uncheckAll();
    int32_t countEntries() const { return static_cast<int32_t>(entries.size()); }
    int32_t countCheckedEntries() const { return checkedEntries; }
    const std::vector<Entry>& getEntries() const { return entries; }

    // Paths count only the children the filter keeps while it is on. A path outside the counts
    // gives an empty node of kind 0 that stands for no entry.
    int32_t getNumChildren(const dtpIntPath& path) const;
    const Node& nodeAtPath(const dtpIntPath& path) const;
    const Node& getRoot() const { return root; }
    bool hasCheckBox(const dtpIntPath& path) const;
    Selector getSelector(const dtpIntPath& path) const;
    // 0 unchecked, 1 checked, 2 mixed (also when no entry matches).
    int32_t getCheckState(const dtpIntPath& path) const;
    void setCheckState(const dtpIntPath& path, bool checked);
    std::u16string getLabel(const Node& node) const;
    std::u16string getIconName(const Node& node) const;

    // The checked entries and object-list items by page item; the structure flag of entries is
    // cleared unless keepStructureFlag.
    dtpFrameUpdateDataMap collectCheckedUpdateData(bool keepStructureFlag) const;
    static std::vector<std::u16string> splitValues(const std::u16string& text, const std::u16string& separator);
    // The group kind of an update item kind (0 for kinds without a group).
    static int32_t groupKindOf(int32_t itemKind);

    // ---- the object-list tree (paths without any filter)
    void clearObjectList();
    void addObjectListItem(const Entry& entry);
    void objectListCheckAll();
    void objectListUncheckAll();
    int32_t objectListCountItems() const;
    int32_t objectListCountChecked() const;
    int32_t objectListGetNumChildren(const dtpIntPath& path) const;
    const ObjectListNode& objectListNodeAtPath(const dtpIntPath& path) const;
    bool objectListHasCheckBox(const dtpIntPath& path) const;
    int32_t objectListGetCheckState(const dtpIntPath& path) const;
    void objectListSetCheckState(const dtpIntPath& path, bool checked);
    std::u16string objectListGetLabel(const ObjectListNode& node) const;
    std::u16string objectListGetIconName(const ObjectListNode&) const { return {}; }
    void objectListCollectChecked(dtpFrameUpdateDataMap& records) const;

    // ---- write back and its results
    // Loads what a write back offers: the differences as loadUpdateData does, but an attribute
    // value is compared with the server's as the server stores it, in its markup: one that differs
    // only by the host's tagged-text tags ("<ParaStyle:Body>"), which a placed text does not carry
    // back, is no edit and is left out; an edited one is offered in the server's markup, its own
    // text in place of the part that changed.
    void loadWriteBackData(const dtpFrameUpdateDataMap& records);
    // Writes the checked attribute items object by object (one write per object; an empty
    // workspace keeps each object's own) and records one result per attribute.
    void writeBackObjects(const dtpWorkspaceID& workspace, bool canWriteInherited);
    int32_t getWriteResultCount(int32_t group) const;
    // Null when the group has no n-th result.
    const std::u16string* getWriteResult(int32_t group, int32_t n) const;
    std::u16string getWriteResultGroupLabel(int32_t group) const;
    static int32_t writeResultGroupCode(int32_t group);

private:
    void computeVisibility(Node& node, bool underItem);
    void numberKeys();
    const Entry& keyOf(const Node& node) const;
    void setEntryChecked(int32_t entry, bool checked);
    std::u16string frameLabel(const Node& node) const;
    std::u16string itemLabel(const Node& node) const;
    std::u16string attributeNames(const std::set<dtpAttribID>& attributes) const;
    ObjectListNode* objectListMutableNodeAtPath(const dtpIntPath& path);
    void recordWriteResult(int32_t code, std::u16string label);

    std::vector<Entry> entries;
    int32_t checkedEntries = 0;
    // Per entry the numbers of its keys, from 0 in the order first met: entries with equal page
    // items share the frame number, with equal frame keys the object number, and so on. The trees
    // are built from these numbers.
    struct KeyNumbers {
        int32_t frame;
        int32_t object;
        int32_t item;
        int32_t placedValue;
        int32_t serverValue;
        int32_t itemKind;  // the entry's, kept here for building the trees
    };
    std::vector<KeyNumbers> keyNumbers;
    // By frame number, the entries of the page item.
    std::vector<std::vector<int32_t>> entriesOfFrame;
    // Per entry, the nodes it runs through (at most six): those of entry e are
    // nodesOfEntry[routeStart[e]] up to nodesOfEntry[routeStart[e + 1]].
    std::vector<Node*> nodesOfEntry;
    std::vector<int32_t> routeStart;
    Node root;
    // Every node of the tree but the root, each node's children side by side; the nodes' entry
    // lists one after another; and per node, in the places of its children, the indexes of those
    // the filter keeps.
    std::vector<Node> treeNodes;
    std::vector<int32_t> nodeEntries;
    std::vector<int32_t> visibleIndexes;
    int32_t grouping = kByFrame;
    bool filter = false;
    ObjectListNode objectListRoot;
    // By code, each code's results in the order recorded.
    std::map<int32_t, std::vector<std::u16string>> writeResults;
};
