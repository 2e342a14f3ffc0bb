// The object tree's node store: nodes by path, shown-index mapping, subtree deletion, object
// paths, the placed-data test and the attribute-name prefetch.
#include "dtpTreeModel.h"

#include "dtpLog.h"
#include "dtpUIDBFacade.h"

#include <algorithm>
#include <set>

// ---- Node

dtpTreeModel::Node dtpTreeModel::Node::object(const dtpVORNObjectRef& object, const std::u16string& name,
                                              const std::u16string& userType, int32_t childCount) {
    Node node;
    node.kind = kObject;
    node.objectRef = object;
    node.name = name;
    node.userType = userType;
    node.childCount = childCount;
    return node;
}

dtpTreeModel::Node dtpTreeModel::Node::value(Kind kind, const dtpVORNObjectRef& owner, const dtpAttribID& attribute,
                                             const std::u16string& text) {
    Node node;
    node.kind = kind;
    // The owning object, not one of its own: a value node has the same reference as its parent,
    // which getObjectPath uses to merge the two.
    node.objectRef = owner;
    node.attribute = attribute;
    node.text = text;
    return node;
}

// Leaves out the child ranges and the valued list, so a copy taken from the store does not
// describe its children. Only the node kept in the store does, after setChildRanges.
dtpTreeModel::Node::Node(const Node& other)
    : kind(other.kind),
      objectRef(other.objectRef),
      name(other.name),
      userType(other.userType),
      childCount(other.childCount),
      attribute(other.attribute),
      text(other.text),
      previewPath(other.previewPath) {}

// Leaves the target's child ranges and valued list as they are. That lets setNode write back a
// modified copy, such as one with a new count or preview path, without losing the ranges stored at
// that path.
dtpTreeModel::Node& dtpTreeModel::Node::operator=(const Node& other) {
    kind = other.kind;
    objectRef = other.objectRef;
    name = other.name;
    userType = other.userType;
    childCount = other.childCount;
    attribute = other.attribute;
    text = other.text;
    previewPath = other.previewPath;
    return *this;
}

int32_t dtpTreeModel::Node::effectiveMode(int32_t attributeMode) const {
    // Asking for valued attributes when there are none is the same as asking for no attributes.
    return attributeMode == kValuedAttributes && valued_.empty() ? kNoAttributes : attributeMode;
}

int32_t dtpTreeModel::Node::shownAttributes(int32_t attributeMode) const {
    switch (effectiveMode(attributeMode)) {
    case kAllAttributes: return static_cast<int32_t>(attributes_);
    case kValuedAttributes: return static_cast<int32_t>(valued_.size());
    default: return 0;
    }
}

int32_t dtpTreeModel::Node::visibleChildCount(int32_t attributeMode, bool showTables, bool showAssets) const {
    if (childCount <= 0) return 0;
    // Swaps the stored attribute count for the shown one, then takes off hidden ranges. With 4
    // attributes of which 2 are valued, 1 table, 2 assets and 3 objects, valued mode without
    // tables gives 10 - 4 + 2 - 1 = 7.
    int64_t shown = static_cast<int64_t>(childCount) - static_cast<int64_t>(attributes_) + shownAttributes(attributeMode);
    if (!showTables) shown -= static_cast<int64_t>(tables_);
    if (!showAssets) shown -= static_cast<int64_t>(assets_);
    // Deleting children lowers childCount but not the ranges, so the difference can fall below
    // zero.
    return static_cast<int32_t>(std::max<int64_t>(shown, 0));
}

int32_t dtpTreeModel::Node::visibleToModelIndex(int32_t attributeMode, bool showTables, bool showAssets,
                                                int32_t n) const {
    const int32_t mode = effectiveMode(attributeMode);
    const int32_t shownAttrs = shownAttributes(mode);
    // Expects n from 0 up to the visible count; it is not checked. In valued mode the list itself
    // is the mapping: with valued children 1 and 3, row 1 is child 3.
    if (n < shownAttrs) return mode == kValuedAttributes ? valued_[static_cast<size_t>(n)] : n;
    int64_t rest = n - shownAttrs;
    int64_t stored = static_cast<int64_t>(attributes_);
    // Walks the ranges behind the attributes: rest counts the rows still to pass, stored the index
    // where the range begins. Hidden ranges advance stored only. With 4 attributes (2 valued), 1
    // hidden table and 2 assets, row 5 leaves rest 3, passes the assets with rest 1 and stored 7,
    // and gives child 8.
    for (auto [count, shown] : {std::pair{tables_, showTables}, std::pair{assets_, showAssets}}) {
        const int64_t range = static_cast<int64_t>(count);
        if (shown && rest < range) return static_cast<int32_t>(stored + rest);
        if (shown) rest -= range;
        stored += range;
    }
    return static_cast<int32_t>(stored + rest);
}

// The inverse of visibleToModelIndex, with -1 for a child that is not shown. In the same example
// child 8 gives 8 - 4 + 2 - 1 = 5, while the table at 4 gives -1.
int32_t dtpTreeModel::Node::modelToVisibleIndex(int32_t attributeMode, bool showTables, bool showAssets,
                                                int32_t k) const {
    const int32_t mode = effectiveMode(attributeMode);
    const int64_t a = static_cast<int64_t>(attributes_);
    const int64_t t = static_cast<int64_t>(tables_);
    const int64_t s = static_cast<int64_t>(assets_);
    if (k < a) {
        if (mode == kAllAttributes) return k;
        if (mode == kValuedAttributes) {
            auto found = std::find(valued_.begin(), valued_.end(), k);
            if (found != valued_.end()) return static_cast<int32_t>(found - valued_.begin());
        }
        return -1;
    }
    if ((!showTables && k < a + t) || (!showAssets && k >= a + t && k < a + t + s)) return -1;
    int64_t shown = k - a + shownAttributes(mode);
    if (!showTables && k >= a + t) shown -= t;
    if (!showAssets && k >= a + t + s) shown -= s;
    return static_cast<int32_t>(shown);
}

// ---- the store

dtpTreeModel& dtpTreeModel::getInstance() {
    static dtpTreeModel model;
    return model;
}

bool dtpTreeModel::isValid(const dtpIntPath& path) const {
    if (nodes_.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpTreeModel", "Path %s invalid - tree is empty\n", path.toString().c_str());
        return false;
    }
    return nodes_.count(path) > 0;
}

const dtpTreeModel::Node& dtpTreeModel::getNode(const dtpIntPath& path) const {
    // Shared by all unknown paths, so callers can read fields without a null test; where absence
    // matters they ask isValid.
    static const Node empty;
    auto found = nodes_.find(path);
    return found == nodes_.end() ? empty : found->second;
}

void dtpTreeModel::setNode(const dtpIntPath& path, const Node& node) {
    // Creates or overwrites the entry. The parent's count is not touched, so the caller has to
    // keep it in step.
    nodes_[path] = node;
}

void dtpTreeModel::setChildRanges(const dtpIntPath& path, uint64_t attributes, uint64_t tables, uint64_t assets,
                                  std::vector<int32_t> valued) {
    auto found = nodes_.find(path);
    // The node must have been stored first, as populateNode does.
    if (!DTP_ASSERT(found != nodes_.end())) return;
    Node& node = found->second;
    node.attributes_ = attributes;
    node.tables_ = tables;
    node.assets_ = assets;
    // Both index mappings take the position in this list as the row number, so it must be in
    // ascending child order.
    std::sort(valued.begin(), valued.end());
    node.valued_ = std::move(valued);
}

void dtpTreeModel::setRootNode(int32_t childCount) {
    const dtpIntPath root;
    // An existing root is reported but still overwritten; nodes below it stay in the store.
    if (nodes_.count(root)) DTP_ERROR_MESSAGE("root node not null when setRootNode called\n");
    setNode(root, Node::object(dtpVORNObjectRef(), u"", u"", childCount));
}

void dtpTreeModel::deleteChild(const dtpIntPath& path) {
    auto first = nodes_.find(path);
    if (first == nodes_.end()) {
        DTP_ERROR_MESSAGE("delete called for invalid key\n");
        return;
    }
    if (!path.isRoot()) {
        auto parent = nodes_.find(path.parent());
        // Only the count changes; later siblings keep their indices. Callers therefore delete from
        // the end, or a gap would remain in the numbering.
        if (parent != nodes_.end()) --parent->second.childCount;
    }
    // The subtree is one run of keys in path order: every path that starts with this one. Erasing
    // the run takes no recursion over a deep hierarchy, and children never loaded are no error.
    auto last = first;
    while (last != nodes_.end() && last->first.startsWith(path)) ++last;
    nodes_.erase(first, last);
}

bool dtpTreeModel::isRoot(const dtpIntPath& path) const {
    return path.isRoot() && isValid(path);
}

void dtpTreeModel::getObjectPath(const dtpIntPath& path, std::vector<dtpVORNObjectRef>& objects) const {
    objects.clear();
    if (!isValid(path)) return;
    std::vector<dtpVORNObjectRef> upwards;
    dtpIntPath at = path;
    for (;;) {
        const dtpVORNObjectRef& object = getNode(at).objectRef;
        // A value node repeats its parent's reference, so equal neighbours are entered once: an
        // attribute of a top-level object gives the root's empty reference and then the object.
        if (upwards.empty() || !(upwards.back() == object)) upwards.push_back(object);
        if (at.isRoot()) break;
        at = at.parent();
    }
    objects.assign(upwards.rbegin(), upwards.rend());
}

// ---- placed data

void dtpTreeModel::setPlacedObjects(std::vector<dtpObjectDetailRequest> placed) {
    placed_ = std::move(placed);
    // The index stores positions in placed_, so it has to be rebuilt whenever that list is
    // replaced.
    placedIndex_.clear();
    for (size_t i = 0; i < placed_.size(); ++i)
        placedIndex_.emplace(placed_[i].objectRef.objectID, i);
}

bool dtpTreeModel::isPlacedInDocument(const Node& node) const {
    // With the filter off, the session is not asked for its context and version for each node.
    if (!documentFilter_) return false;
    const dtpUIDBFacade& session = getUIDBFacade();
    return isPlacedInDocument(node, session.getContextID(), session.getCurrentVersion().workspace);
}

bool dtpTreeModel::isPlacedInDocument(const Node& node, const dtpContextID& context,
                                      const dtpWorkspaceID& workspace) const {
    if (!documentFilter_) return false;
    // The index narrows the search by identifier only. One object can have several requests, so
    // each is compared in full, and a mismatch moves on to the next.
    auto [first, last] = placedIndex_.equal_range(node.objectRef.objectID);
    for (auto it = first; it != last; ++it) {
        const dtpObjectDetailRequest& request = placed_[it->second];
        if (!(request.objectRef == node.objectRef) || !(request.contextID == context) ||
            !(request.workspaceID == workspace))
            continue;
        // A placed object counts whatever its request selects; a value node counts only if that
        // request names its attribute.
        if (node.kind == Node::kObject || placesValue(request, node)) return true;
    }
    return false;
}

bool dtpTreeModel::placesValue(const dtpObjectDetailRequest& request, const Node& node) {
    const dtpObjectDetailSelector* selector = request.getSelector();
    if (!selector) return false;
    switch (node.kind) {
    case Node::kAttribute: return selector->attributes.count(node.attribute) > 0;
    case Node::kAsset:
        // The request may name the asset's attribute with or without the occurrence number the
        // tree has added, so both forms are tried.
        if (request.attributeIDs.count(node.attribute) ||
            request.attributeIDs.count(dtpAttribID::withoutPriceNumber(node.attribute)))
            return true;
        return std::any_of(selector->assets.begin(), selector->assets.end(),
                           [&](const dtpAssetSelector& asset) { return asset.reference == node.attribute; });
    case Node::kTable: return selector->tables.count(node.attribute) > 0;
    default: return false;
    }
}

void dtpTreeModel::prefetchAttributeNames(const dtpIntPath& path) const {
    if (!isValid(path)) return;
    std::set<dtpAttribID> attributes;
    for (int32_t i = 0; i < getNode(path).childCount; ++i) {
        auto child = nodes_.find(path.child(i));
        // Children not loaded yet are skipped, and the set merges repeated attributes, so one call
        // covers all the names.
        if (child != nodes_.end() && child->second.kind == Node::kAttribute) attributes.insert(child->second.attribute);
    }
    if (!attributes.empty()) getUIDBFacade().cacheAttributeNames(attributes);
}
