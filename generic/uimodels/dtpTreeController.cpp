// The object tree's controller: the root, expansions, node details and their population, labels,
// preview paths, place data and the document filter.
#include "dtpTreeController.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Not owned here. It stays null until a host is installed, so the uses below test it first:
// without a host the panel steps are skipped and preview paths stay empty.
dtpTreeController::Host* installedObjectTreeHost = nullptr;

// Object type kinds and asset forms of the requests.
constexpr int32_t kProductTypeKind = 1;
constexpr int32_t kAssetFormTree = 5;
constexpr int32_t kAssetFormFile = 1;
constexpr int32_t kTableFormAll = 1;
// The user type of objects whose drop goes to the plug-in's place command.
constexpr char16_t kExportManagerConfig[] = u"zorva.ExportManagerConfig";

std::u16string translatedKey(const char* key) { return dtpUserMessageHandler::current().translate(key); }

// Status is judged per detail: within one answer to many requests, some details can be usable and
// others not.
bool isOKDetail(const dtpObjectDetail& detail) { return detail.status == dtpUIDBInterface::kStatusOK; }

// Hands out the stored list itself, not a copy, so that fetchNodeDetail can remove entries from
// the detail it is about to return.
std::vector<dtpObjectDetail>& childrenOf(dtpObjectDetail& detail) {
    return detail.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef];
}

// One fetch of many details, whose server faults go to the log only (the tree logs its own line).
std::vector<dtpObjectDetail> fetchQuietly(const std::vector<dtpObjectDetailRequest>& requests) {
    // A named local lives until the call in the return statement has finished; an unnamed
    // temporary would be gone before the request is made.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    return getUIDBFacade().getObjectList(requests);
}

}  // namespace

void dtpTreeController::installHost(Host* host) { installedObjectTreeHost = host; }

dtpTreeController::Host* dtpTreeController::host() { return installedObjectTreeHost; }

dtpTreeController::Display dtpTreeController::settingsDisplay() {
    // Read anew on each call, so a changed setting takes effect with the next fetch. The braces
    // fill Display by position: attributes, tables, assets.
    const dtpVORNAppDataHolder settings = dtpUIDBFacade::hostAppData();
    return {settings.SA, settings.ST, settings.SI};
}

dtpTreeController& dtpTreeController::getInstance() {
    static dtpTreeController controller;
    return controller;
}

// Subscribes to the two events after which stored nodes no longer match the session; update
// handles both the same way.
dtpTreeController::dtpTreeController() {
    attach(&DbConnectionChange::instance());
    attach(&DbContextWorkspaceChange::instance());
}

void dtpTreeController::update(Subject* subject) {
    if (subject != &DbConnectionChange::instance() && subject != &DbContextWorkspaceChange::instance()) return;
    // The term lists belong to the connection that was left; the next price label fetches them
    // again.
    termLists.reset();
    dtpTreeModel& model = dtpTreeModel::getInstance();
    // The panel lets go of its rows before the nodes they show are deleted.
    if (model.isValid({})) {
        if (host()) host()->emptyTreePanel();
        // Deleting the empty path removes the whole tree, since every path starts with it. This
        // must come before the refresh: loadRoot returns a stored root unchanged and would never
        // ask the server again.
        model.deleteChild({});
    }
    refreshTree();
}

void dtpTreeController::refreshTree() {
    if (host()) host()->refreshTreePanel();
}

// ---- fetching and storing

dtpTreeModel& dtpTreeController::loadRoot() {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    if (model.isValid({}) || !dtpUIDBInterface::isConnected()) return model;
    // No root is stored at this point, so fetchNodeDetail builds its request from an empty object
    // reference.
    const std::optional<dtpObjectDetail> root = fetchNodeDetail({});
    if (!root) return model;
    // The root must be stored before populateNode runs, because updateObjectNode keeps the empty
    // reference only for a root it finds in the model. The count given here is provisional: with 3
    // child objects and 2 attributes it is 3, and populateNode then raises it to 5.
    model.setRootNode(static_cast<int32_t>(root->getChildren().size()));
    populateNode({}, *root);
    return model;
}

bool dtpTreeController::expandNode(const dtpIntPath& path) {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // Attribute, table and asset nodes have nothing to fetch. The root is stored as an object node
    // and passes this test.
    if (!model.isValid(path) || model.getNode(path).kind != dtpTreeModel::Node::kObject) return false;
    const std::optional<dtpObjectDetail> detail = fetchNodeDetail(path);
    // False has two meanings here: the fetch failed, or it succeeded and nothing differed from
    // what was stored.
    return detail && populateNode(path, *detail);
}

bool dtpTreeController::insidePublication(const dtpIntPath& path) const {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // The walk starts at the node itself, so a publication counts as being inside one. It stops
    // before the root, whose type is not looked at.
    for (dtpIntPath at = path; !at.isRoot(); at = at.parent()) {
        const std::u16string& type = model.getNode(at).objectRef.objectTypeID;
        if (type == u"Publication" || type == u"PublicationGroup") return true;
    }
    return false;
}

std::optional<dtpObjectDetail> dtpTreeController::fetchNodeDetail(const dtpIntPath& path) {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    const dtpUIDBFacade& session = getUIDBFacade();
    // The root is treated like a path that is not stored: both ask for the empty reference, which
    // the server answers with the top of the hierarchy.
    const bool stored = model.isValid(path) && !model.isRoot(path);
    dtpObjectDetailRequest request;
    if (!stored) {
        request = session.makeObjectRequest(dtpVORNObjectRef());
    } else {
        const dtpVORNObjectRef& object = model.getNode(path).objectRef;
        const bool product = dtpUIDBInterface::getObjectTypeKind(object.objectTypeID) == kProductTypeKind;
        // Below a publication, objects are read from the main workspace, except products, which
        // keep the ordinary request even there. Outside publications every object gets the
        // ordinary request.
        request = insidePublication(path) && !product ? session.makeMainWorkspaceObjectRequest(object)
                                                      : session.makeObjectRequest(object);
    }
    const Display display = settingsDisplay();
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    // Any mode but "none" asks for all attributes. The mode that shows only valued ones is applied
    // later, by the node's own index mapping, so the stored children are the same for both.
    selector.getAllAttr = display.attributes != dtpTreeModel::kNoAttributes;
    if (display.assets) {
        selector.getAllAsset = true;
        selector.assetForm = kAssetFormTree;
    } else if (stored && model.getNode(path).kind == dtpTreeModel::Node::kObject) {
        // Even with assets hidden, the primary image is requested, because getPreviewPath looks
        // for its asset node among the object's children. It is stored like other assets and left
        // out of the shown count.
        selector.assets.insert({dtpAttribID(primaryImageAttribute()), {}, {}});
        selector.assetForm = kAssetFormTree;
    }
    if (display.tables) selector.tableForm = kTableFormAll;
    // The children are asked for at every level: the server's root object lists the top ones.
    request.addDefaultSelector();

    std::vector<dtpObjectDetail> answer = fetchQuietly({request});
    if (answer.empty() || !isOKDetail(answer.front())) {
        DTP_LOG(dtpLog::kError, "Object tree: no detail of \"%ls\": %ls\n", request.objectRef.objectID.c_str(),
                answer.empty() ? u"the server could not be asked" : answer.front().status.c_str());
        return std::nullopt;
    }
    dtpObjectDetail detail = std::move(answer.front());
    // An answer from the current workspace needs no second look at its children. This also ends
    // the work when the main workspace is the current one.
    if (request.workspaceID == session.getCurrentVersion().workspace) return detail;

    // Products below a publication come from the main workspace; they are shown as the current
    // workspace has them, and left out when it has none. One request for all of them.
    std::vector<dtpObjectDetail>& children = childrenOf(detail);
    // Runs parallel to the second request: products[k] is the position in children of the object
    // asked for by again[k]. For children product, group, product it holds 0 and 2.
    std::vector<size_t> products;
    std::vector<dtpObjectDetailRequest> again;
    for (size_t i = 0; i < children.size(); ++i) {
        if (dtpUIDBInterface::getObjectTypeKind(children[i].objectRef.objectTypeID) != kProductTypeKind) continue;
        products.push_back(i);
        again.push_back(session.makeObjectRequest(children[i].objectRef));
    }
    if (again.empty()) return detail;
    // Answers are matched to the requests by position. A product whose answer is missing or not OK
    // is left out, so an empty answer leaves out all of them.
    const std::vector<dtpObjectDetail> current = fetchQuietly(again);
    std::vector<bool> keep(children.size(), true);
    for (size_t k = 0; k < products.size(); ++k)
        if (k >= current.size() || !isOKDetail(current[k])) keep[products[k]] = false;
    size_t out = 0;
    for (size_t i = 0; i < children.size(); ++i)
        if (keep[i]) children[out++] = std::move(children[i]);
    children.resize(out);
    return detail;
}

std::vector<dtpAttribID> dtpTreeController::numberedAssetAttributes(const std::vector<dtpAssetDetail>& assets) {
    std::vector<dtpAttribID> numbered;
    numbered.reserve(assets.size());
    int32_t occurrence = 0;
    for (size_t i = 0; i < assets.size(); ++i) {
        // Only the identifier decides whether a run goes on; the other parts of the attribute are
        // ignored. The first asset has no predecessor and starts at 1.
        const bool sameRun = i > 0 && assets[i].attribID.id == assets[i - 1].attribID.id;
        occurrence = sameRun ? occurrence + 1 : 1;
        dtpAttribID id = assets[i].attribID;
        // Written into a copy, so the assets keep their own numbers. Because the field now holds
        // an occurrence number, it is stripped again before a name is looked up or the server is
        // asked.
        id.priceNumber = occurrence;
        numbered.push_back(std::move(id));
    }
    return numbered;
}

void dtpTreeController::sortAttributes(std::vector<dtpAttributeValue>& values) {
    // Names are looked up once per value (from the session's cache), not once per comparison, as
    // the labels show them: without the price number.
    struct Keyed {
        std::u16string name;
        dtpAttributeValue* value;
    };
    // The entries point into values, so that vector must not grow or shrink until they have been
    // moved out below.
    std::vector<Keyed> keyed;
    keyed.reserve(values.size());
    // Price parts get an empty name because the comparison never reads it for them, which saves
    // the lookup.
    for (dtpAttributeValue& value : values)
        keyed.push_back({value.attribID.termItem == 0
                             ? getUIDBFacade().getAttributeName(dtpAttribID::withoutPriceNumber(value.attribID))
                             : u"",
                         &value});
    // For example, Weight (item 0), P item 2 number 1, P item 1 number 2 and Colour (item 0) come
    // out as Colour, Weight, P item 1, P item 2. The term item is compared before the price
    // number, so the parts of one price do not stay together.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        const dtpAttribID& a = x.value->attribID;
        const dtpAttribID& b = y.value->attribID;
        // Plain attributes (term item 0) first, by name; price parts by term item.
        if (a.termItem != b.termItem) return a.termItem < b.termItem;
        if (a.termItem == 0 && x.name != y.name) return x.name < y.name;
        if (const int order = dtpDB_ID::compareText(a.id, b.id); order != 0) return order < 0;
        return a.priceNumber < b.priceNumber;
    });
    // Moved into a second vector, since overwriting values in place would destroy elements that
    // later entries still point to.
    std::vector<dtpAttributeValue> sorted;
    sorted.reserve(values.size());
    for (Keyed& k : keyed) sorted.push_back(std::move(*k.value));
    values = std::move(sorted);
}

bool dtpTreeController::populateNode(const dtpIntPath& path, const dtpObjectDetail& detail) {
    // A detail without a status carries no answer; storing it would wipe the children already
    // there.
    if (detail.status.empty()) return false;
    dtpTreeModel& model = dtpTreeModel::getInstance();
    const std::vector<dtpObjectDetail>& objects = detail.getChildren();
    // The children are laid out in four consecutive ranges: attributes, tables, assets, objects.
    // With A = 2, T = 1, S = 3 and 2 objects, the attributes take indices 0 and 1, the table 2,
    // the assets 3 to 5 and the objects 6 and 7. The index mapping in the node relies on this
    // order.
    const auto A = static_cast<int32_t>(detail.attributes.size());
    const auto T = static_cast<int32_t>(detail.tables.size());
    const auto S = static_cast<int32_t>(detail.assets.size());
    const int32_t total = A + T + S + static_cast<int32_t>(objects.size());
    // Taken before anything is changed, because deleteChild lowers the stored count with each
    // deletion.
    const int32_t oldCount = model.isValid(path) ? model.getNode(path).childCount : 0;
    // Drops children beyond the new end, last first. A child can be counted without being stored,
    // hence the test before each deletion.
    for (int32_t i = oldCount - 1; i >= total; --i)
        if (model.isValid(path.child(i))) model.deleteChild(path.child(i));
    // The parent comes before its children: if it has become another object, replaceNode deletes
    // everything below it, which would include children stored earlier in this call.
    bool changed = updateObjectNode(path, detail, total);
    // Catches a shrinking list. Going from 8 children to 5, the deletions above have already
    // brought the stored count to 5, so updateObjectNode sees no difference.
    changed = changed || total != oldCount;

    // One request for the names of every label below.
    const dtpUIDBFacade& session = getUIDBFacade();
    std::set<dtpAttribID> names;
    for (const dtpAttributeValue& value : detail.attributes) names.insert(value.attribID);
    for (const dtpTable& table : detail.tables) names.insert(table.fTableType);
    for (const dtpAssetDetail& asset : detail.assets) names.insert(dtpAttribID::withoutPriceNumber(asset.attribID));
    if (!names.empty()) session.cacheAttributeNames(names);

    // Sorted only after the names are cached, because sortAttributes looks up the name of each
    // plain attribute.
    std::vector<dtpAttributeValue> sorted = detail.attributes;
    sortAttributes(sorted);
    std::vector<int32_t> valued;
    for (int32_t i = 0; i < A; ++i) {
        const dtpAttributeValue& value = sorted[static_cast<size_t>(i)];
        // The non-short-circuiting |= matters here and in the loops below: with ||, the first
        // change would keep all later children from being stored.
        changed |= updateAttributeNode(path.child(i), detail.objectRef, value.attribID, value.getValueString(u", ", true),
                                       dtpTreeModel::Node::kAttribute, u"");
        // Attributes fill the first range, so a position in the sorted list is also the child
        // index that setChildRanges expects.
        if (!value.values.empty()) valued.push_back(i);
    }
    model.setChildRanges(path, static_cast<uint64_t>(A), static_cast<uint64_t>(T), static_cast<uint64_t>(S),
                         std::move(valued));
    for (int32_t j = 0; j < T; ++j)
        changed |= updateAttributeNode(path.child(A + j), detail.objectRef, detail.tables[static_cast<size_t>(j)].fTableType,
                                       u"", dtpTreeModel::Node::kTable, u"");

    // The names of the assets' objects, in one request.
    std::map<std::u16string, std::u16string> assetNames;
    if (S > 0) {
        std::vector<dtpObjectDetailRequest> requests;
        requests.reserve(detail.assets.size());
        for (const dtpAssetDetail& asset : detail.assets) requests.push_back(session.makeObjectRequest(asset.assetRef));
        // Matched by object identifier, not by position, so a failed detail only costs its own
        // asset the name; that asset then falls back to the name in its own detail.
        for (const dtpObjectDetail& object : fetchQuietly(requests))
            if (isOKDetail(object)) assetNames[object.objectRef.objectID] = object.name;
    }
    const std::vector<dtpAttribID> numbered = numberedAssetAttributes(detail.assets);
    for (int32_t k = 0; k < S; ++k) {
        const dtpAssetDetail& asset = detail.assets[static_cast<size_t>(k)];
        const auto named = assetNames.find(asset.assetRef.objectID);
        const std::u16string& text = named != assetNames.end() && !named->second.empty() ? named->second : asset.name;
        // The empty preview path differs from one cached by assetPreviewPath, so populating again
        // replaces that node and its file is resolved anew when next needed.
        changed |= updateAttributeNode(path.child(A + T + k), detail.objectRef, numbered[static_cast<size_t>(k)], text,
                                       dtpTreeModel::Node::kAsset, u"");
    }
    // The count of a child object is not known yet. Passing -1 leaves an unchanged child with its
    // count and the subtree already loaded below it; a new one starts at 0.
    for (size_t m = 0; m < objects.size(); ++m)
        changed |= updateObjectNode(path.child(A + T + S + static_cast<int32_t>(m)), objects[m], -1);
    return changed;
}

namespace {

// A node replaced by another loses the subtree stored below it, which belonged to the old one.
void replaceNode(const dtpIntPath& path, const dtpTreeModel::Node& node) {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    if (model.isValid(path))
        for (int32_t i = model.getNode(path).childCount - 1; i >= 0; --i)
            if (model.isValid(path.child(i))) model.deleteChild(path.child(i));
    model.setNode(path, node);
}

}  // namespace

bool dtpTreeController::updateObjectNode(const dtpIntPath& path, const dtpObjectDetail& detail, int32_t childCount) {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    if (model.isValid(path)) {
        const dtpTreeModel::Node& stored = model.getNode(path);
        // The root keeps its empty reference: it stands for the top of the hierarchy, whatever
        // object the server answers for it, and object paths start with it.
        if (model.isRoot(path) || (stored.kind == dtpTreeModel::Node::kObject && stored.objectRef == detail.objectRef &&
                                   stored.name == detail.name)) {
            // An unchanged object with the same or an unspecified count is left alone, so its
            // subtree survives a repeated expansion.
            if (childCount == -1 || childCount == stored.childCount) return false;
            // Only the count differs, so the node is written back without replaceNode, which would
            // delete its children.
            dtpTreeModel::Node counted = stored;
            counted.childCount = childCount;
            model.setNode(path, counted);
            return true;
        }
    }
    // Reached for a new path, or when the node here was of another kind, object or name. An
    // unspecified count becomes 0, which getPreviewPath takes as "not loaded yet".
    replaceNode(path, dtpTreeModel::Node::object(detail.objectRef, detail.name, detail.userTypeID,
                                                 childCount == -1 ? 0 : childCount));
    return true;
}

bool dtpTreeController::updateAttributeNode(const dtpIntPath& path, const dtpVORNObjectRef& object,
                                            const dtpAttribID& attribute, const std::u16string& text, int32_t kind,
                                            const std::u16string& previewPath) {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    if (model.isValid(path)) {
        const dtpTreeModel::Node& stored = model.getNode(path);
        // All fields that the label, the drag or the preview depend on are compared, so false
        // means that the node needs no redraw.
        if (stored.objectRef == object && stored.attribute.compare(attribute) == 0 && stored.text == text &&
            stored.kind == kind && stored.previewPath == previewPath)
            return false;
    }
    dtpTreeModel::Node node =
        dtpTreeModel::Node::value(static_cast<dtpTreeModel::Node::Kind>(kind), object, attribute, text);
    node.previewPath = previewPath;
    replaceNode(path, node);
    return true;
}

// ---- labels, previews, drags

std::u16string dtpTreeController::termListName(const dtpAttribID& attribute) {
    // Kept until update clears it, so only the first price label after a connection or context
    // change asks the server.
    if (!termLists) {
        const dtpUIDBInterface::LogOnlyFaults quiet;
        termLists = getUIDBFacade().getUserTypeDetail(dtpUIDBFacade::makeTermListRootTypeID());
    }
    // Compared by identifier alone, because the value, quantity and currency parts of one price
    // share a term list. An unknown identifier gives an empty name.
    for (const dtpUserTypeDetail::Info& list : termLists->children)
        if (list.id.id == attribute.id) return list.name;
    return u"";
}

std::u16string dtpTreeController::getNodeLabel(const dtpIntPath& path) {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    const bool identifiers = dtpUIDBFacade::hostAppData().SIDAN;
    // Reading the node before the validity test below is harmless: for an unknown path getNode
    // returns an empty node.
    const dtpTreeModel::Node& node = model.getNode(path);
    if (!model.isValid(path) || node.kind < dtpTreeModel::Node::kObject || node.kind > dtpTreeModel::Node::kTable)
        return translatedKey("0xa7b00kinVORNUINameNotFoundKey");
    if (node.kind == dtpTreeModel::Node::kObject)
        return identifiers ? node.name + u" [" + node.objectRef.objectID + u"]" : node.name;
    const dtpAttribID& attribute = node.attribute;
    std::u16string label;
    if (attribute.termItem != 0) {
        static const char* const kPartKeys[] = {
            "0xa7a00kVORNPriceValuePseudoAttrKey", "0xa7a00kVORNPriceMinQuantityPseudoAttrKey",
            "0xa7a00kVORNPriceMaxQuantityPseudoAttrKey", "0xa7a00kVORNPriceCurrencyPseudoAttrKey"};
        label = termListName(attribute) + u" / ";
        // Term items 1 to 4 select the keys 0 to 3, so item 2 gives the minimum quantity. With
        // price number 3 the label starts with the list name, " / ", the translated part and "
        // (3)". Other term items add no part name.
        if (attribute.termItem >= 1 && attribute.termItem <= 4) label += translatedKey(kPartKeys[attribute.termItem - 1]);
        if (attribute.priceNumber > 0)
            label += u" (" + dtpVORNStringUtils::toString(attribute.priceNumber, false) + u")";
    } else {
        // An asset's price number is its occurrence within a run and has no name of its own, so it
        // is removed before the lookup.
        label = getUIDBFacade().getAttributeName(dtpAttribID::withoutPriceNumber(attribute));
        if (identifiers) label += u" [" + attribute.id + u"]";
    }
    return label + u" - " + node.text;
}

std::u16string dtpTreeController::primaryImageAttribute() {
    std::u16string configured = dtpUIDBInterface::getConfigValue(kPrimaryImageConfig);
    return configured.empty() ? kDefaultPrimaryImage : configured;
}

std::u16string dtpTreeController::assetPreviewPath(const dtpIntPath& path) {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    const dtpTreeModel::Node& node = model.getNode(path);
    // A path found earlier is reused without asking the server. An empty one is not remembered as
    // a failure and is looked up again on the next call.
    if (!node.previewPath.empty()) return node.previewPath;
    dtpObjectDetailRequest request = getUIDBFacade().makeObjectRequest(node.objectRef);
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    selector.assetForm = kAssetFormFile;
    selector.assets.insert({dtpAttribID::withoutPriceNumber(node.attribute), {}, {}});
    const std::vector<dtpObjectDetail> answer = fetchQuietly({request});
    if (answer.empty() || !isOKDetail(answer.front())) {
        DTP_LOG(dtpLog::kError, "Object tree: no preview of \"%ls\"\n", node.objectRef.objectID.c_str());
        return u"";
    }
    // The attribute's assets and its asset nodes under the parent are in the same order: one pass
    // over both. They are matched by attribute without the occurrence number, which counts runs
    // of the object's whole asset list and so differs from the numbering of this shorter one.
    const dtpObjectDetail& detail = answer.front();
    const dtpIntPath parent = path.parent();
    const int32_t children = model.getNode(parent).childCount;
    // Each search starts behind the last match, so no node receives two assets. With X nodes at 3,
    // 4 and 6 and a Y node at 5, three X assets go to 3, 4 and 6.
    int32_t next = 0;
    for (const dtpAssetDetail& asset : detail.assets) {
        const dtpAttribID wanted = dtpAttribID::withoutPriceNumber(asset.attribID);
        for (int32_t i = next; i < children; ++i) {
            const dtpIntPath child = parent.child(i);
            if (!model.isValid(child)) continue;
            const dtpTreeModel::Node& candidate = model.getNode(child);
            if (candidate.kind != dtpTreeModel::Node::kAsset ||
                dtpAttribID::withoutPriceNumber(candidate.attribute).compare(wanted) != 0)
                continue;
            dtpTreeModel::Node cached = candidate;
            // Resolved for every asset of this attribute, not just the requested one, so previews
            // of its siblings need no further request.
            if (host()) cached.previewPath = host()->assetFilePath(detail.context, detail.workspace, asset);
            model.setNode(child, cached);
            next = i + 1;
            break;
        }
    }
    // Read back from the model, because the loop may not have reached this node; the result is
    // then still empty.
    return model.getNode(path).previewPath;
}

std::u16string dtpTreeController::getPreviewPath(const dtpIntPath& path) {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    if (!model.isValid(path)) return u"";
    const int32_t kind = model.getNode(path).kind;
    if (kind == dtpTreeModel::Node::kAsset) return assetPreviewPath(path);
    if (kind != dtpTreeModel::Node::kObject) return u"";
    // A count of 0 can mean that the object was never expanded, so its children are loaded first.
    // An object that really has none is asked for again on each call.
    if (model.getNode(path).childCount == 0) expandNode(path);
    const std::u16string primary = primaryImageAttribute();
    for (int32_t i = 0; i < model.getNode(path).childCount; ++i) {
        const dtpIntPath child = path.child(i);
        // Several assets can carry the primary attribute; the first in tree order is used.
        if (model.isValid(child) && model.getNode(child).kind == dtpTreeModel::Node::kAsset &&
            model.getNode(child).attribute.id == primary)
            return assetPreviewPath(child);
    }
    return u"";
}

void dtpTreeController::addNodeToPlaceData(dtpPlaceData& placeData, const dtpIntPath& path) const {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    if (!model.isValid(path)) return;
    const dtpTreeModel::Node& node = model.getNode(path);
    if (node.kind != dtpTreeModel::Node::kObject) {
        // The reference of such a node is its owner's, so the attribute and the kind are needed to
        // tell which part of the object is dragged.
        placeData.addAttribPlace(node.objectRef, node.attribute, node.kind);
        return;
    }
    placeData.addObjectPlace(node.objectRef);
    // The flag applies to the whole drag and is only ever set here: one such object among several
    // nodes is enough.
    if (node.userType == kExportManagerConfig) placeData.exportManagerConfig = true;
}

// ---- the document filter

void dtpTreeController::setFilterList(std::vector<dtpObjectDetailRequest> placed) {
    dtpTreeModel::getInstance().setPlacedObjects(std::move(placed));
    refreshTree();
}

void dtpTreeController::toggleDocumentFilter() {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    model.setDocumentFilter(!model.documentFilter());
    // When the filter has just been switched on, refreshing here would show the tree against the
    // previous list of placed objects; setFilterList refreshes once the new one is stored.
    if (!model.documentFilter()) refreshTree();
}
