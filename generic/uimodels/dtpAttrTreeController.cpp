// The attribute tree controller: the tree's layout, its lazy loading from the server and the
// built-in pseudo attributes, its reset on session changes, place items and icons.
#include "dtpAttrTreeController.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpTreeView.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>

namespace {

// The asset references' group below the reference types, or one of its types.
bool isAssetReferencePath(const dtpIntPath& key) {
    // True for [4,0] and [4,0,n] only. A reference attribute such as [4,0,2,1] is one level too
    // deep, and [4,1] belongs to the product references.
    return (key.size() == 2 || key.size() == 3) && key[0] == dtpAttrTreeController::kReferenceTypes && key[1] == 0;
}

// Identifiers made up here for groups that no server reply supplies. fetchChildren compares node
// identifiers with those in kReferenceGroups below, so a change there also changes which loader
// runs.
constexpr char16_t kObjectAttrGroup[] = u"zorva.pseudoAttrGrp";
constexpr char16_t kPriceAttrGroup[] = u"zorva.pseudoPriceAttrGrp";
constexpr char16_t kTableTypeGroup[] = u"zorva.tableTypeGrp";
constexpr char16_t kReferenceTypesGroup[] = u"zorva.pseudoRefTypesGrp";
constexpr char16_t kTableAttrGroup[] = u"zorva.pseudoTableGrp";
constexpr char16_t kTemplateSectionReference[] = u"zorva.pseudoTemplateSectionReference";

// The four reference groups below [4]: identifier, label before and after loading.
struct ReferenceGroup {
    const char16_t* id;
    const char* label;
    const char* loadedLabel;
};
// The index is the group number in the path: entry 1 is node [4,1]. referenceTypesOf and the icon
// list in getIconName use the same numbering, so reordering needs all three changed together.
constexpr ReferenceGroup kReferenceGroups[] = {
    {u"zorva.assetRefGrp", "0xa7a00kVORNAssetReferencesKey", "0xa7a00kVORNAssetRefPseudoAttrKey"},
    {u"zorva.productRefGrp", "0xa7a00kVORNProductReferencesKey", "0xa7a00kVORNProductRefPseudoAttrKey"},
    {u"zorva.classificationRefGrp", "0xa7a00kVORNClassificationReferencesKey",
     "0xa7a00kVORNClassificationRefPseudoAttrKey"},
    {u"zorva.entityRefGrp", "0xa7a00kVORNEntityReferencesKey", "0xa7a00kVORNEntityRefPseudoAttrKey"},
};

std::u16string translated(const char* key) { return dtpUserMessageHandler::current().translate(key); }

dtpAttributeGroupDetail groupRecord(const std::u16string& id, const std::u16string& label) {
    dtpAttributeGroupDetail record;
    record.status = dtpUIDBInterface::kStatusOK;
    record.id = dtpAttribID(id);
    record.name = label;
    return record;
}

dtpAttributeDetail attributeRecord(const dtpAttribID& id, const char* labelKey) {
    dtpAttributeDetail detail(id, translated(labelKey));
    detail.status = dtpUIDBInterface::kStatusOK;
    return detail;
}

// Works on a copy, so one price-list identifier can yield several items that differ only in
// termItem.
dtpAttribID withTermItem(const dtpAttribID& id, int32_t termItem) {
    dtpAttribID result(id);
    result.termItem = termItem;
    return result;
}

bool isOKStatus(const dtpServiceResult& result) { return result.status == dtpUIDBInterface::kStatusOK; }

// Names by code unit; names equal in code units by identifier, so that trees are repeatable.
template <class Entry>
void sortByName(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.id.compareTo(b.id) < 0;
    });
}

}  // namespace

dtpAttrTreeController& dtpAttrTreeController::getInstance() {
    // Built on the first call. The constructor attaches to both session subjects, so there is no
    // tree to empty before the controller starts listening.
    static dtpAttrTreeController theController;
    return theController;
}

dtpAttrTreeController::dtpAttrTreeController() {
    attach(&DbConnectionChange::instance());
    attach(&DbContextWorkspaceChange::instance());
    model().reloadTransformations = true;
}

dtpAttrTreeController::~dtpAttrTreeController() = default;

// The tree's fetches run under dtpUIDBInterface::LogOnlyFaults: a failed load is logged here and
// leaves its node as it was, so the logic plug-in logs the server's fault instead of alerting it.
std::vector<dtpAttributeDetail> dtpAttrTreeController::referenceTypesOf(int32_t group) {
    // The guard needs a name: an unnamed temporary would end at the semicolon, before the requests
    // in the switch run.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpContextID context = getUIDBFacade().getContextID();
    switch (group) {
        case 0: return dtpUIDBInterface::getAssetReferenceList(context);
        case 1: return dtpUIDBInterface::getProductReferenceList(context);
        case 2: return dtpUIDBInterface::getClassificationReferenceList(context);
        default: return dtpUIDBInterface::getEntityReferenceList(context);
    }
}

// ---- path classes

bool dtpAttrTreeController::isAssetPath(const dtpIntPath& key) const {
    if (isAssetReferencePath(key)) return true;
    // hasNode comes first because the identifier can only be read from a loaded node. Among the
    // object attributes only the asset content entry counts as an asset.
    return isObjectAttributePath(key) && model().hasNode(key) && model().getNode(key).id == dtpAttribID::assetContentID();
}

bool dtpAttrTreeController::usesReferenceSource(const dtpIntPath& key) const {
    // Asset nodes and table types are ruled out before the kind is read, because their entries may
    // also be of kind kAttribute.
    if (!model().hasNode(key) || isAssetPath(key) || isTableTypePath(key)) return false;
    const dtpAttrTreeNode& node = model().getNode(key);
    return node.kind == dtpAttrTreeNode::kAttribute && node.id != dtpAttribID::pseudoKeyletterID();
}

bool dtpAttrTreeController::usesPriceNumber(const dtpIntPath& key) const {
    // Only the items [2,list,item] qualify. The item is recognised by termItem, not by its index,
    // because updateFromGroupDetail sorts the items by name. Term item 4, the currency, takes no
    // price number.
    return isPricePath(key) && key.size() == 3 && model().hasNode(key) && model().getNode(key).id.termItem != 4;
}

bool dtpAttrTreeController::isFrameAttribute(const dtpIntPath& key) const {
    // Answered before the hasNode test, so the asset references count even while they are not
    // loaded.
    if (isAssetReferencePath(key)) return true;
    if (!model().hasNode(key)) return false;
    const dtpAttribID& id = model().getNode(key).id;
    // Clears the source reference in a copy and compares. The two are equal only if the identifier
    // had no source reference to begin with.
    dtpAttribID plain(id);
    plain.sourceRef = dtpAttribID::SourceRefID();
    return plain == id;
}

bool dtpAttrTreeController::isExpandable(const dtpIntPath& key, bool withAttributeChildren) const {
    if (!model().hasNode(key)) return false;
    const dtpAttrTreeNode& node = model().getNode(key);
    // Groups are expandable even with no children yet, which is what lets an unopened group be
    // loaded on demand.
    if (node.kind == dtpAttrTreeNode::kGroup) return true;
    if (isReferenceTypePath(key)) return true;
    // A server attribute opens only directly below a group. The attributes listed under it have an
    // attribute as parent and stay leaves, which ends the nesting after one level.
    return withAttributeChildren && isAttributeGroupPath(key) && key.size() >= 2 &&
           model().getNode(key.parent()).kind == dtpAttrTreeNode::kGroup;
}

// ---- loading

bool dtpAttrTreeController::deepEnough(const dtpIntPath& key, const char* what) const {
    // A key of 63 steps still passes and may receive children. Those children have 64 steps and
    // are refused, so recursion over a cyclic server hierarchy ends.
    if (static_cast<int32_t>(key.size()) < kMaxDepth) return false;
    DTP_LOG(dtpLog::kError, "%s stopped at %s: the tree is %d levels deep\n", what, key.toString().c_str(),
            static_cast<int>(key.size()));
    return true;
}

dtpAttributeGroupDetail dtpAttrTreeController::getGroupDetail(const std::u16string& identifier, bool recursive) const {
    const dtpUIDBInterface::LogOnlyFaults quiet;
    dtpAttributeGroupDetail reply = getUIDBFacade().getAttributeGroupDetail(dtpDB_ID(identifier), recursive);
    // Sorts the outermost level only. Callers have to check the status themselves, since a failed
    // reply is returned like any other.
    sortByName(reply.groups);
    sortByName(reply.attributes);
    return reply;
}

dtpIntPath dtpAttrTreeController::getRootPath() {
    // The missing root node is the sign that the tree must be built. After a failed request no
    // root is set, so the next call tries again.
    if (!model().hasNode(model().rootKey) && dtpUIDBInterface::isConnected()) {
        const dtpAttributeGroupDetail root = getGroupDetail(u"", false);
        if (isOKStatus(root)) {
            // The root is created before the branches because buildBuiltInBranches returns at once
            // when there is no root.
            model().setRootNode(kBranchCount);
            updateFromGroupDetail({kAttributeGroups}, dtpAttrTreeNode(), root);
            buildBuiltInBranches();
        } else {
            ++failedLoads;
            DTP_LOG(dtpLog::kError, "the root attribute group could not be loaded: %ls\n", root.status.c_str());
        }
    }
    return model().rootKey;
}

void dtpAttrTreeController::buildBuiltInBranches() {
    // Built once per process, so the labels keep the translation of the first call. Session
    // changes leave this record alone, as nothing in it comes from the server.
    static const dtpAttributeGroupDetail objectAttributes = [] {
        dtpAttributeGroupDetail record = groupRecord(kObjectAttrGroup, translated("0xa7a00kinVORNObjectAttrGroupKey"));
        record.attributes = {
            attributeRecord(dtpAttribID::pseudoObjectID(), "0xa7a00kinVORNObjIDPseudoAttrKey"),
            attributeRecord(dtpAttribID::pseudoObjectNameID(), "0xa7a00kinVORNObjNamePseudoAttrKey"),
            attributeRecord(dtpAttribID::pseudoKeyletterID(), "0xa7a00kVORNKeyletterPseudoAttrKey"),
            attributeRecord(dtpAttribID::assetContentID(), "0xa7a00kVORNAssetContentAttrKey"),
            attributeRecord(dtpAttribID::pseudoAttrValueID(), "0xa7a00kVORNAttrValueAttrKey"),
            attributeRecord(dtpAttribID::pseudoVariantInfoID(), "0xa7a00kVORNVariantInfoPseudoAttrKey"),
            attributeRecord(dtpAttribID::pseudoExportDataID(), "0xa7a00kVORNExportDataPseudoAttrKey")};
        return record;
    }();
    static const dtpAttributeGroupDetail tableAttributes = [] {
        dtpAttributeGroupDetail record = groupRecord(kTableAttrGroup, translated("0xa7a00kinVORNTableAttrGroupKey"));
        record.attributes = {attributeRecord(dtpAttribID::pseudoTableTextID(), "0xa7a00kVORNTableTextPseudoAttrKey")};
        return record;
    }();
    if (!model().hasNode(model().rootKey)) return;
    updateFromGroupDetail({kObjectAttributes}, dtpAttrTreeNode(), objectAttributes);
    // When the price lists could not be loaded this passes a default record, so the branch is
    // still written but holds no price lists.
    updateFromGroupDetail({kPrices}, dtpAttrTreeNode(), loadPriceGroupDetail());
    // An empty group for now. Its entries are requested by fetchTableTypes when the branch is
    // opened.
    updateFromGroupDetail({kTableTypes}, dtpAttrTreeNode(),
                          groupRecord(kTableTypeGroup, translated("0xa7a00kinVORNTableTypePseudoAttrKey")));
    // An existing reference branch is left alone, because writing it again would put back the
    // labels used before loading.
    if (dtpUIDBInterface::isConnected() && !model().hasNode({kReferenceTypes})) {
        dtpAttributeGroupDetail references =
            groupRecord(kReferenceTypesGroup, translated("0xa7a00kVORNReferenceTypesGroupKey"));
        // The groups are added in table order and never sorted by name, since the second step of
        // the path has to remain the group number.
        for (const ReferenceGroup& group : kReferenceGroups)
            references.groups.push_back(groupRecord(group.id, translated(group.label)));
        updateFromGroupDetail({kReferenceTypes}, dtpAttrTreeNode(), references);
    }
    updateFromGroupDetail({kTableAttributes}, dtpAttrTreeNode(), tableAttributes);
}

const dtpAttributeGroupDetail& dtpAttrTreeController::loadPriceGroupDetail() {
    if (priceGroupLoaded) return priceGroup;
    // Set before the request, so a failed load is not repeated on each call. update() clears the
    // flag, and the next session asks again.
    priceGroupLoaded = true;
    priceGroup = dtpAttributeGroupDetail();
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpUserTypeDetail priceLists = getUIDBFacade().getUserTypeDetail(dtpUIDBFacade::makeTermListRootTypeID());
    if (!isOKStatus(priceLists)) return priceGroup;
    priceGroup = groupRecord(kPriceAttrGroup, priceLists.info.name);
    for (const dtpUserTypeDetail::Info& list : priceLists.children) {
        // Every price list gets the same group identifier. The lists are told apart by their name
        // and by the price identifier in their items.
        dtpAttributeGroupDetail group = groupRecord(kPriceAttrGroup, list.name);
        const dtpAttribID price(list.id.id);
        group.attributes = {attributeRecord(withTermItem(price, 4), "0xa7a00kVORNPriceCurrencyPseudoAttrKey"),
                            attributeRecord(withTermItem(price, 1), "0xa7a00kVORNPriceValuePseudoAttrKey"),
                            attributeRecord(withTermItem(price, 2), "0xa7a00kVORNPriceMinQuantityPseudoAttrKey"),
                            attributeRecord(withTermItem(price, 3), "0xa7a00kVORNPriceMaxQuantityPseudoAttrKey")};
        priceGroup.groups.push_back(group);
    }
    return priceGroup;
}

const std::vector<dtpAttributeDetail>& dtpAttrTreeController::loadAttributeMetaList() {
    if (attributeMetaLoaded) return attributeMetaList;
    // Marked as loaded even if the request below fails. The list then holds just the object name
    // until update() clears the flag.
    attributeMetaLoaded = true;
    attributeMetaList = {attributeRecord(dtpAttribID::pseudoObjectNameID(), "0xa7a00kinVORNObjNamePseudoAttrKey")};
    const dtpUIDBFacade& session = getUIDBFacade();
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpUserTypeDetail normal = session.getUserTypeDetail(dtpUIDBFacade::makeNormalAttributeTypeID());
    if (!isOKStatus(normal)) return attributeMetaList;
    // The set removes duplicates and fixes the order by identifier, so the children made from this
    // list get the same indexes on each load.
    const std::set<dtpAttribID> attributes(normal.validAttributes.begin(), normal.validAttributes.end());
    session.cacheAttributeNames(attributes);
    for (const dtpAttribID& attribute : attributes)
        attributeMetaList.emplace_back(attribute, session.getAttributeName(attribute));
    return attributeMetaList;
}

void dtpAttrTreeController::dropChildren(const dtpIntPath& key) {
    // Runs from the last child to the first, so a deletion cannot shift a child that is still to
    // be visited. The count is read once, before the first deletion.
    for (int32_t i = model().getNode(key).childCount - 1; i >= 0; --i)
        if (model().hasNode(key.child(i))) model().deleteChild(key.child(i));
}

bool dtpAttrTreeController::updateFromGroupDetail(const dtpIntPath& key, const dtpAttrTreeNode& node,
                                                  const dtpAttributeGroupDetail& record) {
    if (deepEnough(key, "updateFromGroupDetail")) return false;
    // Groups take the first indexes and attributes follow. With one group and two attributes the
    // group is child 0 and the attributes are children 1 and 2.
    const int32_t groups = static_cast<int32_t>(record.groups.size());
    const int32_t count = groups + static_cast<int32_t>(record.attributes.size());
    // The former count comes from the passed node, not from the model, so callers that change
    // children first have to pass a fresh copy.
    const int32_t old = node.childCount;
    // Removes the surplus at the end. With five old children and a count of three, children 4 and
    // 3 are deleted and 0 to 2 are overwritten.
    for (int32_t i = old - 1; i >= count; --i)
        if (model().hasNode(key.child(i))) model().deleteChild(key.child(i));
    // A reference type has children but remains an attribute with its own label. Turned into a
    // group, it would get another icon and text type and would be loaded as a server group.
    const bool referenceType = isReferenceTypePath(key);
    bool changed = model().setNode(key, record.id, referenceType ? node.label : record.name,
                                   referenceType ? dtpAttrTreeNode::kAttribute : dtpAttrTreeNode::kGroup, count);
    changed = changed || count != old;
    for (int32_t k = 0; k < groups; ++k) {
        const dtpAttributeGroupDetail& group = record.groups[size_t(k)];
        const dtpIntPath child = key.child(k);
        // What a former node at this index held belongs to another group.
        if (model().hasNode(child) && model().getNode(child).id != group.id) dropChildren(child);
        // setNode stands left of the || so that it runs even when changed is already true. The
        // same order is used for the calls below.
        changed = model().setNode(child, group.id, group.name, dtpAttrTreeNode::kGroup, -1) || changed;
        if ((!group.groups.empty() || !group.attributes.empty()) && model().hasNode(child))
            changed = updateFromGroupDetail(child, dtpAttrTreeNode(model().getNode(child)), group) || changed;
    }
    // Attributes are sorted here for every caller, in a copy because the record is const. Groups
    // keep the order in which the caller supplied them.
    std::vector<dtpAttributeDetail> attributes = record.attributes;
    sortByName(attributes);
    for (size_t j = 0; j < attributes.size(); ++j) {
        const dtpIntPath child = key.child(groups + static_cast<int32_t>(j));
        // An attribute's loaded children are fetched again on demand.
        if (model().getNode(child).childCount > 0) dropChildren(child);
        changed = model().setNode(child, attributes[j].id, attributes[j].name, dtpAttrTreeNode::kAttribute, 0) || changed;
    }
    return changed;
}

bool dtpAttrTreeController::loadChildren(const dtpIntPath& key) {
    // Passes a copy of the node, because the loaders still read it after they have begun to change
    // the model.
    return model().hasNode(key) && fetchChildren(key, dtpAttrTreeNode(model().getNode(key)));
}

bool dtpAttrTreeController::fetchChildren(const dtpIntPath& key, const dtpAttrTreeNode& node) {
    // The object, price and table attributes and the four reference groups are complete once
    // built, so there is nothing to fetch for them.
    if (!isExpandable(key, true) || isObjectAttributePath(key) || isPricePath(key) || isTableAttributePath(key) ||
        key == dtpIntPath{kReferenceTypes} || deepEnough(key, "fetchChildren"))
        return false;
    // Tested before the group kind: table-type folders are groups too and would otherwise be
    // requested as attribute groups.
    if (isTableTypePath(key)) return fetchTableTypes(key, node);
    if (node.kind == dtpAttrTreeNode::kGroup) {
        // The reference groups are of kind kGroup as well, so they are picked out by identifier
        // before the server group request takes the rest.
        for (int32_t group = 0; group < kReferenceGroupCount; ++group)
            if (node.id.id == kReferenceGroups[group].id) return fetchReferenceTypes(key, node, group);
        return fetchServerGroup(key, node);
    }
    if (isReferenceTypePath(key)) return fetchReferenceAttributes(key, node);
    // What remains is a server attribute directly below a group, the one other case that
    // isExpandable lets through.
    return fetchAttributeMeta(key, node);
}

bool dtpAttrTreeController::fetchTableTypes(const dtpIntPath& key, const dtpAttrTreeNode& node) {
    // The branch node carries an identifier made in this code, so it is not sent as the parent
    // folder. Deeper folders send their own.
    const std::u16string parent = key == dtpIntPath{kTableTypes} ? u"" : node.id.id;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    std::vector<dtpTableTypeDetail> entries = getUIDBFacade().getTableTypeDetail(parent);
    sortByName(entries);
    std::stable_partition(entries.begin(), entries.end(), [](const dtpTableTypeDetail& e) { return e.isGroup; });
    dtpAttributeGroupDetail record = groupRecord(node.id.id, node.label);
    // groupRecord builds the identifier from its text alone. Restoring the node's full identifier
    // keeps its other parts, so a refresh does not show up as a change.
    record.id = node.id;
    for (const dtpTableTypeDetail& entry : entries) {
        // A folder inside itself would be opened again at each level by loadSubtree. Only the
        // direct case is caught here; a longer cycle ends at kMaxDepth.
        if (entry.id.id == node.id.id) {
            DTP_LOG(dtpLog::kError, "the table-type folder %ls lists itself: left out\n", entry.id.id.c_str());
            continue;
        }
        if (entry.isGroup) {
            dtpAttributeGroupDetail folder = groupRecord(entry.id.id, entry.name);
            folder.status = entry.status;
            record.groups.push_back(folder);
        } else {
            record.attributes.emplace_back(entry.id, entry.name);
        }
    }
    return updateFromGroupDetail(key, node, record);
}

bool dtpAttrTreeController::fetchServerGroup(const dtpIntPath& key, const dtpAttrTreeNode& node) {
    const dtpAttributeGroupDetail reply = getGroupDetail(node.id.id, false);
    if (!isOKStatus(reply)) {
        // The node keeps what it showed; the session front has the reason.
        ++failedLoads;
        DTP_LOG(dtpLog::kError, "the attribute group %ls could not be loaded (%ls); it keeps its %d children\n",
                node.id.id.c_str(), reply.status.c_str(), static_cast<int>(node.childCount));
        return false;
    }
    // Done only after a good reply. Everything loaded deeper goes as well and is fetched again
    // when opened.
    dropChildren(key);
    // The node is read again because dropChildren may have changed its child count, which
    // updateFromGroupDetail takes as the old count.
    return updateFromGroupDetail(key, dtpAttrTreeNode(model().getNode(key)), reply);
}

bool dtpAttrTreeController::fetchReferenceTypes(const dtpIntPath& key, const dtpAttrTreeNode& node, int32_t group) {
    // The first load also replaces the group's label with the one for loaded groups, so the call
    // can report a change even when no types came back.
    dtpAttributeGroupDetail record = groupRecord(node.id.id, translated(kReferenceGroups[group].loadedLabel));
    record.id = node.id;
    for (const dtpAttributeDetail& type : referenceTypesOf(group)) record.attributes.emplace_back(type.id, type.name);
    sortByName(record.attributes);
    // The reference attributes are fetched again on demand.
    for (int32_t i = 0; i < node.childCount; ++i)
        if (model().hasNode(key.child(i))) dropChildren(key.child(i));
    return updateFromGroupDetail(key, dtpAttrTreeNode(model().getNode(key)), record);
}

bool dtpAttrTreeController::fetchReferenceAttributes(const dtpIntPath& key, const dtpAttrTreeNode& node) {
    dtpAttributeGroupDetail record = groupRecord(node.id.id, node.label);
    record.id = node.id;
    const dtpUIDBInterface::LogOnlyFaults quiet;
    for (const dtpAttributeDetail& attribute : getUIDBFacade().getRefAttributes(dtpDB_ID(node.id.id))) {
        // Cuts at the first dot only: "a.b.c" becomes "b.c", and a name without a dot is kept
        // whole.
        const size_t stop = attribute.name.find(u'.');
        dtpAttributeDetail shortened(attribute.id, stop == std::u16string::npos ? attribute.name
                                                                                : attribute.name.substr(stop + 1));
        // Made with the reference type as attribute reference, so that a refresh finds them unchanged.
        shortened.id.setAttributeRefID(node.id.id);
        record.attributes.push_back(shortened);
    }
    sortByName(record.attributes);
    return updateFromGroupDetail(key, node, record);
}

bool dtpAttrTreeController::fetchAttributeMeta(const dtpIntPath& key, const dtpAttrTreeNode& node) {
    // The same cached list serves every attribute, so opening further attributes sends no new
    // request.
    const std::vector<dtpAttributeDetail>& list = loadAttributeMetaList();
    const int32_t n = static_cast<int32_t>(list.size());
    // Compares counts, not contents. The list holds at least the object name, so an attribute with
    // no children is always filled.
    if (node.childCount == n) return false;
    model().setNode(key, node.id, node.label, node.kind, n);
    for (int32_t k = 0; k < n; ++k)
        model().setNode(key.child(k), list[size_t(k)].id, list[size_t(k)].name, dtpAttrTreeNode::kAttribute, 0);
    return true;
}

void dtpAttrTreeController::loadNode(const dtpIntPath& key, bool recursive) {
    if (!model().hasNode(key) || deepEnough(key, "loadNode")) return;
    // A missing first child stands for "not loaded". A node that turned out empty is therefore
    // asked again on each call.
    if (!model().hasNode(key.child(0))) loadChildren(key);
    if (!recursive) return;
    // The count is read after loading. Below the server groups this also opens attributes and
    // gives each one the whole attribute list; loadSubtree descends into groups only and avoids
    // that.
    for (int32_t i = model().getNode(key).childCount - 1; i >= 0; --i) loadNode(key.child(i), true);
}

bool dtpAttrTreeController::loadSubtree(const dtpIntPath& key) {
    // The walk goes on even when this returns false, because groups below an unchanged or failed
    // node can still have new content.
    bool changed = loadChildren(key);
    if (!model().hasNode(key) || deepEnough(key, "loadSubtree")) return changed;
    // Folders already loaded are asked again too: their content may have changed.
    for (int32_t i = 0; i < model().getNode(key).childCount; ++i)
        if (model().getNode(key.child(i)).kind == dtpAttrTreeNode::kGroup) changed = loadSubtree(key.child(i)) || changed;
    return changed;
}

void dtpAttrTreeController::loadGroupPath(const dtpIntPath& key, const dtpAttributeGroupDetail& path) {
    // The end of the path. An entry with no content of its own is already visible once its parent
    // has been loaded.
    if (path.groups.empty() && path.attributes.empty()) return;
    // The node must be the group that the path names. For a path root, A, weight, the call loads
    // the root group, then A, and stops there because attributes are not followed.
    if (!model().hasNode(key) || model().getNode(key).id.id != path.id.id || deepEnough(key, "loadGroupPath")) return;
    loadNode(key, false);
    for (const dtpAttributeGroupDetail& group : path.groups) {
        for (int32_t i = 0; i < model().getNode(key).childCount; ++i) {
            const dtpAttrTreeNode& child = model().getNode(key.child(i));
            if (child.kind != dtpAttrTreeNode::kGroup || child.id.id != group.id.id) continue;
            loadGroupPath(key.child(i), group);
            // One match is enough, and the nested call may have changed the model, so the child
            // reference is not read again.
            break;
        }
    }
}

// ---- place items and icons

void dtpAttrTreeController::getAttribID(dtpPlaceData& placeData, const dtpIntPath& key,
                                        const dtpVORNObjectRef& objectRef) const {
    if (!model().hasNode(key)) return;
    const dtpAttrTreeNode& node = model().getNode(key);
    // The order decides. The group [4,0] gets 2 as an asset path, not 7, while [4,1] gets 7 and
    // its types get 8. Table types get 3 for folders and entries alike.
    const int32_t textType = isTableTypePath(key)                           ? 3
                             : isAssetPath(key)                             ? 2
                             : node.kind == dtpAttrTreeNode::kAttribute ? 8
                                                                            : 7;
    dtpAttribID id(node.id);
    // With a panel value of 3, a price value item gets 3, while the currency item and every node
    // outside the price lists get 0.
    id.priceNumber = usesPriceNumber(key) ? priceNumber : 0;
    id.transformation = dtpTransformation::ID(transformation.id);
    // This one source is stored as an attribute reference, and for every kind of node. Other
    // sources are set as source reference, and only where usesReferenceSource allows it.
    if (referenceSource == kTemplateSectionReference)
        id.setAttributeRefID(referenceSource);
    else if (usesReferenceSource(key))
        id.setSourceRefID(referenceSource, u"");
    dtpVORNObjectRef object = objectRef;
    // For an attribute listed under another attribute, the place refers to the upper attribute
    // instead of the given object. With [0,2,5] an attribute, [0,2,5,1] yields an item about
    // [0,2,5].
    if (isAttributeGroupPath(key) && node.kind == dtpAttrTreeNode::kAttribute && key.size() >= 2 &&
        model().hasNode(key.parent()) && model().getNode(key.parent()).kind == dtpAttrTreeNode::kAttribute)
        object = dtpVORNObjectRef::Factory::createAttributeRef(model().getNode(key.parent()).id);
    // A reference attribute [4,g,t,a] also hands over the identifier of its reference type
    // [4,g,t].
    if (isReferenceAttributePath(key))
        placeData.addAttribPlace(object, id, textType, model().getNode(key.parent()).id);
    else
        placeData.addAttribPlace(object, id, textType);
}

std::u16string dtpAttrTreeController::getIconName(const dtpIntPath& key) const {
    if (!model().hasNode(key)) return u"";
    const dtpAttrTreeNode& node = model().getNode(key);
    // Groups are settled first, so [4,0] shows the group icon although isAssetPath is true for it.
    if (node.kind == dtpAttrTreeNode::kGroup) return isTableTypePath(key) ? u"TableTypesGroup.gif" : u"AttributeGroup.gif";
    if (isTableTypePath(key)) return u"TableTypes.gif";
    if (isReferenceTypePath(key)) {
        static const char16_t* const icons[] = {u"AssetReference.gif", u"ProductReference.gif",
                                                u"ClassificationReference.gif", u"EntityReference.gif"};
        // The second step of the path picks the icon, so [4,2,n] gets the classification icon. An
        // index outside the list falls through to the general icons.
        if (key[1] >= 0 && key[1] < kReferenceGroupCount) return icons[key[1]];
    }
    // The asset reference types have returned above, so the first icon is reached by the asset
    // content attribute among the object attributes.
    return isAssetPath(key) ? u"ReferenceType.gif" : u"Attribute.gif";
}

// ---- session changes

void dtpAttrTreeController::update(Subject* subject) {
    if (subject != &DbConnectionChange::instance() && subject != &DbContextWorkspaceChange::instance()) return;
    // A view may register or leave while it is told.
    const std::set<dtpTreeView*> told = views;
    if (model().hasNode(model().rootKey)) {
        // The views let go of the tree before its nodes are deleted.
        for (dtpTreeView* view : told) view->clearView();
        model().deleteChild(model().rootKey);
    }
    model().reloadTransformations = true;
    model().allTransformations.clear();
    model().attributeTransformations.clear();
    selectedPath.clear();
    searchKey = dtpAttribID();
    // Without this the rebuilt tree would show the price lists and attribute names of the former
    // session.
    priceGroupLoaded = attributeMetaLoaded = false;
    // Comes last, since a view that calls getRootPath while reloading must find the old root gone
    // and the caches cleared. Views are told even if there was no tree, so a first connection
    // fills them.
    for (dtpTreeView* view : told) view->reloadView();
}
