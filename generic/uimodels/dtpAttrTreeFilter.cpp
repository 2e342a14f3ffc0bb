// The attribute tree's view filter: branches hidden by document kind or table mode, key mapping.
#include "dtpAttrTreeFilter.h"

#include "dtpAttrTreeModel.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNDocDataHolder.h"

namespace {

// Turns keys between view and model by renumbering only their first index, so that the shown
// branches count up without gaps. The constructor settles show from the mode and the front
// document, then buildIndexMap derives viewIndex from it; the two must agree, and the map is built
// only there. The node queries take view keys, translate them with getRealKey and then ask the
// shared model.
constexpr const char* kFilterCategory = "dtpAttrTreeFilter";
constexpr int32_t kPriceBranch = 2, kTableTypeBranch = 3, kReferenceBranch = 4, kTableBranch = 5;

// The key must not be the root, as there has to be a first index to replace; both callers return
// early for it.
dtpIntPath withFirst(const dtpIntPath& key, int32_t first) {
    std::vector<int32_t> indexes = key.indexes();
    indexes[0] = first;
    return dtpIntPath(std::move(indexes));
}

}  // namespace

dtpAttrTreeFilter::dtpAttrTreeFilter(bool tableMode) {
    show.fill(true);
    show[kTableBranch] = tableMode;
    dtpVORNDocDataHolder document;
    // Table mode does not ask for the front document. Outside it, without document data, branches
    // 0 to 4 stay shown and only 5 is hidden.
    if (!tableMode && dtpUIDBFacade::hostFrontDocData(document)) {
        switch (document.documentKind) {
            case dtpVORNDocDataHolder::kPageTemplate:
                show[kPriceBranch] = show[kTableTypeBranch] = false;
                break;
            case dtpVORNDocDataHolder::kPublicationTemplate:
                show[kPriceBranch] = show[kTableTypeBranch] = show[kReferenceBranch] = false;
                break;
            case dtpVORNDocDataHolder::kPriceTemplate: show[kReferenceBranch] = false; break;
            default: break;
        }
    }
    buildIndexMap();
}

void dtpAttrTreeFilter::buildIndexMap() {
    int32_t shown = 0;
    // Numbers the shown branches in order and marks hidden ones -1. A page template hides 2, 3 and
    // 5, which gives 0, 1, -1, -1, 2, -1: the model key [4,1] is shown as [2,1], and getRealKey
    // finds 2 at b = 4 to turn it back.
    for (int32_t b = 0; b < kBranches; ++b) viewIndex[b] = show[b] ? shown++ : -1;
}

int32_t dtpAttrTreeFilter::getHiddenCount() const {
    int32_t hidden = 0;
    for (bool shown : show) hidden += !shown;
    return hidden;
}

dtpIntPath dtpAttrTreeFilter::getFilteredKey(const dtpIntPath& modelKey) const {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kFilterCategory, "getFilteredKey (%s)", modelKey.toString().c_str());
    if (modelKey.isRoot()) return modelKey;
    const int32_t branch = modelKey[0];
    if (branch < 0 || branch >= kBranches || viewIndex[branch] < 0) return dtpIntPath();
    const dtpIntPath result = withFirst(modelKey, viewIndex[branch]);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kFilterCategory, "getFilteredKey = %s", result.toString().c_str());
    return result;
}

dtpIntPath dtpAttrTreeFilter::getRealKey(const dtpIntPath& viewKey) const {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kFilterCategory, "getRealKey (%s)", viewKey.toString().c_str());
    if (viewKey.isRoot()) return viewKey;
    for (int32_t b = 0; b < kBranches; ++b) {
        if (viewIndex[b] != viewKey[0]) continue;
        const dtpIntPath result = withFirst(viewKey, b);
        DTP_LOG_CATEGORY(dtpLog::kDebug, kFilterCategory, "getRealKey = %s", result.toString().c_str());
        return result;
    }
    return dtpIntPath();
}

dtpAttrTreeNode dtpAttrTreeFilter::getFilteredNode(const dtpIntPath& viewKey) const {
    const dtpIntPath key = getRealKey(viewKey);
    const dtpAttrTreeNode& node = dtpAttrTreeModel::getInstance().getNode(key);
    // Hiding works by count, so the last children go: of four reference groups 3 are hidden and
    // [4,0] remains. The test for a child count above 0 keeps an unloaded branch from getting -1
    // here.
    int32_t hidden = 0;
    if (key.isRoot()) {
        hidden = getHiddenCount();
    } else if (show[kTableBranch] && node.childCount > 0) {
        // Table mode offers asset references only, and those without their reference attributes.
        if (key == dtpIntPath{kReferenceBranch}) hidden = node.childCount - 1;
        else if (key.size() == 3 && key[0] == kReferenceBranch && key[1] == 0) hidden = node.childCount;
    }
    // This is a new node: the stored check and enabled states are not passed on.
    return dtpAttrTreeNode(node.id, node.getDisplayName(), node.kind, node.childCount - hidden);
}

bool dtpAttrTreeFilter::isRoot(const dtpIntPath& viewKey) const {
    return dtpAttrTreeModel::getInstance().isRoot(getRealKey(viewKey));
}

bool dtpAttrTreeFilter::hasNode(const dtpIntPath& viewKey) const {
    return dtpAttrTreeModel::getInstance().hasNode(getRealKey(viewKey));
}

bool dtpAttrTreeFilter::canDrag(const dtpIntPath& viewKey) const {
    const dtpIntPath key = getRealKey(viewKey);
    const dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    if (!model.hasNode(key)) return false;
    const dtpAttrTreeNode& node = model.getNode(key);
    // A reference type outside the asset group, such as [4,1,3], cannot be dragged; [4,0,3] and
    // attributes elsewhere can. Of the nodes that are not attributes, only those in branch 0 can.
    if (node.kind == dtpAttrTreeNode::kAttribute)
        return !(key.size() == 3 && key[0] == kReferenceBranch && key[1] != 0);
    return !key.isRoot() && key[0] == 0;
}
