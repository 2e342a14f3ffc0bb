// The attribute tree's check marks: spread down and up, counted, and collected into update options.
#include "dtpAttrTreeController.h"

#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"

namespace {

// The branch [4] itself stands for all four reference groups.
constexpr int32_t kAllReferenceGroups = -1;

}  // namespace

// Recursion carries the state down through the stored nodes; a child index without a node returns
// at the guard. With withNode false only the starting node keeps its mark, because the recursive
// calls pass true.
void dtpAttrTreeController::setSubtree(const dtpIntPath& key, int32_t checkState, bool withNode) {
    if (!model().hasNode(key)) return;
    if (withNode) model().getNode(key).checkState = checkState;
    // Loaded subtrees are no deeper than their loads allowed.
    for (int32_t i = 0; i < model().getNode(key).childCount; ++i) setSubtree(key.child(i), checkState, true);
}

void dtpAttrTreeController::setChecked(const dtpIntPath& key, bool on) {
    setSubtree(key, on ? dtpAttrTreeNode::kChecked : dtpAttrTreeNode::kUnchecked, true);
}

void dtpAttrTreeController::checkSubtree(const dtpIntPath& key) { setSubtree(key, dtpAttrTreeNode::kChecked, false); }

void dtpAttrTreeController::uncheckSubtree(const dtpIntPath& key) {
    setSubtree(key, dtpAttrTreeNode::kUnchecked, false);
}

// Each pass settles one parent from its children's marks and then climbs, so a level is read only
// after the one below it is final. The node at key is not changed. The path's own isRoot test ends
// the climb when the model has no root node, for which model().isRoot is false.
void dtpAttrTreeController::updateParentCheckState(const dtpIntPath& key) {
    for (dtpIntPath at = key; !model().isRoot(at) && !at.isRoot(); at = at.parent()) {
        const dtpIntPath parent = at.parent();
        const int32_t children = model().getNode(parent).childCount;
        int32_t state = dtpAttrTreeNode::kUnchecked;
        for (int32_t i = 0; i < children; ++i) {
            const int32_t child = model().getNode(parent.child(i)).checkState;
            // The first child sets the state that the rest must match. Children checked, checked,
            // unchecked give mixed at the third, and that mixed parent then makes its own parent
            // mixed; a parent without children becomes unchecked.
            if (i == 0) state = child;
            if (child == dtpAttrTreeNode::kMixed || child != state) {
                state = dtpAttrTreeNode::kMixed;
                break;
            }
        }
        model().getNode(parent).checkState = state;
    }
}

void dtpAttrTreeController::setCheckedAndUpdateParents(const dtpIntPath& key, bool on) {
    if (!model().hasNode(key)) return;
    // Down before up: the parents' marks are worked out from the mark that setChecked leaves on
    // key.
    setChecked(key, on);
    updateParentCheckState(key);
}

void dtpAttrTreeController::setSubtreeState(const dtpIntPath& key, int32_t enabled) {
    if (!model().hasNode(key)) return;
    model().getNode(key).enabled = enabled;
    for (int32_t i = 0; i < model().getNode(key).childCount; ++i) setSubtreeState(key.child(i), enabled);
}

// Only nodes without children count, so a group whose children are not loaded counts as one leaf
// by its own mark. A group with three leaves, two of them checked, gives 2, whatever its own mark
// is.
int32_t dtpAttrTreeController::countChecked(const dtpIntPath& key) const {
    if (!model().hasNode(key)) return 0;
    const dtpAttrTreeNode& node = model().getNode(key);
    if (node.childCount == 0) return node.checkState == dtpAttrTreeNode::kChecked ? 1 : 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < node.childCount; ++i) sum += countChecked(key.child(i));
    return sum;
}

int32_t dtpAttrTreeController::countLeaves(const dtpIntPath& key) const {
    if (!model().hasNode(key)) return 0;
    const dtpAttrTreeNode& node = model().getNode(key);
    if (node.childCount == 0) return 1;
    int32_t sum = 0;
    for (int32_t i = 0; i < node.childCount; ++i) sum += countLeaves(key.child(i));
    return sum;
}

// Looks at the children's marks, not at that of key. A checked child is recorded as a whole and
// not descended into; an unchecked or mixed one is searched, since checkSubtree can leave checked
// nodes below a node that is not checked itself.
void dtpAttrTreeController::collectChecked(const dtpIntPath& key, dtpUpdateOptions& record) {
    if (!model().hasNode(key) || deepEnough(key, "collectChecked")) return;
    const bool atRoot = model().isRoot(key);
    for (int32_t i = 0; i < model().getNode(key).childCount; ++i) {
        const dtpIntPath childKey = key.child(i);
        if (!model().hasNode(childKey)) continue;
        const dtpAttrTreeNode& child = model().getNode(childKey);
        if (child.checkState != dtpAttrTreeNode::kChecked) {
            collectChecked(childKey, record);
        } else if (atRoot && i == kTableTypes) {
            // The whole checked branch becomes one flag, without listing its types; a checked
            // folder further down goes through collectTableTypes.
            record.allTable = true;
        } else if (child.kind == dtpAttrTreeNode::kAttribute) {
            if (isTableTypePath(childKey)) {
                record.tables.insert(child.id);
                record.tables.insert(dtpAttribID(child.getDisplayName()));
            } else if (isAssetPath(childKey)) {
                record.assets.insert(child.id);
            } else {
                record.attributes.insert(child.id);
            }
        } else if (isTableTypePath(childKey)) {
            // Asks the server rather than the tree, so types in folders that were not loaded are
            // recorded too.
            collectTableTypes(child.id, 0, record);
        } else if (isPricePath(childKey)) {
            // A subtree's keys follow its root's key in key order.
            const auto& nodes = model().nodes();
            // Starting just after [2,0], the walk meets [2,0,0], [2,0,0,1] and [2,0,1] and stops
            // at [2,1], the first key without that prefix. Only loaded nodes are seen.
            for (auto below = nodes.upper_bound(childKey); below != nodes.end() && below->first.startsWith(childKey);
                 ++below)
                if (below->second.kind == dtpAttrTreeNode::kAttribute) record.attributes.insert(below->second.id);
        } else if (isObjectAttributePath(childKey)) {
            record.attributes.insert(dtpAttribID::pseudoObjectID());
            record.attributes.insert(dtpAttribID::pseudoObjectNameID());
        } else if (isTableAttributePath(childKey)) {
            record.attributes.insert(dtpAttribID::pseudoTableTextID());
            record.attributes.insert(dtpAttribID::assetContentID());
        } else if (childKey == dtpIntPath{kReferenceTypes}) {
            collectReferenceTypes(kAllReferenceGroups, record);
        } else if (childKey.size() == 2 && childKey[0] == kReferenceTypes) {
            collectReferenceTypes(childKey[1], record);
        } else {
            const dtpUIDBInterface::LogOnlyFaults quiet;
            const dtpAttributeGroupDetail group = getUIDBFacade().getAttributeGroupDetail(child.id, true);
            if (dtpUIDBInterface::isOK(group)) collectServerGroup(group, 0, record);
        }
    }
}

// Walks the reply already fetched, without further server calls. Groups at depths 0 to kMaxDepth -
// 1 are recorded; the caller checks the first group's status, the recursion that of each subgroup.
void dtpAttrTreeController::collectServerGroup(const dtpAttributeGroupDetail& group, int32_t depth,
                                               dtpUpdateOptions& record) const {
    if (depth >= kMaxDepth) {
        DTP_LOG(dtpLog::kError, "the attribute group %ls is nested deeper than %d levels: its subgroups are left out\n",
                group.id.id.c_str(), kMaxDepth);
        return;
    }
    for (const dtpAttributeDetail& attribute : group.attributes) record.attributes.insert(attribute.id);
    for (const dtpAttributeGroupDetail& subgroup : group.groups)
        if (subgroup.status == dtpUIDBInterface::kStatusOK) collectServerGroup(subgroup, depth + 1, record);
}

void dtpAttrTreeController::collectTableTypes(const dtpAttribID& folder, int32_t depth,
                                              dtpUpdateOptions& record) const {
    if (depth >= kMaxDepth) {
        DTP_LOG(dtpLog::kError, "the table-type folder %ls lies deeper than %d levels: left out\n",
                folder.id.c_str(), kMaxDepth);
        return;
    }
    const std::u16string parent = folder.id == u"zorva.tableTypeGrp" ? u"" : folder.id;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    for (const dtpTableTypeDetail& entry : getUIDBFacade().getTableTypeDetail(parent)) {
        // A folder that lists itself would otherwise be asked for again at each depth; longer
        // loops, such as A listing B and B listing A, end at the kMaxDepth test.
        if (entry.isGroup && entry.id.id == folder.id) {
            DTP_LOG(dtpLog::kError, "the table-type folder %ls lists itself: left out\n", folder.id.c_str());
        } else if (entry.isGroup) {
            collectTableTypes(entry.id, depth + 1, record);
        } else {
            record.tables.insert(entry.id);
        }
    }
}

void dtpAttrTreeController::collectReferenceTypes(int32_t group, dtpUpdateOptions& record) const {
    for (int32_t kind = 0; kind < kReferenceGroupCount; ++kind) {
        // With -1 every group passes; with 2 only kind 2 does; a number outside the range records
        // nothing.
        if (group != kAllReferenceGroups && group != kind) continue;
        // Asset reference types are assets; the others are attributes, as single ticks are.
        std::set<dtpAttribID>& into = kind == 0 ? record.assets : record.attributes;
        for (const dtpAttributeDetail& type : referenceTypesOf(kind)) into.insert(type.id);
    }
}

const dtpUpdateOptions& dtpAttrTreeController::resetState() {
    // Starting from an empty record drops what was unticked since the last call. The returned
    // reference is to the member, so the next call changes what the caller sees.
    checkedSelection = dtpUpdateOptions();
    collectChecked(getRootPath(), checkedSelection);
    return checkedSelection;
}
