// The update model's object-list tree: template sections, repeat areas and attribute groups with
// the keys the server added or dropped, each with its own check mark.
#include "dtpDBUpdateModel.h"

#include "dtpUserMessageHandler.h"

namespace {

using OLNode = dtpDBUpdateModel::ObjectListNode;
using OLKeyMap = std::map<std::u16string, std::u16string>;

std::u16string olKeyText(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// Entries of these kinds carry a check mark of their own and are what the counts count. A kOLOther
// node is in neither this list nor the group list, so it gets no check box and its mark can't be
// changed through a path.
bool isObjectListItem(int32_t kind) {
    return kind == dtpDBUpdateModel::kOLSection || kind == dtpDBUpdateModel::kOLRepeatArea ||
           kind == dtpDBUpdateModel::kOLAttributeGroup;
}

// Groups store no mark: their state is worked out from their children whenever it is asked for.
bool isObjectListGroup(int32_t kind) {
    return kind == dtpDBUpdateModel::kOLSectionGroup || kind == dtpDBUpdateModel::kOLRepeatGroup ||
           kind == dtpDBUpdateModel::kOLAttributeGroups;
}

// The placed and the server keys of an item: object IDs of template sections and repeat areas,
// attribute IDs of attribute groups.
void objectKeys(const dtpFrameUpdateData::UpdateItem& item, OLKeyMap& placed, OLKeyMap& server) {
    if (item.kind == dtpFrameUpdateData::kAttributeGroup) {
        // Indexing the map is enough to add the key with an empty value; an ID listed twice ends
        // up as one key.
        for (const dtpAttribID& attribute : item.placedGroupAttributes) placed[attribute.id];
        for (const dtpAttribID& attribute : item.databaseGroupAttributes) server[attribute.id];
        return;
    }
    for (const dtpVORNObjectRef& object : item.placedObjects) placed[object.objectID];
    for (const dtpVORNObjectRef& object : item.databaseObjects) server[object.objectID];
}

// Set difference by key, which depends on direction: {A, B} against {B, C} gives {A}, and the
// other way round {C}.
OLKeyMap keysMissingFrom(const OLKeyMap& keys, const OLKeyMap& other) {
    OLKeyMap missing;
    for (const auto& entry : keys)
        if (!other.count(entry.first)) missing.insert(entry);
    return missing;
}

void addKeyChild(OLNode& item, int32_t kind, OLKeyMap keys) {
    // Without keys no child is added, so an item whose placed and server keys agree has no rows
    // below it.
    if (keys.empty()) return;
    OLNode child;
    child.kind = kind;
    child.keySet = std::move(keys);
    item.children.push_back(std::move(child));
}

// Adds to the counters it is given, so the caller must start them at zero. The walk stops at an
// item, since the key rows below it are not items themselves.
void countItems(const OLNode& node, int32_t& items, int32_t& checked) {
    if (isObjectListItem(node.kind)) {
        ++items;
        if (node.checked) ++checked;
        return;
    }
    if (node.kind != dtpDBUpdateModel::kOLRoot && !isObjectListGroup(node.kind)) return;
    for (const OLNode& child : node.children) countItems(child, items, checked);
}

// Reaches direct children only, which is enough because items sit right below their group.
void setGroupChecked(OLNode& group, bool checked) {
    for (OLNode& child : group.children)
        if (isObjectListItem(child.kind)) child.checked = checked;
}

void collectChecked(const OLNode& node, dtpFrameUpdateDataMap& records) {
    // Only nodes made from an entry can have the mark set. Groups and key rows keep the default
    // false, so their empty page item and frame key don't get into the records.
    if (node.checked) records[node.pageItem].addUpdateItem(node.frameKey, node.item);
    for (const OLNode& child : node.children) collectChecked(child, records);
}

std::u16string objectPart(const dtpFrameUpdateData::FrameKey& key) {
    return olKeyText("0xa7b00kinVORNUIDBUContextKey") + key.context.id + olKeyText("0xa7b00kinVORNUIDBUWorkspaceKey") +
           key.workspace.id + olKeyText("0xa7b00kinVORNUIDBUObjecttKey") + key.object.objectID +
           olKeyText("0xa7b00kinVORNUIDBUObjectTypeKey") + key.object.objectTypeID;
}

std::u16string sourceLabel(const dtpAttribID::SourceRefID& source) {
    if (source.id.empty()) return olKeyText("0xa7b00kVORNOLDBUSourceObjectKey");
    if (source.compareTo(dtpAttribID::pseudoChildrenID(u"").sourceRef) == 0)
        return olKeyText("0xa7b00kVORNOLDBUSourceKeyChildrenKey");
    return source.id;
}

// The map's order makes the text independent of the order in which the IDs were listed: B, A and B
// again give "A,B".
std::u16string joinedKeys(const OLKeyMap& keys) {
    std::u16string text;
    for (const auto& entry : keys) {
        if (!text.empty()) text += u",";
        text += entry.first;
    }
    return text;
}

// One shared node stands for every path that leads nowhere. Its address is what tells it from a
// real node, so it must be returned by reference and not copied.
const OLNode& noObjectListNode() {
    static const OLNode none;
    return none;
}

}  // namespace

void dtpDBUpdateModel::clearObjectList() { objectListRoot.children.clear(); }

// Files the entry under the group of its kind, creating the group on first use, so groups appear
// in the order their kinds are first added. The entry is copied, and later changes to its mark
// don't reach this tree. Adding may move nodes in memory, which ends the validity of references
// from objectListNodeAtPath.
void dtpDBUpdateModel::addObjectListItem(const Entry& entry) {
    const int32_t itemKind = entry.item.kind;
    const int32_t groupKind = itemKind == dtpFrameUpdateData::kTemplateSection ? kOLSectionGroup
                              : itemKind == dtpFrameUpdateData::kRepeatArea    ? kOLRepeatGroup
                                                                               : kOLAttributeGroups;
    OLNode* group = nullptr;
    for (OLNode& child : objectListRoot.children)
        if (child.kind == groupKind) {
            group = &child;
            break;
        }
    if (!group) {
        objectListRoot.children.emplace_back();
        // Taken only after the insertion, because growing the vector can move the groups already
        // there.
        group = &objectListRoot.children.back();
        group->kind = groupKind;
    }
    OLNode item;
    item.kind = itemKind == dtpFrameUpdateData::kTemplateSection ? kOLSection
                : itemKind == dtpFrameUpdateData::kRepeatArea    ? kOLRepeatArea
                : itemKind == dtpFrameUpdateData::kAttributeGroup ? kOLAttributeGroup
                                                                  : kOLOther;
    item.checked = entry.checked;
    item.pageItem = entry.pageItem;
    item.frameKey = entry.frameKey;
    item.item = entry.item;
    OLKeyMap placed, server;
    objectKeys(entry.item, placed, server);
    // With placed keys {A, B} and server keys {B, C}, the additions row holds C and the deletions
    // row below holds A.
    addKeyChild(item, kOLAdditions, keysMissingFrom(server, placed));
    addKeyChild(item, kOLDeletions, keysMissingFrom(placed, server));
    group->children.push_back(std::move(item));
}

void dtpDBUpdateModel::objectListCheckAll() {
    for (OLNode& group : objectListRoot.children) setGroupChecked(group, true);
}

void dtpDBUpdateModel::objectListUncheckAll() {
    for (OLNode& group : objectListRoot.children) setGroupChecked(group, false);
}

int32_t dtpDBUpdateModel::objectListCountItems() const {
    int32_t items = 0, checked = 0;
    countItems(objectListRoot, items, checked);
    return items;
}

int32_t dtpDBUpdateModel::objectListCountChecked() const {
    int32_t items = 0, checked = 0;
    countItems(objectListRoot, items, checked);
    return checked;
}

// Each path element is an index among the children of the node reached so far. An empty path gives
// the root; the first index out of range ends the walk with the shared empty node, which has kind
// kOLRoot and no children.
const dtpDBUpdateModel::ObjectListNode& dtpDBUpdateModel::objectListNodeAtPath(const dtpIntPath& path) const {
    const OLNode* node = &objectListRoot;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] < 0 || path[i] >= static_cast<int32_t>(node->children.size())) return noObjectListNode();
        node = &node->children[path[i]];
    }
    return *node;
}

dtpDBUpdateModel::ObjectListNode* dtpDBUpdateModel::objectListMutableNodeAtPath(const dtpIntPath& path) {
    const OLNode& node = objectListNodeAtPath(path);
    // Casting const away is sound here: the node belongs to this model, which is not const in this
    // method. The shared empty node is turned into null so that it can't be written to.
    return &node == &noObjectListNode() ? nullptr : const_cast<OLNode*>(&node);
}

int32_t dtpDBUpdateModel::objectListGetNumChildren(const dtpIntPath& path) const {
    return static_cast<int32_t>(objectListNodeAtPath(path).children.size());
}

bool dtpDBUpdateModel::objectListHasCheckBox(const dtpIntPath& path) const {
    const int32_t kind = objectListNodeAtPath(path).kind;
    return isObjectListItem(kind) || isObjectListGroup(kind);
}

int32_t dtpDBUpdateModel::objectListGetCheckState(const dtpIntPath& path) const {
    const OLNode& node = objectListNodeAtPath(path);
    if (isObjectListItem(node.kind)) return node.checked ? 1 : 0;
    if (!isObjectListGroup(node.kind) || node.children.empty()) return 0;
    // Comparing with the first child is enough to find a mixed group: marks true, true, false give
    // 2 at the third child, while equal marks give that common value.
    const bool first = node.children.front().checked;
    for (const OLNode& child : node.children)
        if (child.checked != first) return 2;
    return first ? 1 : 0;
}

void dtpDBUpdateModel::objectListSetCheckState(const dtpIntPath& path, bool checked) {
    OLNode* node = objectListMutableNodeAtPath(path);
    // A path that leads nowhere is ignored, as is a tick on a key row, which matches neither
    // branch below.
    if (!node || path.isRoot()) return;
    if (isObjectListItem(node->kind))
        node->checked = checked;
    else if (isObjectListGroup(node->kind))
        setGroupChecked(*node, checked);
}

std::u16string dtpDBUpdateModel::objectListGetLabel(const ObjectListNode& node) const {
    switch (node.kind) {
    case kOLSectionGroup: return olKeyText("0xa7b00kinVORNUIOLDBUSectionTemplatesKey");
    case kOLSection:
        return olKeyText("0xa7b00kinVORNUIOLDBUSectionTemplateKey") + objectPart(node.frameKey) +
               olKeyText("0xa7b00kVORNOLDBUSourceKey") + sourceLabel(node.frameKey.sourceRef);
    case kOLAdditions: return olKeyText("0xa7b00kinVORNUIOLDBUAdditionsKey") + joinedKeys(node.keySet);
    case kOLDeletions: return olKeyText("0xa7b00kinVORNUIOLDBUDeletionsKey") + joinedKeys(node.keySet);
    case kOLRepeatGroup: return olKeyText("0xa7b00kinVORNUIOLDBURepeatAreasKey");
    case kOLRepeatArea: return olKeyText("0xa7b00kinVORNUIOLDBURepeatAreaKey") + objectPart(node.frameKey);
    case kOLAttributeGroups: return olKeyText("0xa7b00kinVORNUIOLDBUAttributeGroupsKey");
    case kOLAttributeGroup: return olKeyText("0xa7b00kinVORNUIOLDBUAttributeGroupKey") + objectPart(node.frameKey);
    default: return {};
    }
}

// Adds to what the map already holds and clears nothing, so the result can be combined with
// records gathered elsewhere.
void dtpDBUpdateModel::objectListCollectChecked(dtpFrameUpdateDataMap& records) const {
    collectChecked(objectListRoot, records);
}
