// The update model's entries, its update tree in both groupings, the filter, check marks, row
// texts and icons, and the checked data sent back.
#include "dtpDBUpdateModel.h"

#include "dtpMultiValueText.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <utility>

namespace {

using UMNode = dtpDBUpdateModel::Node;
using UMItem = dtpFrameUpdateData::UpdateItem;

std::u16string umKeyText(const char* key) { return dtpUserMessageHandler::current().translate(key); }

std::u16string umAttributeName(const dtpAttribID& attribute) { return getUIDBFacade().getAttributeName(attribute); }

bool umGoesToObjectList(int32_t itemKind) {
    return itemKind == dtpFrameUpdateData::kTemplateSection || itemKind == dtpFrameUpdateData::kRepeatArea ||
           itemKind == dtpFrameUpdateData::kAttributeGroup;
}

// Builds the tree in flat form first: find-or-append asks an index of (parent, coarse key) for the
// few candidates and compares those exactly, so building costs time in proportion to the entries.
class UpdateTreeBuilder {
public:
    UpdateTreeBuilder() { flat.emplace_back(); }

    int32_t child(int32_t parent, UMNode key, int32_t entry) {
        std::vector<int32_t>& candidates = index[{parent, coarseKey(key)}];
        for (int32_t id : candidates)
            if (sameKey(flat[id].node, key)) return route(id, entry);
        const int32_t id = static_cast<int32_t>(flat.size());
        flat.push_back({std::move(key), {}});
        flat[parent].children.push_back(id);
        candidates.push_back(id);
        return route(id, entry);
    }

    UMNode materialize(int32_t id = 0) {
        UMNode node = std::move(flat[id].node);
        node.children.reserve(flat[id].children.size());
        for (int32_t child : flat[id].children) node.children.push_back(materialize(child));
        return node;
    }

private:
    struct FlatNode {
        UMNode node;
        std::vector<int32_t> children;
    };

    int32_t route(int32_t id, int32_t entry) {
        flat[id].node.entries.push_back(entry);
        return id;
    }

    static std::u16string coarseKey(const UMNode& key) {
        std::u16string text(1, static_cast<char16_t>(u'0' + key.kind));
        switch (key.kind) {
        case dtpDBUpdateModel::kFrame: return text + key.pageItem.getUIDString();
        case dtpDBUpdateModel::kObject: return text + key.frameKey.object.objectID + u'\n' + key.frameKey.version;
        case dtpDBUpdateModel::kItem: return text + key.item.attribute.id + u'\n' + key.item.dataValue;
        case dtpDBUpdateModel::kGroup: return text + static_cast<char16_t>(u'0' + key.groupKind);
        case dtpDBUpdateModel::kValue: return text + static_cast<char16_t>(u'0' + key.valueKind) + key.valueText;
        default: return text;
        }
    }

    static bool sameKey(const UMNode& a, const UMNode& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case dtpDBUpdateModel::kFrame: return a.pageItem == b.pageItem;
        case dtpDBUpdateModel::kObject: return a.frameKey == b.frameKey;
        case dtpDBUpdateModel::kItem: return a.item == b.item;
        case dtpDBUpdateModel::kGroup: return a.groupKind == b.groupKind;
        case dtpDBUpdateModel::kValue: return a.valueKind == b.valueKind && a.valueText == b.valueText;
        default: return true;
        }
    }

    std::vector<FlatNode> flat;
    std::map<std::pair<int32_t, std::u16string>, std::vector<int32_t>> index;
};

UMNode umKeyNode(int32_t kind) {
    UMNode node;
    node.kind = kind;
    return node;
}

void umAddValueNodes(UpdateTreeBuilder& builder, int32_t itemNode, const UMItem& item, int32_t entry) {
    if (item.kind != dtpFrameUpdateData::kAttribute) return;
    UMNode placed = umKeyNode(dtpDBUpdateModel::kValue);
    placed.valueKind = dtpDBUpdateModel::kPlacedValue;
    placed.valueText = item.dataValue;
    builder.child(itemNode, std::move(placed), entry);
    UMNode server = umKeyNode(dtpDBUpdateModel::kValue);
    server.valueKind = dtpDBUpdateModel::kServerValue;
    server.valueText = item.dbValue;
    builder.child(itemNode, std::move(server), entry);
}

// The node that stands for nothing: where a path leads outside the tree.
const UMNode& umNoNode() {
    static const UMNode none;
    return none;
}

}  // namespace

dtpDBUpdateModel& dtpDBUpdateModel::getInstance() {
    static dtpDBUpdateModel instance;
    return instance;
}

bool dtpDBUpdateModel::Selector::matches(const Entry& entry) const {
    return (!pageItem || *pageItem == entry.pageItem) && (!frameKey || *frameKey == entry.frameKey) &&
           (!groupKind || *groupKind == groupKindOf(entry.item.kind)) && (!item || *item == entry.item);
}

int32_t dtpDBUpdateModel::groupKindOf(int32_t itemKind) {
    switch (itemKind) {
    case dtpFrameUpdateData::kAsset: return kAssets;
    case dtpFrameUpdateData::kAttribute: return kAttributes;
    case dtpFrameUpdateData::kTable: return kTables;
    case dtpFrameUpdateData::kConditionalRef: return kConditionalRefs;
    default: return kNoGroup;
    }
}

void dtpDBUpdateModel::loadUpdateData(const dtpFrameUpdateDataMap& records) {
    entries.clear();
    entriesOfPageItem.clear();
    checkedEntries = 0;
    clearObjectList();
    for (const auto& [pageItem, record] : records)
        for (const auto& [frameKey, items] : record.frames)
            for (const UMItem& item : items) {
                Entry entry{false, pageItem, frameKey, item};
                if (umGoesToObjectList(item.kind)) {
                    addObjectListItem(entry);
                    continue;
                }
                entriesOfPageItem[pageItem].push_back(static_cast<int32_t>(entries.size()));
                entries.push_back(std::move(entry));
            }
    rebuildTree();
}

void dtpDBUpdateModel::rebuildTree() {
    UpdateTreeBuilder builder;
    for (int32_t i = 0; i < countEntries(); ++i) {
        const Entry& entry = entries[i];
        Node frame = umKeyNode(kFrame);
        frame.pageItem = entry.pageItem;
        Node object = umKeyNode(kObject);
        object.frameKey = entry.frameKey;
        Node item = umKeyNode(kItem);
        item.item = entry.item;
        if (grouping == kByObject) {
            const int32_t objectNode = builder.child(0, std::move(object), i);
            const int32_t itemNode = builder.child(objectNode, std::move(item), i);
            const int32_t frameNode = builder.child(itemNode, std::move(frame), i);
            umAddValueNodes(builder, frameNode, entry.item, i);
        } else {
            const int32_t frameNode = builder.child(0, std::move(frame), i);
            const int32_t objectNode = builder.child(frameNode, std::move(object), i);
            Node group = umKeyNode(kGroup);
            group.groupKind = groupKindOf(entry.item.kind);
            const int32_t groupNode = builder.child(objectNode, std::move(group), i);
            item.grouped = true;
            const int32_t itemNode = builder.child(groupNode, std::move(item), i);
            umAddValueNodes(builder, itemNode, entry.item, i);
        }
    }
    root = builder.materialize();
    root.entries.clear();  // the root stands for every entry; its counts are the model's own
    nodesOfEntry.assign(entries.size(), {});
    indexNodes(root);
    computeVisibility(root, false);
}

void dtpDBUpdateModel::indexNodes(Node& node) {
    node.checkedCount = 0;
    for (int32_t entry : node.entries) {
        nodesOfEntry[entry].push_back(&node);
        if (entries[entry].checked) ++node.checkedCount;
    }
    for (Node& child : node.children) indexNodes(child);
}

void dtpDBUpdateModel::computeVisibility(Node& node, bool underItem) {
    node.visibleChildren.clear();
    bool anyVisible = false;
    for (int32_t i = 0; i < static_cast<int32_t>(node.children.size()); ++i) {
        Node& child = node.children[i];
        computeVisibility(child, underItem || node.kind == kItem);
        if (!child.visible) continue;
        node.visibleChildren.push_back(i);
        anyVisible = true;
    }
    switch (node.kind) {
    case kItem:
        node.visible = !(filter && node.item.kind == dtpFrameUpdateData::kTable && node.item.tableStructureMatch &&
                         node.item.changedAttributes.empty());
        break;
    case kFrame:
    case kObject:
    case kGroup:
        // A frame under an item (grouping by object) is a placement of a shown item, also without
        // value rows; every other such node shows as long as something below it does.
        node.visible = !filter || anyVisible || (underItem && node.children.empty());
        break;
    default: node.visible = true;
    }
}

void dtpDBUpdateModel::setGrouping(int32_t mode) {
    grouping = mode;
    rebuildTree();
}

bool dtpDBUpdateModel::setFilter(bool on) {
    if (filter == on) return false;
    filter = on;
    computeVisibility(root, false);
    return true;
}

void dtpDBUpdateModel::checkAll() {
    for (int32_t i = 0; i < countEntries(); ++i) setEntryChecked(i, true);
}

void dtpDBUpdateModel::uncheckAll() {
    for (int32_t i = 0; i < countEntries(); ++i) setEntryChecked(i, false);
}

void dtpDBUpdateModel::setEntryChecked(int32_t entry, bool checked) {
    Entry& target = entries[entry];
    if (target.checked == checked) return;
    target.checked = checked;
    const int32_t delta = checked ? 1 : -1;
    checkedEntries += delta;
    for (Node* node : nodesOfEntry[entry]) node->checkedCount += delta;
}

const dtpDBUpdateModel::Node& dtpDBUpdateModel::nodeAtPath(const dtpIntPath& path) const {
    const Node* node = &root;
    for (size_t i = 0; i < path.size(); ++i) {
        const int32_t index = path[i];
        if (index < 0 || index >= static_cast<int32_t>(node->visibleChildren.size())) return umNoNode();
        node = &node->children[node->visibleChildren[index]];
    }
    return *node;
}

int32_t dtpDBUpdateModel::getNumChildren(const dtpIntPath& path) const {
    return static_cast<int32_t>(nodeAtPath(path).visibleChildren.size());
}

bool dtpDBUpdateModel::hasCheckBox(const dtpIntPath& path) const {
    const int32_t kind = nodeAtPath(path).kind;
    return kind == kFrame || kind == kObject || kind == kItem || kind == kGroup;
}

dtpDBUpdateModel::Selector dtpDBUpdateModel::getSelector(const dtpIntPath& path) const {
    Selector selector;
    const Node* node = &root;
    for (size_t i = 0; i < path.size(); ++i) {
        const int32_t index = path[i];
        if (index < 0 || index >= static_cast<int32_t>(node->visibleChildren.size())) break;
        node = &node->children[node->visibleChildren[index]];
        switch (node->kind) {
        case kFrame: selector.pageItem = node->pageItem; break;
        case kObject: selector.frameKey = node->frameKey; break;
        case kItem: selector.item = node->item; break;
        case kGroup: selector.groupKind = node->groupKind; break;
        default: break;
        }
    }
    return selector;
}

int32_t dtpDBUpdateModel::getCheckState(const dtpIntPath& path) const {
    const Node& node = nodeAtPath(path);
    const bool isRoot = &node == &root;
    const size_t total = isRoot ? entries.size() : node.entries.size();
    const int32_t checked = isRoot ? checkedEntries : node.checkedCount;
    if (total == 0) return 2;
    if (checked == 0) return 0;
    return static_cast<size_t>(checked) == total ? 1 : 2;
}

void dtpDBUpdateModel::setCheckState(const dtpIntPath& path, bool checked) {
    const Node& node = nodeAtPath(path);
    if (&node == &root) {
        checked ? checkAll() : uncheckAll();
        return;
    }
    for (int32_t entry : node.entries) setEntryChecked(entry, checked);
}

std::u16string dtpDBUpdateModel::attributeNames(const std::set<dtpAttribID>& attributes) const {
    std::u16string names;
    for (const dtpAttribID& attribute : attributes) {
        if (!names.empty()) names += u"; ";
        names += umAttributeName(attribute);
    }
    return names;
}

std::u16string dtpDBUpdateModel::frameLabel(const Node& node) const {
    std::u16string label = umKeyText("0xa7b00kinVORNUIDBUFrameKey");
    const auto found = entriesOfPageItem.find(node.pageItem);
    if (found == entriesOfPageItem.end()) return label;
    bool first = true;
    for (int32_t index : found->second) {
        const UMItem& item = entries[index].item;
        const std::u16string names = item.kind == dtpFrameUpdateData::kConditionalRef
                                         ? attributeNames(item.changedAttributes)
                                         : umAttributeName(item.attribute);
        if (!first) label += u"; ";
        label += names;
        first = false;
    }
    return label;
}

std::u16string dtpDBUpdateModel::itemLabel(const Node& node) const {
    const UMItem& item = node.item;
    const dtpAttribID& attribute = item.attribute;
    std::u16string label;
    if (!node.grouped) {
        switch (item.kind) {
        case dtpFrameUpdateData::kAttribute: label = umKeyText("0xa7b00kinVORNUIDBUAttribKey"); break;
        case dtpFrameUpdateData::kAsset: label = umKeyText("0xa7b00kinVORNUIDBUAssetKey"); break;
        case dtpFrameUpdateData::kTable: label = umKeyText("0xa7b00kinVORNUIDBUTableKey"); break;
        case dtpFrameUpdateData::kConditionalRef: label = umKeyText("0xa7b00kinVORNUIDBUCondRefGroupKey") + u":"; break;
        default: break;
        }
    }
    if (!attribute.sourceRef.id.empty()) label += attribute.sourceRef.id + u" - ";
    if (!attribute.attributeRef.id.empty()) label += attribute.attributeRef.id + u" - ";
    if (item.kind != dtpFrameUpdateData::kConditionalRef) {
        label += umAttributeName(attribute);
        if (dtpUIDBFacade::hostAppData().SIDAN) label += u" [" + attribute.id + u"]";
    } else if (node.grouped) {
        label += umKeyText("0xa7b00kinVORNUIDBUCondRefAttribsKey");
    }
    switch (item.kind) {
    case dtpFrameUpdateData::kAttribute:
        if (attribute.priceNumber >= 1) label += u" (" + dtpVORNStringUtils::toString(attribute.priceNumber, false) + u")";
        break;
    case dtpFrameUpdateData::kConditionalRef: label += attributeNames(item.changedAttributes); break;
    case dtpFrameUpdateData::kTable:
        label += u": ";
        label += item.tableStructureMatch
                     ? umKeyText("0xa7b00kinVORNDBUTableStructureMatchKey") + attributeNames(item.changedAttributes)
                     : umKeyText("0xa7b00kinVORNDBUTableStructureDiffKey");
        break;
    default: break;
    }
    return label;
}

std::u16string dtpDBUpdateModel::getLabel(const Node& node) const {
    switch (node.kind) {
    case kFrame: return frameLabel(node);
    case kObject: {
        const dtpFrameUpdateData::FrameKey& key = node.frameKey;
        return umKeyText("0xa7b00kinVORNUIDBUContextKey") + key.context.id + u" " +
               umKeyText("0xa7b00kinVORNUIDBUWorkspaceKey") + key.workspace.id + u" " +
               umKeyText("0xa7b00kinVORNUIDBUObjecttKey") + key.object.objectID + u" " +
               umKeyText("0xa7b00kinVORNUIDBUObjectTypeKey") + key.object.objectTypeID;
    }
    case kItem: return itemLabel(node);
    case kValue:
        return umKeyText(node.valueKind == kServerValue ? "0xa7b00kinVORNUIDBUDBKey" : "0xa7b00kinVORNUIDBUPlacedKey") +
               node.valueText;
    case kGroup:
        switch (node.groupKind) {
        case kAssets: return umKeyText("0xa7b00kinVORNUIDBUAssetGroupKey");
        case kAttributes: return umKeyText("0xa7b00kinVORNUIDBUAttribGroupKey");
        case kTables: return umKeyText("0xa7b00kinVORNUIDBUTableGroupKey");
        case kConditionalRefs: return umKeyText("0xa7b00kinVORNUIDBUCondRefGroupKey");
        default: return {};
        }
    default: return {};
    }
}

std::u16string dtpDBUpdateModel::getIconName(const Node& node) const {
    switch (node.kind) {
    case kFrame:
    case kGroup: return u"AttributeGroup.gif";
    case kObject: return dtpUIDBInterface::getPrefetchedObjectUserType(node.frameKey.object);
    case kItem:
        switch (node.item.kind) {
        case dtpFrameUpdateData::kAttribute: return u"Attribute.gif";
        case dtpFrameUpdateData::kAsset: return u"Asset.gif";
        case dtpFrameUpdateData::kTable: return u"TableTypes.gif";
        default: return {};
        }
    default: return {};
    }
}

dtpFrameUpdateDataMap dtpDBUpdateModel::collectCheckedUpdateData(bool keepStructureFlag) const {
    dtpFrameUpdateDataMap records;
    for (const Entry& entry : entries) {
        if (!entry.checked) continue;
        UMItem item = entry.item;
        if (!keepStructureFlag) item.tableStructureMatch = false;
        records[entry.pageItem].addUpdateItem(entry.frameKey, item);
    }
    objectListCollectChecked(records);
    return records;
}

std::vector<std::u16string> dtpDBUpdateModel::splitValues(const std::u16string& text, const std::u16string& separator) {
    return dtpSplitMultiValue(text, separator);
}
