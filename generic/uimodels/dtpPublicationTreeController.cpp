// The publication tree's controller: lazy fetching and refreshing of nodes, the views' paths and
// counts, finding objects, and applying the dialogs' choices.
#include "dtpPublicationTreeController.h"

#include "dtpLog.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpPublicationTreeDialogParams.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNDocDataHolder.h"

namespace {

// Fills the publication tree model from server details and translates between view rows and model
// paths. Public methods get the model through getModel, which fetches the root when connected;
// getChildCount then fetches a node's children on first demand through fetchChildren,
// refreshChildren and updateNode, which pass back whether something changed. The index arithmetic
// for views counts on a publication's versions standing before its other children. A failed fetch
// travels as an empty optional, so callers can leave the tree as it is. The host pointer is not
// owned and may be null, so it is tested before use.
dtpPublicationTreeController::Host* installedTreeHost = nullptr;

// Object kind codes of the children the tree never shows.
constexpr int32_t kProductKind = 1;
constexpr int32_t kAssetKind = 2;
// The request's version list: the plain list, or the versions the version tree shows.
constexpr int32_t kVersionListPlain = 1;
constexpr int32_t kVersionListVersionTree = 3;

bool isShownChild(const dtpObjectDetail& child) {
    // The type name is tested first, so these documents are hidden whatever kind their object type
    // has.
    if (child.userTypeID == u"InDesign Document" || child.userTypeID == u"Quark Document") return false;
    const int32_t kind = dtpUIDBInterface::getObjectTypeKind(child.objectRef.objectTypeID);
    return kind != kProductKind && kind != kAssetKind;
}

bool sameCellMount(const dtpPagePlan::CellMount& a, const dtpPagePlan::CellMount& b) {
    return a.object == b.object && a.placeObject == b.placeObject && a.placeVersion == b.placeVersion &&
           a.isTemplate == b.isTemplate && a.filterVersionObjectIDList == b.filterVersionObjectIDList &&
           a.priceTemplate == b.priceTemplate;
}

bool sameNodeEntry(const dtpPagePlan::NodeEntry& a, const dtpPagePlan::NodeEntry& b) {
    return a.object == b.object && a.pickupDocument == b.pickupDocument && a.pickupRevision == b.pickupRevision &&
           a.pickupDone == b.pickupDone;
}

template <class T, class Same>
bool sameList(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    // The four-iterator form of std::equal also compares lengths, so a list that is only the
    // beginning of the other is different. Order counts too: the same mounts in another order are
    // a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

bool sameCell(const dtpPagePlan::Cell& a, const dtpPagePlan::Cell& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.cellID == b.cellID &&
           a.kind == b.kind && a.pickup == b.pickup && sameList(a.mounts, b.mounts, sameCellMount) &&
           sameList(a.nodes, b.nodes, sameNodeEntry) && a.offer == b.offer && a.text == b.text &&
           a.noteObject == b.noteObject && a.noteStatus == b.noteStatus;
}

// Passes itself to sameList for the price variants, so nested variants are compared to any depth;
// the recursion ends at a variant without price variants.
bool sameVariant(const dtpVariantInfo& a, const dtpVariantInfo& b) {
    return a.versionObjectID == b.versionObjectID && a.name == b.name && a.contextID == b.contextID &&
           a.isDefault == b.isDefault && sameList(a.priceVariants, b.priceVariants, sameVariant) &&
           a.mountLayers == b.mountLayers && a.info == b.info;
}

// The publication page, its version and the section are not compared: they do not change what
// the page shows.
bool plansDiffer(const dtpPagePlan& a, const dtpPagePlan& b) {
    // updateNode copies a fetched plan into an existing node only when this answers true. A plan
    // field left out here therefore keeps its old value in the node while the object, its name and
    // the compared fields stay the same.
    return a.status != b.status || a.publicationTemplate != b.publicationTemplate || a.actualPage != b.actualPage ||
           a.pageTemplate != b.pageTemplate || a.pickupPage != b.pickupPage || a.width != b.width ||
           a.height != b.height || a.documentPageCount != b.documentPageCount || a.useMarkets != b.useMarkets ||
           a.leftPageSpreadIndex != b.leftPageSpreadIndex || a.rightPageSpreadIndex != b.rightPageSpreadIndex ||
           a.versionObjectIDs != b.versionObjectIDs || !sameList(a.cells, b.cells, sameCell) ||
           !sameList(a.planVariants, b.planVariants, sameVariant);
}

}  // namespace

void dtpPublicationTreeController::installHost(Host* host) { installedTreeHost = host; }

dtpPublicationTreeController& dtpPublicationTreeController::getInstance() {
    static dtpPublicationTreeController controller;
    return controller;
}

// Observation starts with the first getInstance call, which constructs the controller. From then
// on both subjects lead to reset through update.
dtpPublicationTreeController::dtpPublicationTreeController() {
    attach(&DbConnectionChange::instance());
    attach(&DbContextWorkspaceChange::instance());
}

std::optional<dtpObjectDetail> dtpPublicationTreeController::fetchDetail(const dtpObjectDetailRequest& request) {
    // The session front's single fetch answers a default detail for "no answer"; the list tells
    // the failure apart. A failure is logged below, so the logic logs the server's fault instead
    // of alerting it.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    std::vector<dtpObjectDetail> details = getUIDBFacade().getObjectList({request});
    // Must come before the status test, since front() on an empty list is undefined.
    if (details.empty()) {
        DTP_LOG(dtpLog::kError, "Publication tree: no detail of \"%ls\" - the server could not be asked\n",
                request.objectRef.objectID.c_str());
        return std::nullopt;
    }
    if (details.front().status != dtpUIDBInterface::kStatusOK) {
        DTP_LOG(dtpLog::kError, "Publication tree: detail of \"%ls\" refused: %ls\n",
                request.objectRef.objectID.c_str(), details.front().status.c_str());
        return std::nullopt;
    }
    return std::move(details.front());
}

std::optional<dtpObjectDetail> dtpPublicationTreeController::fetchObjectDetail(const dtpIntPath& path) {
    // Takes the model directly and not through getModel: getModel calls this method while the root
    // is still missing, so going back through it would recurse without end. refreshChildren and
    // updateNode do the same.
    dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
    // The root stands for the server root's one child once it is known: its children come with
    // its own detail, as a child's detail brings none.
    const bool forRoot = !model.isValid(path) || (model.isRoot(path) && model.getNode(path).objectRef.isEmpty());
    dtpObjectDetailRequest request =
        getUIDBFacade().makeMainWorkspaceObjectRequest(forRoot ? dtpVORNObjectRef() : model.getNode(path).objectRef);
    request.addDefaultSelector().getPriceTemplate = true;
    // Read at each fetch, so a change of the flag reaches only the nodes fetched afterwards.
    request.getOrCreateSelector().versionListRequest =
        dtpPublicationTreeDialogParams::get().versionTree ? kVersionListVersionTree : kVersionListPlain;
    std::optional<dtpObjectDetail> detail = fetchDetail(request);
    if (!detail || !forRoot) return detail;
    const std::vector<dtpObjectDetail>& children = detail->getChildren();
    // With no child or several, no single object can stand for the root. The mismatch is logged,
    // but the server root's own detail is still returned as a success.
    if (children.size() != 1) {
        DTP_LOG(dtpLog::kError, "wrong number of children %d - should be 1\n", static_cast<int>(children.size()));
        return detail;
    }
    // fetchDetail tested only the status of the server root. The child carries its own, and a
    // refused child must not become the tree's root.
    if (children.front().status != dtpUIDBInterface::kStatusOK) {
        DTP_LOG(dtpLog::kError, "Publication tree: the server's root object's child refused: %ls\n",
                children.front().status.c_str());
        return std::nullopt;
    }
    return children.front();
}

// The caller cannot tell a failed fetch from a default detail here. Code that must keep the tree
// on failure uses fetchObjectDetail, as fetchChildren does.
dtpObjectDetail dtpPublicationTreeController::getObjectDetail(const dtpIntPath& path) {
    return fetchObjectDetail(path).value_or(dtpObjectDetail());
}

dtpPublicationTreeModel& dtpPublicationTreeController::getModel() {
    dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
    // Returns at once after an earlier failure, without a connection or when the root exists, so
    // other methods can call this on every access without causing a request each time.
    if (rootFailed_ || !dtpUIDBInterface::isConnected() || model.isValid(model.getRootPath())) return model;
    const std::optional<dtpObjectDetail> root = fetchObjectDetail(model.getRootPath());
    if (!root) {
        rootFailed_ = true;
        return model;
    }
    // This count still includes the children that isShownChild rejects. refreshChildren then
    // stores the shown number: of 5 children with 2 hidden ones, 3 remain.
    model.setRootNode(static_cast<int32_t>(root->getChildren().size()));
    refreshChildren(model.getRootPath(), *root);
    // After the refresh, which makes the root the object it was fetched for. The server root's
    // one child came without its children: the first count fetches them.
    model.getNode(model.getRootPath()).childrenFetched = !root->getChildren().empty();
    return model;
}

// Serves two roles. With a childCount the node is the one whose children were fetched, and for an
// unchanged object only the count is updated. Without one the node comes from its parent's child
// list, and its page plan is compared instead. The result tells whether the node changed.
bool dtpPublicationTreeController::updateNode(const dtpIntPath& path, const dtpObjectDetail& detail,
                                              std::optional<int32_t> childCount) {
    dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
    const bool plannedPage = detail.userTypeID == dtpPublicationTreeNode::kPlannedPageType;
    if (model.isValid(path)) {
        dtpPublicationTreeNode& node = model.getNode(path);
        // Object, name and page kind must all match for the node to keep its descendants. A mere
        // rename also replaces the node and drops everything fetched below it.
        if (node.objectRef == detail.objectRef && node.name == detail.name && node.plannedPage == plannedPage) {
            if (childCount) {
                const bool changed = node.childCount != *childCount;
                node.childCount = *childCount;
                return changed;
            }
            // Only the page plan is taken over; the rest of the stored detail stays. The page
            // detail belonged to the old plan, so it is marked as not loaded.
            if (plansDiffer(detail.pagePlan, node.detail.pagePlan)) {
                node.detail.pagePlan = detail.pagePlan;
                node.pageDetailLoaded = false;
                return true;
            }
            // Even with an equal plan the page detail is marked for loading again. That counts as
            // a change only if it had been loaded before.
            const bool pageDetailWasLoaded = node.pageDetailLoaded;
            node.pageDetailLoaded = false;
            return pageDetailWasLoaded;
        }
        // Another object at this index: what was fetched below the old one goes with it.
        model.deleteDescendants(path);
    }
    // A node that comes from its parent's list starts with a child count of 0, which stands until
    // its own children are fetched.
    model.setNode(path, dtpPublicationTreeNode(detail.objectRef, detail.name, detail.userTypeID, plannedPage, detail,
                                               childCount.value_or(0)));
    return true;
}

bool dtpPublicationTreeController::refreshChildren(const dtpIntPath& path, const dtpObjectDetail& detail) {
    if (detail.status.empty()) return false;
    dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
    // Holds pointers into the detail's child list, so the detail must outlive this call's use of
    // them.
    std::vector<const dtpObjectDetail*> shown;
    for (const dtpObjectDetail& child : detail.getChildren())
        if (isShownChild(child)) shown.push_back(&child);
    const int32_t newCount = static_cast<int32_t>(shown.size());
    const int32_t oldCount = model.isValid(path) ? model.getNode(path).childCount : 0;
    // Runs from the end so that a deletion cannot shift the indexes still to be visited: going
    // from 7 children to 4 removes 6, 5 and 4.
    for (int32_t index = oldCount - 1; index >= newCount; --index)
        if (model.isValid(path.child(index))) model.deleteChild(path.child(index));
    // The parent goes before its children. If another object now sits at this path, updateNode
    // deletes the descendants, which would wipe out children written earlier.
    bool changed = updateNode(path, detail, newCount);
    // updateNode stands left of the || so that it runs for every child; the other way round, the
    // first change would stop all later updates.
    for (int32_t index = 0; index < newCount; ++index)
        changed = updateNode(path.child(index), *shown[static_cast<size_t>(index)], std::nullopt) || changed;
    return changed || newCount != oldCount;
}

bool dtpPublicationTreeController::fetchChildren(const dtpIntPath& path, int32_t variant) {
    dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
    if (!model.isValid(path)) return false;
    // A node that cannot expand in this variant loses its fetched mark, so a later count in a
    // variant where it can expand asks the server again.
    if (!model.canExpand(path, variant)) {
        model.getNode(path).childrenFetched = false;
        return false;
    }
    // A failed fetch keeps the node and everything below it, and leaves it to be fetched again.
    const std::optional<dtpObjectDetail> detail = fetchObjectDetail(path);
    if (!detail) return false;
    const bool changed = refreshChildren(path, *detail);
    // The node is looked up again because refreshChildren may have replaced it; a mark set before
    // the refresh could be lost with the old node.
    model.getNode(path).childrenFetched = true;
    return changed;
}

int32_t dtpPublicationTreeController::getChildCount(const dtpIntPath& path, int32_t variant) {
    dtpPublicationTreeModel& model = getModel();
    if (!model.isValid(path) || !model.canExpand(path, variant)) return 0;
    // The result is not needed: after a failed fetch the mark stays unset, so the count known so
    // far is used and the next call tries again.
    if (!model.getNode(path).childrenFetched) (void)fetchChildren(path, variant);
    if (!model.isValid(path)) return 0;
    const int32_t count = model.getNode(path).childCount;
    if (count <= 0) return 0;
    // The model keeps versions and other children of a publication in one list, and each view
    // shows one part. With 7 children, 2 of them versions, the versions variant answers 2 and the
    // others 5.
    if (!model.isPublication(path)) return count;
    const int32_t versions = model.countVersionChildren(path);
    return variant == dtpPublicationTreeModel::kPublicationsShowVersions ? versions : count - versions;
}

// In the versions variant the rows already match the model, so only validity is tested. Otherwise
// each index below a publication is moved past its hidden versions: if node {0} is a publication
// with 2 versions, view path {0, 1} becomes {0, 3}. The offset is looked up on the path rebuilt so
// far, since only that one is in model terms. The path is overwritten even when the answer is
// false.
bool dtpPublicationTreeController::toModelPath(dtpIntPath& path, int32_t variant) {
    dtpPublicationTreeModel& model = getModel();
    if (variant == dtpPublicationTreeModel::kPublicationsShowVersions) return model.isValid(path);
    dtpIntPath rebuilt = model.getRootPath();
    for (int32_t index : path.indexes()) {
        const int32_t skipped = model.isPublication(rebuilt) ? model.countVersionChildren(rebuilt) : 0;
        rebuilt.append(index + skipped);
    }
    path = rebuilt;
    return model.isValid(path);
}

// The reverse of toModelPath: {0, 3} becomes {0, 1} when node {0} has 2 versions. Offsets are
// looked up on modelPath, which keeps the incoming indexes, because the shortened path would name
// other nodes. An index below the number of versions is kept unchanged.
bool dtpPublicationTreeController::toViewPath(dtpIntPath& path, int32_t variant) {
    dtpPublicationTreeModel& model = getModel();
    if (variant == dtpPublicationTreeModel::kPublicationsShowVersions) return model.isValid(path);
    dtpIntPath modelPath = model.getRootPath();
    dtpIntPath rebuilt = model.getRootPath();
    for (int32_t index : path.indexes()) {
        const int32_t skipped = model.isPublication(modelPath) ? model.countVersionChildren(modelPath) : 0;
        rebuilt.append(index >= skipped ? index - skipped : index);
        modelPath.append(index);
    }
    path = rebuilt;
    // The row's path need not name a node of the model (it may run through a hidden version).
    return model.isValid(modelPath);
}

bool dtpPublicationTreeController::isNodeOfKind(const dtpIntPath& path, int32_t kind) {
    dtpPublicationTreeModel& model = getModel();
    if (!model.isValid(path)) return false;
    switch (kind) {
    case kPublicationNode: return model.isPublication(path);
    case kVersionNode: return model.isVersion(path);
    case kPlannedPageNode: return model.isPlannedPageObject(path);
    default: return false;
    }
}

dtpIntPath dtpPublicationTreeController::findObject(const dtpVORNObjectRef& object) {
    if (object.isEmpty()) return {};
    const auto paths =
        dtpUIDBInterface::getPathsToObject(getUIDBFacade().makeMainWorkspaceObjectRequest(object));
    if (paths.failed || paths.value.empty() || paths.value.front().empty()) return {};
    const std::vector<dtpObjectDetail>& serverPath = paths.value.front();
    // The path has at least one element here, so the subtraction cannot wrap around. 65 elements
    // make 64 steps and are still followed.
    if (serverPath.size() - 1 > kMaxFindDepth) {
        DTP_LOG(dtpLog::kWarning, "Publication tree: the path to \"%ls\" is deeper than %d - not followed\n",
                object.objectID.c_str(), static_cast<int>(kMaxFindDepth));
        return {};
    }
    dtpPublicationTreeModel& model = getModel();
    if (!model.isValid(model.getRootPath())) return {};
    dtpIntPath node = model.getRootPath();
    if (!model.getNode(node).childrenFetched)
        (void)fetchChildren(node, dtpPublicationTreeModel::kPublicationsShowChildren);
    // The first element is the server's root object, which the tree does not show.
    for (size_t step = 1; step < serverPath.size(); ++step) {
        // When no child matches, node stays where it is and the next element is looked for among
        // the same children. That passes over levels the tree has no node for, such as the element
        // of the tree's root itself, which is not one of its own children.
        const dtpVORNObjectRef& wanted = serverPath[step].objectRef;
        const int32_t children = model.getNode(node).childCount;
        for (int32_t index = 0; index < children; ++index) {
            const dtpIntPath child = node.child(index);
            if (!model.isValid(child) || model.getNode(child).objectRef != wanted) continue;
            // Tested before the fetch below, so the children of the object that was searched for
            // are not requested.
            if (wanted == object) return child;
            node = child;
            (void)fetchChildren(node, dtpPublicationTreeModel::kPublicationsShowChildren);
            // The loop has to end once node has moved down, because its limit still counts the
            // children of the level above.
            break;
        }
    }
    return {};
}

dtpIntPath dtpPublicationTreeController::findVersion(const std::u16string& versionID) {
    return findObject(dtpVORNObjectRef::Factory::createVersionRef(versionID));
}

bool dtpPublicationTreeController::fillPagePlanState(const std::vector<dtpIntPath>& paths, dtpPagePlanState& state) {
    dtpPublicationTreeModel& model = getModel();
    if (paths.empty() || !model.isValid(paths.front())) return false;
    const dtpIntPath& path = paths.front();
    const dtpPublicationTreeNode& node = model.getNode(path);
    state.planID = node.objectRef.objectID;
    state.object = node.objectRef;
    // The root has no parent, so its second object is an empty reference.
    state.secondObject = !model.isRoot(path) && model.isValid(path.parent()) ? model.getNode(path.parent()).objectRef
                                                                             : dtpVORNObjectRef();
    state.planPath = node.name;
    state.state = 2;
    // For the root the plan path is just its own name; there is no level above to walk.
    if (model.isRoot(path)) return true;
    // Up from the parent to the publication (or the root): the plan path names the levels between.
    for (dtpIntPath level = path.parent(); model.isValid(level); level = level.parent()) {
        // Names are put in front while walking up: plan "P1" in "Part" in publication "Book" grows
        // from "P1" to "Part/P1" to "Book/Part/P1".
        state.planPath = model.getNode(level).name + u"/" + state.planPath;
        // Tested after the name was added, so the publication's own name is part of the path. The
        // root test ends the walk where there is no publication above.
        if (model.isPublication(level) || level.isRoot()) break;
    }
    return true;
}

// Only the first path has to be valid. The targets are tried in order, so a detail takes
// precedence over place data, and the session's version changes only when both are null.
bool dtpPublicationTreeController::applySelection(const std::vector<dtpIntPath>& paths, const dtpContextID& context,
                                                  dtpObjectDetail* detail, dtpPlaceData* placeData) {
    dtpPublicationTreeModel& model = getModel();
    if (paths.empty() || !model.isValid(paths.front())) return false;
    if (detail) {
        *detail = getObjectDetail(paths.front());
        return true;
    }
    if (placeData) {
        dtpVORNDocDataHolder document;
        // Without a host or a front document the place data stays untouched, yet the call still
        // answers true.
        if (!installedTreeHost || !installedTreeHost->frontDocData(document)) return true;
        document.versions.clear();
        for (const dtpIntPath& path : paths)
            if (model.isValid(path)) document.versions.push_back(model.getNode(path).objectRef.objectID);
        // The previous choice is cleared first, since addVersionID below adds to the list. The
        // version detail is that of the first chosen version, while the ID list takes them all.
        placeData->versionIDs.clear();
        placeData->versionDetail = dtpVersionDetail();
        if (!document.versions.empty())
            placeData->versionDetail = dtpUIDBInterface::getVersionDetail(document.versions.front());
        for (const std::u16string& versionID : document.versions) placeData->addVersionID(versionID);
        installedTreeHost->setFrontDocData(document);
        return true;
    }
    // Tells DbContextWorkspaceChange, which resets this tree.
    const std::u16string versionID = model.getNode(paths.front()).objectRef.objectID;
    // The ID was copied into a local string beforehand: the reset set off here deletes the node it
    // came from, and the host calls below still need it.
    getUIDBFacade().setVersion(versionID, context, true, false, true);
    if (installedTreeHost) {
        installedTreeHost->setAppDataVersion(versionID);
        installedTreeHost->setAppDataContext(context.id);
    }
    return true;
}

void dtpPublicationTreeController::reset() {
    dtpPublicationTreeModel& view = dtpPublicationTreeModel::publicationViewTree();
    // The widget is emptied while the model still has its nodes, before the loop below deletes
    // them.
    if (view.isValid(view.getRootPath()) && installedTreeHost) installedTreeHost->emptyTree();
    // Both trees hold the old session's objects.
    for (dtpPublicationTreeModel* model :
         {&dtpPublicationTreeModel::publicationViewTree(), &dtpPublicationTreeModel::versionTree()})
        if (model->isRoot(model->getRootPath())) model->deleteChild(model->getRootPath());
    // Has to be cleared before createView, which asks for a new root; with the flag still set,
    // getModel would return without a request.
    rootFailed_ = false;
    if (installedTreeHost) installedTreeHost->createView();
}

// Subjects are recognised by address, and a notification from any other one is ignored.
void dtpPublicationTreeController::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance() || subject == &DbContextWorkspaceChange::instance()) reset();
}
