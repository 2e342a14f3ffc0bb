// The update model's entries, its update tree in both groupings, the filter, check marks, row
// texts and icons, and the checked data sent back.
#include "dtpDBUpdateModel.h"

#include "dtpMultiValueText.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

using UMNode = dtpDBUpdateModel::Node;
using UMItem = dtpFrameUpdateData::UpdateItem;

std::u16string umKeyText(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// The object label's later parts follow a space, unless their text brings its own: the same texts
// also join with nothing in between in the write results and the object list.
std::u16string umSpacedKeyText(const char* key) {
    std::u16string text = umKeyText(key);
    return text.starts_with(u' ') ? text : u" " + text;
}

std::u16string umAttributeName(const dtpAttribID& attribute) { return getUIDBFacade().getAttributeName(attribute); }

// These kinds get no row in the update tree: loadUpdateData hands their items to the object list
// instead of storing them as entries, so they take no part in key numbering, node counts or the
// filter.
bool umGoesToObjectList(int32_t itemKind) {
    return itemKind == dtpFrameUpdateData::kTemplateSection || itemKind == dtpFrameUpdateData::kRepeatArea ||
           itemKind == dtpFrameUpdateData::kAttributeGroup;
}

// The text a value row shows: the item's placed or server value.
const std::u16string& umValueText(const UMItem& item, int32_t valueKind) {
    return valueKind == dtpDBUpdateModel::kServerValue ? item.dbValue : item.dataValue;
}

// Folds one more hash into a running one. The order of the two arguments matters, so swapping an
// object ID with a version generally gives another result.
size_t umMix(size_t hash, size_t more) { return hash ^ (more + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2)); }

// The key of a frame (its page item), object (its frame key), item or value (of the value kind)
// in an entry: hashed by its leading fields, equal when those are equal and the key is the same.
struct UMKeyKind {
    int32_t kind;
    int32_t valueKind;

    // Only the cheap leading fields are hashed. That is enough because same() demands equality of
    // those same fields, so equal keys give equal hashes; keys that differ elsewhere merely
    // collide and are told apart by same(). Hashing a field that same() does not compare would
    // break the numbering.
    size_t hash(const dtpDBUpdateModel::Entry& entry) const {
        const std::hash<std::u16string> text;
        switch (kind) {
        // The added 1 keeps a page item with UID 0 apart from the hash 0 of no page item.
        case dtpDBUpdateModel::kFrame: return entry.pageItem.isNone() ? 0 : size_t(entry.pageItem.getUID()) + 1;
        case dtpDBUpdateModel::kObject: return umMix(text(entry.frameKey.object.objectID), text(entry.frameKey.version));
        case dtpDBUpdateModel::kItem: return umMix(text(entry.item.attribute.id), text(entry.item.dataValue));
        case dtpDBUpdateModel::kValue: return text(umValueText(entry.item, valueKind));
        default: return 0;
        }
    }

    bool same(const dtpDBUpdateModel::Entry& x, const dtpDBUpdateModel::Entry& y) const {
        switch (kind) {
        case dtpDBUpdateModel::kFrame: return x.pageItem == y.pageItem;
        case dtpDBUpdateModel::kObject:
            // The two hashed fields are compared first, so that most mismatches end before the
            // comparison of the whole frame key. The full comparison still decides, since keys may
            // agree in ID and version and differ in context or workspace.
            return x.frameKey.object.objectID == y.frameKey.object.objectID && x.frameKey.version == y.frameKey.version &&
                   x.frameKey == y.frameKey;
        case dtpDBUpdateModel::kItem:
            return x.item.attribute.id == y.item.attribute.id && x.item.dataValue == y.item.dataValue && x.item == y.item;
        case dtpDBUpdateModel::kValue: return umValueText(x.item, valueKind) == umValueText(y.item, valueKind);
        default: return true;
        }
    }
};

// Numbers the distinct keys of one kind among the entries, from 0 in the order first met.
class UMKeyNumbering {
public:
    // The map stores entry indexes, not keys; its hash and equality look the keys up through a
    // reference to the entries. The vector must therefore outlive the numbering and stay unchanged
    // while it is in use.
    UMKeyNumbering(const std::vector<dtpDBUpdateModel::Entry>& entries, UMKeyKind kind)
        : numbers(0, Hash{entries, kind}, Same{entries, kind}) {}

    int32_t numberOf(int32_t entry) {
        // The map's size is read before the insertion and so is the next free number; a known key
        // keeps its old one and the offered number is dropped. Entries with the keys A, B, A get
        // 0, 1, 0, without gaps.
        return numbers.try_emplace(entry, static_cast<int32_t>(numbers.size())).first->second;
    }

private:
    struct Hash {
        const std::vector<dtpDBUpdateModel::Entry>& entries;
        UMKeyKind kind;
        size_t operator()(int32_t entry) const { return kind.hash(entries[entry]); }
    };
    struct Same {
        const std::vector<dtpDBUpdateModel::Entry>& entries;
        UMKeyKind kind;
        bool operator()(int32_t a, int32_t b) const { return kind.same(entries[a], entries[b]); }
    };
    // By the first entry with the key.
    std::unordered_map<int32_t, int32_t, Hash, Same> numbers;
};

// Builds the tree in flat form first, entry by entry. A node is known by its parent, its kind (and
// group or value kind) and the number of its key, so that find-or-append compares numbers: among
// the few children of most nodes one by one, among the many of the others in an open hash table.
// Building costs time in proportion to the entries, with no allocation per node; the entry that
// first reached a node stands for its key.
class UpdateTreeBuilder {
public:
    // Flat node 0 is the root. Its key entry is -1 because no entry stands for it, and no route
    // contains it, so its own entry count stays 0.
    explicit UpdateTreeBuilder(bool grouped) : grouped(grouped) { flat.push_back({dtpDBUpdateModel::kRoot, 0, 0, -1}); }

    // The entries come in order, each starting its route here.
    void startEntry() { routeStarts.push_back(static_cast<int32_t>(route.size())); }

    // The child of the parent with that key, added behind its siblings when there is none yet;
    // the entry is routed through it.
    int32_t child(int32_t parent, int32_t kind, int32_t subKind, int32_t keyNumber) {
        // startEntry must have run for the current entry, since the depth is counted from the
        // start of its route. A caller passes 0 as parent for the root, or the id that an earlier
        // call returned.
        const Key key{parent, kind, subKind, keyNumber};
        // Entries in a row mostly share their first nodes: the previous entry's node at the same
        // depth is tried before the table.
        const size_t depth = route.size() - static_cast<size_t>(routeStarts.back());
        Recent* recent = depth < kRecentDepths ? &recents[depth] : nullptr;
        // The whole key is compared, parent included, so a hit at one depth cannot return a node
        // from another branch. With entries sorted by frame, the frame and object lookups mostly
        // end here.
        int32_t id = recent && recent->node >= 0 && recent->key == key ? recent->node : -1;
        if (id < 0) {
            id = find(key);
            if (recent) *recent = {key, id};
        }
        // A route meets a node at most once, so this counts entries. The sum over all nodes equals
        // the length of the route list, which materialize relies on when it shares out one array
        // among them.
        ++flat[id].entryCount;
        route.push_back(id);
        return id;
    }

    // The tree of the flat nodes: root (a fresh node) and the other nodes in breadth-first order,
    // so that each node's children lie side by side; each node's entries in order, and the
    // entries' routes (those of entry e are nodesOfEntry[routeStart[e]] up to
    // nodesOfEntry[routeStart[e + 1]]).
    void materialize(UMNode& root, std::vector<UMNode>& nodes, std::vector<int32_t>& nodeEntries,
                     std::vector<UMNode*>& nodesOfEntry, std::vector<int32_t>& routeStart) {
        // The order starts with the root and grows while it is walked, which makes it the queue of
        // the breadth-first search.
        std::vector<int32_t> order{0}, position(flat.size(), -1), entryStart(flat.size(), 0);
        order.reserve(flat.size());
        for (size_t k = 0; k < order.size(); ++k)
            for (int32_t child = flat[order[k]].firstChild; child >= 0; child = flat[child].nextSibling) {
                // The root takes the first place in the order but is stored apart, hence the minus
                // 1: the first child found has order size 1 and gets position 0 in the store.
                position[child] = static_cast<int32_t>(order.size()) - 1;
                order.push_back(child);
            }
        // The store gets its final size before any span or pointer into it is made. Resizing it or
        // the entry list later would leave the children and entries spans and the routes' node
        // pointers dangling.
        nodes.assign(flat.size() - 1, UMNode());
        nodeEntries.assign(route.size(), 0);
        int32_t entries = 0;
        for (int32_t id : order) {
            const FlatNode& from = flat[id];
            UMNode& node = id == 0 ? root : nodes[position[id]];
            node.kind = from.kind;
            node.keyEntry = from.keyEntry;
            node.grouped = node.kind == dtpDBUpdateModel::kItem && grouped;
            if (node.kind == dtpDBUpdateModel::kGroup) node.groupKind = from.subKind;
            if (node.kind == dtpDBUpdateModel::kValue) node.valueKind = from.subKind;
            if (from.childCount > 0)
                node.children = std::span<UMNode>(nodes.data() + position[from.firstChild], static_cast<size_t>(from.childCount));
            // Each node gets a slice of the shared list, as long as its entry count and placed
            // after the slices before it. Counts of 3, 2 and 4 give the starts 0, 3 and 5. The
            // slices are filled further down.
            node.entries = std::span<const int32_t>(nodeEntries.data() + entries, static_cast<size_t>(from.entryCount));
            entryStart[id] = entries;
            entries += from.entryCount;
        }
        // The closing end mark gives the last entry an upper bound as well, so routeStart holds
        // one element more than there are entries.
        routeStarts.push_back(static_cast<int32_t>(route.size()));
        nodesOfEntry.resize(route.size());
        for (size_t entry = 0; entry + 1 < routeStarts.size(); ++entry)
            for (int32_t at = routeStarts[entry]; at < routeStarts[entry + 1]; ++at) {
                const int32_t id = route[at];
                // The start of the slice serves as write position and moves on with each entry.
                // Because entries are visited in ascending order, each node's list comes out
                // ascending too.
                nodeEntries[entryStart[id]++] = static_cast<int32_t>(entry);
                nodesOfEntry[at] = &nodes[position[id]];
            }
        // The route starts are moved out, so a builder can be materialized only once.
        routeStart = std::move(routeStarts);
    }

private:
    struct Key {
        int32_t parent;
        int32_t kind;
        int32_t subKind;  // the group kind of a group, the value kind of a value
        int32_t number;   // of the key among the keys of its kind
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int32_t node = -1;  // none: the slot is free
    };
    using Recent = Slot;
    struct FlatNode {
        int32_t kind;
        int32_t subKind;
        int32_t number;
        int32_t keyEntry;
        int32_t firstChild = -1;
        int32_t lastChild = -1;
        int32_t nextSibling = -1;
        int32_t childCount = 0;
        int32_t entryCount = 0;
    };
    static constexpr size_t kFirstTableSize = 1024;
    // Up to this many children a node's children are compared one by one.
    static constexpr int32_t kFewChildren = 16;
    static constexpr size_t kRecentDepths = 6;  // frame, object, group, item and two values

    // The slot index takes only the low bits of the result, while parent and number are small,
    // dense integers. The multiply and shift steps spread the differences of all parts into those
    // low bits and so keep probe runs short.
    static size_t hash(const Key& key) {
        uint64_t x = ((uint64_t(uint32_t(key.parent)) << 32) | uint32_t(key.number)) ^
                     (uint64_t(key.kind * 16 + key.subKind) * 0x9e3779b97f4a7c15ULL);
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<size_t>(x ^ (x >> 31));
    }

    // The key's node, added when there is none.
    int32_t find(const Key& key) {
        const FlatNode& above = flat[key.parent];
        if (above.childCount < kFewChildren) {
            for (int32_t child = above.firstChild; child >= 0; child = flat[child].nextSibling) {
                const FlatNode& node = flat[child];
                if (node.kind == key.kind && node.subKind == key.subKind && node.number == key.number) return child;
            }
            // Adding a node may move the flat nodes in memory, so the reference taken above must
            // not be used from here on; the parent is looked up again by its index.
            const int32_t added = add(key);
            // From now on the parent's children are found in the table.
            if (flat[key.parent].childCount == kFewChildren)
                for (int32_t child = flat[key.parent].firstChild; child >= 0; child = flat[child].nextSibling) {
                    const FlatNode& node = flat[child];
                    // The 16th child moves the parent over to the table: all 16 children are
                    // entered at once. Leaving one out would make the next search for it add a
                    // second node with the same key.
                    slot(Key{key.parent, node.kind, node.subKind, node.number}) = child;
                }
            return added;
        }
        // The slot is already taken when this returns, so it must be filled before the table is
        // used again. The reference stays valid across add, which touches only the flat nodes; a
        // further call of slot could grow the table and invalidate it.
        int32_t& found = slot(key);
        if (found < 0) found = add(key);
        return found;
    }

    int32_t add(const Key& key) {
        const int32_t id = static_cast<int32_t>(flat.size());
        // The number of started entries minus 1 is the current entry, which becomes the node's key
        // entry: labels, icons and selectors read the key from it later.
        flat.push_back({key.kind, key.subKind, key.number, static_cast<int32_t>(routeStarts.size()) - 1});
        // Taken only after the push, which may have moved the nodes. The first child is hooked
        // into the parent, a later one behind the last sibling, so siblings keep the order in
        // which they were first met.
        FlatNode& above = flat[key.parent];
        (above.childCount++ ? flat[above.lastChild].nextSibling : above.firstChild) = id;
        above.lastChild = id;
        return id;
    }

    // The node of the key's slot, -1 in a slot just taken for it; the table stays at most half full.
    int32_t& slot(const Key& key) {
        // Growing comes before the search, so the slot returned lies in the final table. An empty
        // table grows to 1024 slots at the first call; with 512 used, 2 * 513 exceeds 1024 and it
        // doubles. Being at most half full, it has a free slot at which the search ends.
        if (2 * (used + 1) > slots.size()) grow();
        // The sizes are 1024 and its doublings, powers of two, so this mask does the work of a
        // remainder. Another first size must be a power of two as well.
        const size_t mask = slots.size() - 1;
        for (size_t at = hash(key) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.node < 0) {
                slot.key = key;
                ++used;
                return slot.node;
            }
            if (slot.key == key) return slot.node;
        }
    }

    void grow() {
        // The new table is built under the name of the old one and then swapped in. The keys are
        // already distinct, so the loop only looks for free slots, and the used count stays as it
        // is.
        std::vector<Slot> old(std::max(kFirstTableSize, 2 * slots.size()));
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.node < 0) continue;
            size_t at = hash(slot.key) & mask;
            while (slots[at].node >= 0) at = (at + 1) & mask;
            slots[at] = slot;
        }
    }

    const bool grouped;
    std::vector<FlatNode> flat;
    std::vector<Slot> slots;
    size_t used = 0;
    Recent recents[kRecentDepths];
    std::vector<int32_t> route, routeStarts;
};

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

// A part that is not set matches everything, so a selector without parts matches each entry; the
// parts that are set must all agree.
bool dtpDBUpdateModel::Selector::matches(const Entry& entry) const {
    return (!pageItem || *pageItem == entry.pageItem) && (!frameKey || *frameKey == entry.frameKey) &&
           (!groupKind || *groupKind == groupKindOf(entry.item.kind)) && (!item || *item == entry.item);
}

// A node without a valid key entry, such as the root, yields a shared empty entry, so callers read
// fields without a check. Other references point into the entries and end with the next
// loadUpdateData.
const dtpDBUpdateModel::Entry& dtpDBUpdateModel::keyOf(const Node& node) const {
    static const Entry none;
    return node.keyEntry >= 0 && node.keyEntry < countEntries() ? entries[node.keyEntry] : none;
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

// Replaces the whole content, check marks included, while grouping and filter stay as set. Keys
// must be numbered before the tree is built, because rebuildTree works on the numbers alone.
void dtpDBUpdateModel::loadUpdateData(const dtpFrameUpdateDataMap& records) {
    entries.clear();
    checkedEntries = 0;
    clearObjectList();
    // An upper limit for the reservation: items that go to the object list are counted too.
    size_t count = 0;
    for (const auto& [pageItem, record] : records)
        for (const auto& [frameKey, items] : record.frames) count += items.size();
    entries.reserve(count);
    for (const auto& [pageItem, record] : records)
        for (const auto& [frameKey, items] : record.frames)
            for (const UMItem& item : items) {
                Entry entry{false, pageItem, frameKey, item};
                if (umGoesToObjectList(item.kind))
                    addObjectListItem(entry);
                else
                    entries.push_back(std::move(entry));
            }
    numberKeys();
    rebuildTree();
}

// The numbers depend only on the entries, not on the grouping, so setGrouping can rebuild the tree
// without hashing any text again.
void dtpDBUpdateModel::numberKeys() {
    UMKeyNumbering frames(entries, {kFrame, 0}), objects(entries, {kObject, 0}), items(entries, {kItem, 0}),
        placed(entries, {kValue, kPlacedValue}), server(entries, {kValue, kServerValue});
    keyNumbers.clear();
    keyNumbers.reserve(entries.size());
    entriesOfFrame.clear();
    for (int32_t i = 0; i < countEntries(); ++i) {
        const KeyNumbers& numbers =
            keyNumbers.emplace_back(KeyNumbers{frames.numberOf(i), objects.numberOf(i), items.numberOf(i), placed.numberOf(i),
                                               server.numberOf(i), entries[i].item.kind});
        // Frame numbers are given out without gaps in the order first met, so a number equal to
        // the count of lists belongs to a new frame and needs exactly one new list.
        if (numbers.frame == static_cast<int32_t>(entriesOfFrame.size())) entriesOfFrame.emplace_back();
        entriesOfFrame[numbers.frame].push_back(i);
    }
}

// Invalidates every node reference and path handed out before. By object, an item placed in two
// frames is one item node with two frame nodes below it; by frame, it appears once under each.
void dtpDBUpdateModel::rebuildTree() {
    UpdateTreeBuilder builder(grouping != kByObject);
    for (int32_t i = 0; i < countEntries(); ++i) {
        const KeyNumbers& key = keyNumbers[i];
        const int32_t itemKind = key.itemKind;
        builder.startEntry();
        int32_t leaf = 0;
        if (grouping == kByObject) {
            leaf = builder.child(0, kObject, 0, key.object);
            leaf = builder.child(leaf, kItem, 0, key.item);
            leaf = builder.child(leaf, kFrame, 0, key.frame);
        } else {
            leaf = builder.child(0, kFrame, 0, key.frame);
            leaf = builder.child(leaf, kObject, 0, key.object);
            // The group kind already tells the groups of one object apart, so the key number is a
            // constant 0.
            leaf = builder.child(leaf, kGroup, groupKindOf(itemKind), 0);
            leaf = builder.child(leaf, kItem, 0, key.item);
        }
        if (itemKind != dtpFrameUpdateData::kAttribute) continue;
        // Both value nodes hang below the same leaf as siblings, which is why the returned ids are
        // not kept. Items of other kinds have no value rows.
        builder.child(leaf, kValue, kPlacedValue, key.placedValue);
        builder.child(leaf, kValue, kServerValue, key.serverValue);
    }
    root = Node();
    builder.materialize(root, treeNodes, nodeEntries, nodesOfEntry, routeStart);
    // One place per stored node is enough, as each node is the child of exactly one parent and
    // takes at most one index in that parent's slice.
    visibleIndexes.assign(treeNodes.size(), 0);
    // The fresh nodes start without counts, so these are taken again from the entries' marks. This
    // is how check marks survive a change of grouping.
    for (int32_t i = 0; i < countEntries(); ++i)
        if (entries[i].checked)
            for (int32_t at = routeStart[i]; at < routeStart[i + 1]; ++at) ++nodesOfEntry[at]->checkedCount;
    computeVisibility(root, false);
}

// Works from the leaves up, because a parent's visibility depends on how many children remain.
// Only the index lists and flags change, so the filter can be switched without rebuilding the
// tree. With the middle one of three children hidden, the list is 0, 2, and the second visible row
// leads to child 2.
void dtpDBUpdateModel::computeVisibility(Node& node, bool underItem) {
    // The indexes go where the children are in the store of nodes.
    int32_t* kept = node.children.empty() ? nullptr : visibleIndexes.data() + (node.children.data() - treeNodes.data());
    size_t keptCount = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(node.children.size()); ++i) {
        Node& child = node.children[i];
        computeVisibility(child, underItem || node.kind == kItem);
        if (child.visible) kept[keptCount++] = i;
    }
    node.visibleChildren = std::span<const int32_t>(kept, keptCount);
    const bool anyVisible = keptCount > 0;
    switch (node.kind) {
    case kItem: {
        if (!filter) {
            node.visible = true;
            break;
        }
        const UMItem& item = keyOf(node).item;
        // The filter hides a table whose structure matches and which has no changed attributes;
        // items of other kinds stay visible.
        node.visible = !(item.kind == dtpFrameUpdateData::kTable && item.tableStructureMatch && item.changedAttributes.empty());
        break;
    }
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

// Returns whether the setting changed. Check marks are left alone, so entries hidden by the filter
// keep theirs and still count in check states and in the collected data.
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

// Keeps the entry's mark, the model's total and the count of every node on the entry's route in
// step. The early return matters: counting an unchanged mark again would put the totals off. Marks
// should change only through here once the tree is built.
void dtpDBUpdateModel::setEntryChecked(int32_t entry, bool checked) {
    Entry& target = entries[entry];
    if (target.checked == checked) return;
    target.checked = checked;
    const int32_t delta = checked ? 1 : -1;
    checkedEntries += delta;
    for (int32_t i = routeStart[entry]; i < routeStart[entry + 1]; ++i) nodesOfEntry[i]->checkedCount += delta;
}

// Path indexes count visible children, so the same path may lead elsewhere after the filter or
// grouping changes. An empty path is the root.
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
        // Unlike nodeAtPath, a path that leads outside the tree keeps the parts gathered so far. A
        // value row adds no part, so its selector is that of the rows above it.
        if (index < 0 || index >= static_cast<int32_t>(node->visibleChildren.size())) break;
        node = &node->children[node->visibleChildren[index]];
        switch (node->kind) {
        case kFrame: selector.pageItem = keyOf(*node).pageItem; break;
        case kObject: selector.frameKey = keyOf(*node).frameKey; break;
        case kItem: selector.item = keyOf(*node).item; break;
        case kGroup: selector.groupKind = node->groupKind; break;
        default: break;
        }
    }
    return selector;
}

// 0 means none checked, 1 all, 2 some: with three entries, one checked gives 2 and three give 1.
// No entries at all also gives 2, as for an empty model or a path outside the tree. The root needs
// the model's totals because its own entry list is empty.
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
    // Marking changes counts but neither the tree nor this list, so walking it is sound. Nodes
    // elsewhere on the same entries' routes are updated as well.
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
    if (node.keyEntry < 0 || node.keyEntry >= countEntries()) return label;
    bool first = true;
    // Names all entries of the frame in the model, not just those below this node. Grouped by
    // object, a frame under one item therefore still lists its other attributes, whatever the
    // filter hides.
    for (int32_t index : entriesOfFrame[keyNumbers[node.keyEntry].frame]) {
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
    const UMItem& item = keyOf(node).item;
    const dtpAttribID& attribute = item.attribute;
    std::u16string label;
    // Under a group row the kind is already named there, so the prefix is only for the ungrouped
    // tree.
    if (!node.grouped) {
        switch (item.kind) {
        case dtpFrameUpdateData::kAttribute: label = umKeyText("0xa7b00kinVORNUIDBUAttribKey"); break;
        case dtpFrameUpdateData::kAsset: label = umKeyText("0xa7b00kinVORNUIDBUAssetKey"); break;
        case dtpFrameUpdateData::kTable: label = umKeyText("0xa7b00kinVORNUIDBUTableKey"); break;
        case dtpFrameUpdateData::kConditionalRef: label = umKeyText("0xa7b00kinVORNUIDBUCondRefGroupKey") + u":"; break;
        default: break;
        }
    }
    // The reference IDs come before the name where present: the source ID S and attribute ID A
    // give "S - A - " and then the name.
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
        const dtpFrameUpdateData::FrameKey& key = keyOf(node).frameKey;
        return umKeyText("0xa7b00kinVORNUIDBUContextKey") + key.context.id +
               umSpacedKeyText("0xa7b00kinVORNUIDBUWorkspaceKey") + key.workspace.id +
               umSpacedKeyText("0xa7b00kinVORNUIDBUObjecttKey") + key.object.objectID +
               umSpacedKeyText("0xa7b00kinVORNUIDBUObjectTypeKey") + key.object.objectTypeID;
    }
    case kItem: return itemLabel(node);
    case kValue:
        // All entries of a value node share this text, since the text is the node's key, so the
        // key entry can speak for them.
        return umKeyText(node.valueKind == kServerValue ? "0xa7b00kinVORNUIDBUDBKey" : "0xa7b00kinVORNUIDBUPlacedKey") +
               umValueText(keyOf(node).item, node.valueKind);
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
    case kObject: return dtpUIDBInterface::getPrefetchedObjectUserType(keyOf(node).frameKey.object);
    case kItem:
        switch (keyOf(node).item.kind) {
        case dtpFrameUpdateData::kAttribute: return u"Attribute.gif";
        case dtpFrameUpdateData::kAsset: return u"Asset.gif";
        case dtpFrameUpdateData::kTable: return u"TableTypes.gif";
        default: return {};
        }
    default: return {};
    }
}

// Builds new records from the checked entries, so a page item without any gets none from this
// loop. The object list then adds its own checked items to the same records.
dtpFrameUpdateDataMap dtpDBUpdateModel::collectCheckedUpdateData(bool keepStructureFlag) const {
    dtpFrameUpdateDataMap records;
    for (const Entry& entry : entries) {
        if (!entry.checked) continue;
        // A copy, so that clearing the structure flag for the outgoing data leaves the entry, and
        // with it the labels and the filter, unchanged.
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
