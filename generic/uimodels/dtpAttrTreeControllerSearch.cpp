// The attribute tree's searches (loading only the branch that can hold the answer) and its
// transformation lists.
#include "dtpAttrTreeController.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"

#include <algorithm>

namespace {

// By name, then by identifier, so that equal names keep one order.
void sortTransformationsByName(std::vector<dtpTransformation>& list) {
    std::sort(list.begin(), list.end(), [](const dtpTransformation& a, const dtpTransformation& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.compare(b) < 0;
    });
}

// Two transformations for which compare gives 0 are one element of a set in this order, which is
// how findTransformationsOfAttribute drops repeats.
struct TransformationOrder {
    bool operator()(const dtpTransformation& a, const dtpTransformation& b) const { return a.compare(b) < 0; }
};

}  // namespace

// ---- searches

bool dtpAttrTreeController::findSearchKey(dtpIntPath& candidate) {
    // Searches loaded nodes only, through the identifier index. Equal text is not enough: the node
    // must lie on the wanted side (assets or not), equal the whole search key and, when the key
    // names a reference, sit directly below a node with that reference's text. Success sets
    // selectedPath; failure leaves it and may set candidate.
    const std::u16string& ref = searchKey.attributeRef.id;
    for (const dtpIntPath& key : model().keysOf(searchKey.id)) {
        if (isAssetPath(key) != searchInAssets || model().getNode(key).id != searchKey) continue;
        if (!ref.empty() && model().getNode(key.parent()).id.id != ref) continue;
        selectedPath = key;
        return true;
    }
    if (ref.empty()) return false;
    // The reference type of that identifier whose attributes may hold the key; the last one counts.
    for (const dtpIntPath& key : model().keysOf(ref))
        if (isAssetPath(key) == searchInAssets && model().getNode(key).id != searchKey) candidate = key;
    return false;
}

// Searches, loads one node's branch if that may help, and searches again. For a key weight with
// the reference supplier, a loaded supplier node becomes the candidate, it is loaded further, and
// the second search can find weight below it.
bool dtpAttrTreeController::selectSearchKey() {
    dtpIntPath candidate;
    if (findSearchKey(candidate)) return true;
    // A path still at its default root value means that no candidate was found.
    if (candidate.isRoot()) return false;
    loadNode(candidate, false);
    return findSearchKey(candidate);
}

// The last key and side are remembered with their result in selectedPath, so a repeated request
// returns at once, also after a miss. The reference is to that shared member: copy it before
// starting another search.
const dtpIntPath& dtpAttrTreeController::findAttribute(const dtpAttribID& attribute, bool inAssets) {
    const dtpAttribID key = dtpAttribID::selectionKey(attribute);
    if (key == searchKey && inAssets == searchInAssets) return selectedPath;
    searchKey = key;
    searchInAssets = inAssets;
    if (selectSearchKey()) return selectedPath;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    // An attribute without a reference is reached by asking the server for its group path and
    // loading along that path only.
    if (!inAssets && key.attributeRef.isEmpty()) {
        const dtpAttributeGroupDetail path = getUIDBFacade().getPathForTemplate(key.id, false);
        if (path.status == dtpUIDBInterface::kStatusOK && !path.id.isEmpty()) loadGroupPath({kAttributeGroups}, path);
    } else if (model().hasNode(model().rootKey)) {
        // With the reference groups loaded, selectSearchKey below can find the reference type as
        // its candidate and load the attributes under it.
        for (int32_t i = kReferenceGroupCount - 1; i >= 0; --i) loadNode({kReferenceTypes, i}, false);
    }
    // An empty path reports the miss; findPlaceItem tests for it with isRoot.
    if (!selectSearchKey()) selectedPath.clear();
    return selectedPath;
}

// When the place item's object is itself an attribute, that attribute is the owner and the current
// attribute is sought among its children; if it is not there, the owner's path is the answer. For
// other objects the current attribute is looked up directly.
dtpIntPath dtpAttrTreeController::findPlaceItem(const dtpPlaceData& placeData) {
    const dtpPlaceData::PlaceItem& item = placeData.getCurrentPlaceItem();
    const dtpAttribID& attribute = placeData.getCurrentAttribID();
    const dtpVORNObjectRef attributeType = dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID());
    if (item.objectRef.objectTypeID != attributeType.objectTypeID) return findAttribute(attribute, false);
    const dtpIntPath owner = findAttribute(dtpAttribID(item.objectRef.objectID), false);
    if (owner.isRoot() || attribute.isEmpty()) return selectedPath;
    // Loaded first, since the loop below depends on the owner's child count.
    loadChildren(owner);
    const dtpAttribID wanted = dtpAttribID::selectionKey(attribute);
    for (int32_t i = 0; i < model().getNode(owner).childCount; ++i)
        if (model().getNode(owner.child(i)).id == wanted) return owner.child(i);
    return selectedPath;
}

const dtpIntPath& dtpAttrTreeController::findTableType(const dtpAttribID& tableType) {
    if (tableType == searchKey) return selectedPath;
    searchKey = tableType;
    auto lookUp = [&] {
        for (const dtpIntPath& key : model().keysOf(tableType.id))
            if (model().getNode(key).id == tableType) {
                selectedPath = key;
                return true;
            }
        return false;
    };
    if (lookUp()) return selectedPath;
    // No path to a single type is asked for, so a miss loads the whole table-type branch before
    // the second look-up.
    loadSubtree({kTableTypes});
    if (!lookUp()) selectedPath.clear();
    return selectedPath;
}

// Matches the loaded nodes first; on a miss it loads what the result's kind calls for and calls
// itself with allowLoad false, so it goes through the loading step at most once. The root key
// means not found.
dtpIntPath dtpAttrTreeController::getPathToSelectedResult(const dtpTypeAheadResult& result, bool allowLoad) {
    const std::u16string objectKey = result.getObjectKey();
    const int32_t kind = result.getAttributeTreeKind();
    dtpAttribID priceValue(objectKey);
    priceValue.termItem = 1;
    for (const dtpIntPath& key : model().keysOf(objectKey)) {
        const dtpAttrTreeNode& node = model().getNode(key);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "typeAheadSearch", "%s = %ls (%d) [%d]\n", key.toString().c_str(),
                         node.id.toString().c_str(), static_cast<int>(node.childCount), static_cast<int>(node.kind));
        bool matches = false;
        // The same identifier text can occur in several branches, so the path has to fit the
        // result's kind as well; within the attribute groups the node kind also tells an attribute
        // from a group.
        switch (kind) {
            case dtpTypeAheadResult::kTreeAttribute:
                matches = isAttributeGroupPath(key) && node.kind == dtpAttrTreeNode::kAttribute;
                break;
            case dtpTypeAheadResult::kTreeGroup:
                matches = isAttributeGroupPath(key) && node.kind == dtpAttrTreeNode::kGroup;
                break;
            case dtpTypeAheadResult::kTreeTableType: matches = isTableTypePath(key); break;
            default:
                matches = (result.isTermListRoot() && isPricePath(key) && node.id == priceValue) ||
                          (result.isReferenceType() && isReferenceTypePath(key));
                break;
        }
        if (matches) return key;
    }
    if (!allowLoad) return model().rootKey;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpUIDBFacade& session = getUIDBFacade();
    switch (kind) {
        case dtpTypeAheadResult::kTreeAttribute:
        case dtpTypeAheadResult::kTreeGroup: {
            const dtpAttributeGroupDetail path =
                session.getPathForTemplate(objectKey, kind == dtpTypeAheadResult::kTreeGroup);
            if (path.status == dtpUIDBInterface::kStatusOK && !path.id.isEmpty())
                loadGroupPath({kAttributeGroups}, path);
            break;
        }
        case dtpTypeAheadResult::kTreeTableType:
            if (model().hasNode(model().rootKey)) loadNode({kTableTypes}, true);
            break;
        default:
            // A term-list root is matched only if it is already in the tree; nothing is loaded for
            // it here.
            if (model().hasNode(model().rootKey) && !result.isTermListRoot() && result.isReferenceType())
                for (int32_t i = kReferenceGroupCount - 1; i >= 0; --i) loadNode({kReferenceTypes, i}, false);
            break;
    }
    return getPathToSelectedResult(result, false);
}

// ---- transformations

const std::vector<dtpTransformation>& dtpAttrTreeController::getTransformations() {
    dtpAttrTreeModel& store = model();
    // The list is fetched and sorted once, then served from the store until reloadTransformations
    // is set again. The reference is to the stored list, which a later fetch replaces.
    if (store.reloadTransformations) {
        const dtpUIDBInterface::LogOnlyFaults quiet;
        store.allTransformations = getUIDBFacade().getTransformations(u"", true);
        sortTransformationsByName(store.allTransformations);
        // An empty reply may be a failure: it is asked again next time.
        store.reloadTransformations = store.allTransformations.empty();
    }
    return store.allTransformations;
}

std::vector<dtpTransformation> dtpAttrTreeController::findTransformations(const std::u16string& name) {
    std::vector<dtpTransformation> named;
    for (const dtpTransformation& t : getTransformations())
        if (t.name == name) named.push_back(t);
    return named;
}

const std::vector<dtpTransformation>& dtpAttrTreeController::getAttributeTransformations(const dtpAttribID& attribute) {
    const dtpAttribID key = dtpAttribID::transformationKey(attribute);
    auto& cache = model().attributeTransformations;
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    // An empty or failed reply is kept too, until the next connection, context or workspace change:
    // an attribute without transformations would otherwise cost a server call per look-up.
    std::vector<dtpTransformation> list = getUIDBFacade().getTransformations(key.id, key.termItem == 0);
    sortTransformationsByName(list);
    // The reference is to the map's own element: later insertions into a std::map leave it valid,
    // erasing the entry does not.
    return cache[key] = std::move(list);
}

std::vector<dtpTransformation> dtpAttrTreeController::getTransformationsOfNodes(const std::vector<dtpIntPath>& keys) {
    std::vector<dtpTransformation> all;
    for (const dtpIntPath& key : keys) {
        if (!model().hasNode(key)) continue;
        const std::vector<dtpTransformation>& list = getAttributeTransformations(model().getNode(key).id);
        all.insert(all.end(), list.begin(), list.end());
    }
    // Each list is already sorted by name; the stable sort merges them and keeps equal names in
    // the order of keys. Lists of Inch, Metric and of Inch give Inch, Inch, Metric: repeats stay.
    std::stable_sort(all.begin(), all.end(),
                     [](const dtpTransformation& a, const dtpTransformation& b) { return a.name < b.name; });
    return all;
}

std::vector<dtpTransformation> dtpAttrTreeController::findTransformationsOfAttribute(const std::u16string& name,
                                                                                     const dtpAttribID& attribute) {
    std::set<dtpTransformation, TransformationOrder> named;
    for (const dtpTransformation& t : getAttributeTransformations(attribute))
        if (t.name == name) named.insert(t);
    return {named.begin(), named.end()};
}

std::vector<dtpTransformation> dtpAttrTreeController::findTransformationsOfNodes(const std::u16string& name,
                                                                                 const std::vector<dtpIntPath>& keys) {
    // The first key alone decides: if it has no node the answer is empty, even when later keys
    // have nodes.
    if (keys.empty() || !model().hasNode(keys.front())) return {};
    std::vector<dtpTransformation> named = findTransformationsOfAttribute(name, model().getNode(keys.front()).id);
    // The later keys' lists are fetched into the cache; they do not change the answer.
    for (size_t i = 1; i < keys.size(); ++i)
        if (model().hasNode(keys[i])) getAttributeTransformations(model().getNode(keys[i]).id);
    return named;
}
