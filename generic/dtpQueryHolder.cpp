// Collects the requests a walk over page items needs, for one batched prefetch.
#include "dtpQueryHolder.h"

#include "dtpLog.h"
#include "dtpObjectDetailSelector.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPlaceData.h"
#include "dtpVORNPageItemDataHolder.h"

namespace {

// Gives the asset form that the add operations store in a selector. Without a retrieval interface
// it falls back to 3, so requests can still be collected.
int32_t assetPathMode() {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    return DTP_ASSERT(retrieval) ? retrieval->getAssetPathMode() : 3;
}

// Returns a reference to one of its two arguments, so the result must not outlive them. Callers
// pass it straight into a request's constructor.
template <class T>
const T& orDefault(const T& value, const T& fallback) {
    return value.isEmpty() ? fallback : value;
}

// Strings need their own overload because they answer empty() rather than isEmpty().
const std::u16string& orDefault(const std::u16string& value, const std::u16string& fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

// Without a current place item the default object stays empty, and the first call must then name
// an object itself. No default plan is taken from the request.
dtpQueryHolder::dtpQueryHolder(const dtpPlaceData& request)
    : defaultContext(request.versionDetail.context),
      defaultWorkspace(request.versionDetail.workspace),
      defaultObject(request.getCurrentPlaceItem().objectRef),
      defaultVersion(request.versionDetail.versionID) {}

// Two requests with the same six strings are one request. The selectors are not part of the key,
// so a request is found again however much has been added to it.
dtpQueryHolder::RequestKey dtpQueryHolder::keyOf(const dtpObjectDetailRequest& request) {
    return {request.workspaceID.id,        request.contextID.id,   request.objectRef.objectID,
            request.objectRef.objectTypeID, request.versionObjectID, request.planID};
}

dtpObjectDetailRequest& dtpQueryHolder::findOrAdd(const dtpObjectDetailRequest& candidate) {
    // Looks up and reserves the place in one step; the null pointer is filled in below when the
    // key is new.
    auto [entry, added] = requestIndex.try_emplace(keyOf(candidate), nullptr);
    if (added) {
        // Each request has its own allocation, so its address survives growth of the vector. The
        // index and the active root hold plain pointers to it.
        requests.push_back(std::make_unique<dtpObjectDetailRequest>(candidate));
        entry->second = requests.back().get();
    }
    return *entry->second;
}

dtpObjectDetailSelector& dtpQueryHolder::selectorForSource(dtpObjectDetailSelector& selector,
                                                           const dtpAttribID::SourceRefID& source) {
    return source.isEmpty() ? selector : selector.getSubSelectorByID(source);
}

bool dtpQueryHolder::hasObject(const dtpVORNObjectRef& object) const {
    // An existing request is enough because the first one can only be made by setRootQuery, which
    // also sets the active root. A call without an object can then fall back on that root.
    return !object.isEmpty() || !defaultObject.isEmpty() || !requests.empty();
}

void dtpQueryHolder::setRootQuery(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                  const dtpVORNObjectRef& object, const std::u16string& version,
                                  const std::u16string& plan) {
    // An empty object means the default object first. Only when that is empty too does the active
    // root stay in effect.
    dtpObjectDetailRequest candidate(orDefault(workspace, defaultWorkspace), orDefault(context, defaultContext),
                                     orDefault(object, defaultObject), dtpContextID(),
                                     orDefault(version, defaultVersion), plan);
    if (candidate.objectRef.isEmpty()) {
        if (!activeRoot)
            DTP_ERROR_MESSAGE("setRootQuery - no object id and no active root request");
        return;
    }
    // Returning before the stack is cleared is what lets several items of one object be added at
    // the same nested level.
    if (activeRoot && *activeRoot == candidate)
        return;
    // Changing the root while a reference or repeat is still open is reported but carried out. The
    // open levels are dropped, so with a stack of 3 it ends at 1 and the two outstanding leave
    // calls find nothing to pop.
    if (selectorStack.size() > 1)
        DTP_ERROR_MESSAGE("setRootQuery - active selector size too large");
    selectorStack.clear();
    // Coming back to an earlier object finds its first request again, so later additions join what
    // was already collected for it.
    activeRoot = &findOrAdd(candidate);
    selectorStack.push_back(&activeRoot->getOrCreateSelector());
}

// The quiet form of setRootQuery: with no object to be found it does nothing, where setRootQuery
// would log an error.
void dtpQueryHolder::setRoot(const dtpContextID& context, const dtpWorkspaceID& workspace,
                             const dtpVORNObjectRef& object, const std::u16string& version,
                             const std::u16string& plan) {
    if (hasObject(object))
        setRootQuery(context, workspace, object, version, plan);
}

dtpObjectDetailSelector* dtpQueryHolder::selectorFor(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpVORNObjectRef& object, const std::u16string& version,
                                                     const dtpAttribID& attribute, const std::u16string& plan) {
    // Only a nested level needs this test, since at the root level changing the root loses no open
    // levels. An empty context, workspace or object counts as matching the active root.
    bool otherObject = activeRoot && selectorStack.size() > 1 &&
                       ((!context.isEmpty() && !(context == activeRoot->contextID)) ||
                        (!workspace.isEmpty() && !(workspace == activeRoot->workspaceID)) ||
                        (!object.isEmpty() && !(object == activeRoot->objectRef)));
    if (otherObject) {
        // Inside a reference or repeat, an attribute of another object gets a request of its own
        // and leaves the stack alone.
        dtpObjectDetailRequest candidate(orDefault(workspace, activeRoot->workspaceID),
                                         orDefault(context, activeRoot->contextID),
                                         orDefault(object, activeRoot->objectRef), dtpContextID(),
                                         orDefault(version, activeRoot->versionObjectID),
                                         orDefault(plan, activeRoot->planID));
        // Starts from the top selector of the other request, because the nested levels on the
        // stack belong to the active root's object.
        return &selectorForSource(findOrAdd(candidate).getOrCreateSelector(), attribute.sourceRef);
    }
    setRootQuery(context, workspace, object, version, plan);
    if (selectorStack.empty())
        return nullptr;
    return &selectorForSource(*selectorStack.back(), attribute.sourceRef);
}

dtpObjectDetailSelector* dtpQueryHolder::selectorToAdd(const char* operation, const dtpAttribID& attribute,
                                                       const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const dtpVORNObjectRef& object, const std::u16string& version,
                                                       const std::u16string& plan) {
    // An empty attribute or a missing object is normal and skipped silently. Once both are present
    // a root can always be set, so a null selector below means that this rule was broken.
    if (attribute.isEmpty() || !hasObject(object))
        return nullptr;
    dtpObjectDetailSelector* selector = selectorFor(context, workspace, object, version, attribute, plan);
    if (!selector)
        DTP_ERROR_MESSAGE("%s - check should never be reached.", operation);
    return selector;
}

void dtpQueryHolder::addAttrib(const dtpAttribID& attribute, const dtpContextID& context,
                               const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                               const std::u16string& version, const std::u16string& plan) {
    if (dtpObjectDetailSelector* selector =
            selectorToAdd("addAttrib", attribute, context, workspace, object, version, plan)) {
        // The source reference has already done its work by choosing the sub-selector, so the
        // attribute is stored without it. Attribute A with source S ends up as plain A in the
        // sub-selector for S.
        selector->attributes.insert(dtpAttribID::withoutSourceRef(attribute));
        selector->assetForm = assetPathMode();
    }
}

void dtpQueryHolder::addTable(const dtpAttribID& attribute, const dtpContextID& context,
                              const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                              const std::u16string& version, const std::u16string& plan) {
    if (dtpObjectDetailSelector* selector =
            selectorToAdd("addTable", attribute, context, workspace, object, version, plan)) {
        selector->tables.insert(dtpAttribID::withoutSourceRef(attribute));
        selector->assetForm = assetPathMode();
        selector->tableForm = 2;
    }
}

void dtpQueryHolder::addAttribGroup(const dtpAttribID& groupAttribute, const dtpContextID& context,
                                    const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                                    const std::u16string& version, const std::u16string& plan,
                                    const std::set<dtpAttribID>& attributes) {
    dtpObjectDetailSelector* selector =
        selectorToAdd("addAttribGroup", groupAttribute, context, workspace, object, version, plan);
    if (!selector)
        return;
    // The entries of one group sort together, the one with an empty set first.
    auto existing = selector->attributeGroups.lower_bound(dtpAttribGroupSelector{groupAttribute.id, {}});
    // A set already stored for the group is not merged with the new one: after {a}, a call with
    // {b} leaves {a}.
    if (existing == selector->attributeGroups.end() || existing->groupID != groupAttribute.id)
        selector->attributeGroups.insert(dtpAttribGroupSelector{groupAttribute.id, attributes});
}

// A source reference first opens a level on the stack, which stays open for the item's content
// until leave. Then the item asks for its asset, either through its attribute or, when it has
// none, through its reference object.
void dtpQueryHolder::addPageItem(const dtpVORNPageItemDataHolder& record, const std::u16string& plan) {
    if (!hasObject(record.object))
        return;
    dtpContextID context = record.getContextID();
    dtpWorkspaceID workspace = record.getWorkspaceID();
    std::u16string version = record.getVersionID();
    const dtpAttribID& attribute = record.attribute;
    dtpAttribID assetContent = dtpAttribID::assetContentID();

    if (!attribute.sourceRef.isEmpty()) {
        setRootQuery(context, workspace, record.object, version, plan);
        if (!selectorStack.empty())
            selectorStack.push_back(&selectorStack.back()->getSubSelectorByID(attribute.sourceRef));
    }
    if (!attribute.isEmpty()) {
        dtpAttribID::SourceRefID source;
        // An ordinary attribute leads to the asset, so its identifier becomes the source and the
        // content is asked for one level deeper. The asset content attribute itself has no such
        // step and is asked for in the selector in effect.
        if (attribute.compareTo(assetContent) != 0)
            source = dtpAttribID::SourceRefID(attribute.id);
        if (dtpObjectDetailSelector* selector =
                selectorFor(context, workspace, record.object, version, dtpAttribID::assetContentID(source), plan)) {
            selector->assetForm = assetPathMode();
            selector->getAllAsset = true;
        }
        // Unlike the selectors' sets, the root's list keeps the attribute together with its source
        // reference.
        if (activeRoot)
            activeRoot->attributeIDs.insert(attribute);
    } else if (!record.referenceObject.isEmpty()) {
        setRootQuery(context, workspace, record.object, version, plan);
        if (selectorStack.empty())
            return;
        dtpObjectDetailSelector& top = *selectorStack.back();
        // One asset reference per reference type: an entry already there stays.
        auto existing = top.assets.lower_bound(dtpAssetSelector{assetContent, {}, {}});
        if (existing == top.assets.end() || existing->reference.compareTo(assetContent) != 0)
            top.assets.insert(dtpAssetSelector{assetContent, record.object, record.referenceValue});
        top.assetForm = assetPathMode();
        top.getAllAsset = true;
    }
}

void dtpQueryHolder::leave(const dtpVORNPageItemDataHolder& record) {
    // Tests the same field that made addPageItem open a level, so the record must carry the same
    // source reference in both calls.
    if (record.attribute.sourceRef.isEmpty())
        return;
    // The bottom entry is the root's own selector and is never popped here; only levels above it
    // can be left.
    if (selectorStack.size() < 2) {
        DTP_ERROR_MESSAGE("leave - not enough entries in the active selector stack");
        return;
    }
    selectorStack.pop_back();
}

void dtpQueryHolder::enterRepeat(const std::u16string& nodeFilter) {
    // A repeat may come before any item has set a root, so the defaults open one. With no default
    // object either, nothing is pushed.
    if (selectorStack.empty())
        setRootQuery(defaultContext, defaultWorkspace, defaultObject, defaultVersion, defaultPlan);
    if (selectorStack.empty())
        return;
    selectorStack.push_back(&selectorStack.back()->getSubSelector(nodeFilter));
}

void dtpQueryHolder::leaveRepeat() {
    if (selectorStack.size() < 2) {
        DTP_ERROR_MESSAGE("leaveRepeat not enough selectors in the stack");
        return;
    }
    selectorStack.pop_back();
}

std::vector<dtpObjectDetailRequest> dtpQueryHolder::getRequests() const {
    std::vector<dtpObjectDetailRequest> copies;
    copies.reserve(requests.size());
    // Walks the vector rather than the index, which is sorted by key and would lose the order of
    // the walk.
    for (const auto& request : requests)
        copies.push_back(*request);
    return copies;
}
