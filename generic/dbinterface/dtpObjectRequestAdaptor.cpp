// Puts the system's object-retrieval requests on the wire, in the call's gSOAP context.
#include "dtpObjectRequestAdaptor.h"

#include "dtpVORNStringUtils.h"

#include "vornSoap.h"

#include <map>
#include <set>

using SU = dtpVORNStringUtils;

namespace {

// Compares the identifier only, so children selections match whatever their node filter is.
bool isChildrenReference(const dtpAttribID::SourceRefID& source) {
    // Built on first use: the pseudo identifiers are statics of another unit.
    static const std::u16string children = dtpAttribID::pseudoChildrenID(u"").sourceRef.id;
    return source.id == children;
}

// The string belongs to the soap context and is released with it, so nobody may delete it. An
// empty value still yields a string, which is sent as an empty element; a null result means the
// allocation failed.
std::string* text(struct soap* soap, const std::u16string& value) {
    std::string* owned = soap_new_std__string(soap, -1);
    if (owned) *owned = SU::toUTF8(value);
    return owned;
}

// For optional elements where empty means not given: the null pointer leaves the element out
// instead of sending it empty.
std::string* textUnlessEmpty(struct soap* soap, const std::u16string& value) {
    return value.empty() ? nullptr : text(soap, value);
}

// Optional numbers are pointers on the wire, so a zero made here is sent as zero and not left out.
int* number(struct soap* soap, int value) {
    int* owned = soap_new_int(soap, -1);
    if (owned) *owned = value;
    return owned;
}

// Needs both identifiers. A reference with only one of them gives null, the same as an empty one.
obj__ObjectRef* objectRef(struct soap* soap, const dtpVORNObjectRef& ref) {
    if (ref.objectID.empty() || ref.objectTypeID.empty()) return nullptr;
    obj__ObjectRef* wire = soap_new_obj__ObjectRef(soap, -1);
    if (!wire) return nullptr;
    wire->objectID = SU::toUTF8(ref.objectID);
    wire->objectTypeID = SU::toUTF8(ref.objectTypeID);
    return wire;
}

// One attribute selection as sent: the key without its price number (and node filter) and the
// price numbers asked for.
obj__AttribSelector* attribSelector(struct soap* soap, const dtpAttribID& key, const std::set<int32_t>& priceNumbers) {
    // The price numbers come from the set alone, ascending and without duplicates; the key's own
    // number is not read. Transformation and source or attribute reference are left out when
    // empty, while the target and composite identifiers are sent even then.
    obj__AttribSelector* wire = soap_new_obj__AttribSelector(soap, -1);
    if (!wire) return nullptr;
    wire->attribID = SU::toUTF8(key.id);
    wire->priceNumber.assign(priceNumbers.begin(), priceNumbers.end());
    wire->transformation = textUnlessEmpty(soap, key.transformation.id);
    wire->refTypeID = textUnlessEmpty(soap, key.sourceRef.id);
    wire->referenceID = textUnlessEmpty(soap, key.attributeRef.id);
    wire->refTargetObjectID = text(soap, key.attributeRef.target.objectID);
    wire->compositeAttributeTypeID = text(soap, key.compositeAttributeType);
    wire->compositeAttributeObjectID = text(soap, key.compositeAttributeObject);
    wire->termItem = number(soap, key.termItem);
    wire->valueMode = number(soap, key.valueMode);
    wire->refTargetObjectTypeID = text(soap, key.attributeRef.target.objectTypeID);
    return wire;
}

// Turns one selector and, by recursion, everything nested in it into wire objects of the soap
// context. source is the map key under which the parent holds this selector, or null for the root.
// A part whose allocation fails is left out and the rest goes on.
obj__ObjectSelector* selectorAt(struct soap* soap, const dtpObjectDetailSelector& selector,
                                const dtpAttribID::SourceRefID* source) {
    obj__ObjectSelector* wire = soap_new_obj__ObjectSelector(soap, -1);
    if (!wire) return nullptr;

    // The selector holds one attribute entry per price number, while the wire wants one entry per
    // attribute with a list. An attribute selected with the numbers 0, 1 and 5 becomes a single
    // key with the set 1, 5.
    std::map<dtpAttribID, std::set<int32_t>> regrouped;
    const dtpAttribID exportData = dtpAttribID::pseudoExportDataID();
    for (const dtpAttribID& attribute : selector.attributes) {
        // The export data pseudo attribute is dropped here and does not reach the server as an
        // attribute.
        if (attribute.compareTo(exportData) == 0) continue;
        // The lookup creates the entry even when no price number follows, so an attribute without
        // one is still sent, with an empty list.
        std::set<int32_t>& prices = regrouped[dtpAttribID::withoutPriceNumber(attribute)];
        if (attribute.priceNumber > 0) prices.insert(attribute.priceNumber);
    }
    for (const auto& [key, prices] : regrouped)
        if (obj__AttribSelector* a = attribSelector(soap, key, prices)) wire->attribSelectors.push_back(a);

    for (const dtpAssetSelector& asset : selector.assets) {
        obj__AssetSelector* a = soap_new_obj__AssetSelector(soap, -1);
        if (!a) continue;
        a->referenceType = SU::toUTF8(asset.reference.id);
        // Object and type identifier narrow the asset selection only as a pair; with one missing,
        // neither is set.
        if (!asset.object.objectID.empty() && !asset.object.objectTypeID.empty()) {
            a->refObjectID = text(soap, asset.object.objectID);
            a->refObjectTypeID = text(soap, asset.object.objectTypeID);
        }
        a->refObjectVersion = textUnlessEmpty(soap, asset.version);
        wire->assetRefTypes.push_back(a);
    }

    // The pseudo columns for object name and object identifier may stand among the tables but are
    // not sent as table types. Only the identifier is compared.
    const std::u16string pseudoName = dtpAttribID::pseudoObjectNameID().id;
    const std::u16string pseudoID = dtpAttribID::pseudoObjectID().id;
    for (const dtpAttribID& table : selector.tables)
        if (table.id != pseudoName && table.id != pseudoID) wire->tableIDs.push_back(SU::toUTF8(table.id));

    for (const dtpAttribGroupSelector& group : selector.attributeGroups) {
        obj__AttributeGroupSelector* g = soap_new_obj__AttributeGroupSelector(soap, -1);
        if (!g) continue;
        g->attributeGroupID = SU::toUTF8(group.groupID);
        // Group members are not regrouped as above: each goes out by itself with an empty price
        // list.
        for (const dtpAttribID& attribute : group.attributes)
            if (obj__AttribSelector* a = attribSelector(soap, attribute, {})) g->attribSelectors.push_back(a);
        wire->attributeGroups.push_back(g);
    }

    // The key travels along because a nested selector does not know its own reference type or node
    // filter. Selectors hold their children by value, so the recursion comes to an end.
    for (const auto& [key, nested] : selector.subSelectors)
        if (obj__ObjectSelector* s = selectorAt(soap, nested, &key)) wire->objectSelector.push_back(s);

    if (source && !isChildrenReference(*source)) wire->refTypeID = text(soap, source->id);
    // The root has no key and sends an empty filter.
    wire->nodeFilterID = text(soap, source ? source->nodeFilter : std::u16string());
    wire->assetForm = selector.assetForm;
    wire->getAllAttr = selector.getAllAttr;
    wire->getAllAsset = selector.getAllAsset;
    wire->tableForm = selector.tableForm;
    wire->getDefaultTemplate = selector.getDefaultTemplate;
    wire->getPriceTemplate = selector.getPriceTemplate;
    wire->versionListRequest = number(soap, selector.versionListRequest);
    return wire;
}

}  // namespace

obj__ObjectSelector* dtpObjectRequestAdaptor::toSelector(struct soap* soap, const dtpObjectDetailSelector& selector) {
    // The null source marks the root, which has no reference type or node filter.
    return selectorAt(soap, selector, nullptr);
}

obj__ObjectDetailRetriever* dtpObjectRequestAdaptor::toRetriever(struct soap* soap,
                                                                 const dtpObjectDetailRequest& request,
                                                                 const std::string& format) {
    // The wire object and its parts live in the soap context, so the result is valid only as long
    // as that context keeps its data. Null means the allocation failed.
    obj__ObjectDetailRetriever* wire = soap_new_obj__ObjectDetailRetriever(soap, -1);
    if (!wire) return nullptr;
    wire->contextID = SU::toUTF8(request.contextID.id);
    wire->objectID = text(soap, request.objectRef.objectID);
    // Reads the selector without creating one: a request that has none is sent without it, and the
    // request stays unchanged.
    if (const dtpObjectDetailSelector* selector = request.getSelector()) wire->selector = toSelector(soap, *selector);
    wire->workspaceID = SU::toUTF8(request.workspaceID.id);
    // An empty version stands for the current one and is expressed by leaving the element out; an
    // empty plan is left out the same way.
    wire->versionObjectID = textUnlessEmpty(soap, request.versionObjectID);
    wire->planID = textUnlessEmpty(soap, request.planID);
    wire->displayContextID = SU::toUTF8(request.displayContextID.id);
    // Sent only when both object and type identifier are set.
    wire->pathsUnder = objectRef(soap, request.pathsUnder);
    wire->format = format;
    wire->objectTypeID = text(soap, request.objectRef.objectTypeID);
    return wire;
}

// Converts the requests in their order, all with the same format. One that cannot be allocated is
// skipped, so the list can be shorter than the input; no requests give an empty list, not null.
obj__ObjectDetailRetrieverArray* dtpObjectRequestAdaptor::toRetrievers(struct soap* soap,
                                                                       std::span<const dtpObjectDetailRequest> requests,
                                                                       const std::string& format) {
    obj__ObjectDetailRetrieverArray* wire = soap_new_obj__ObjectDetailRetrieverArray(soap, -1);
    if (!wire) return nullptr;
    wire->value.reserve(requests.size());
    for (const dtpObjectDetailRequest& request : requests)
        if (obj__ObjectDetailRetriever* r = toRetriever(soap, request, format)) wire->value.push_back(r);
    return wire;
}

// An empty input gives an empty array; null is kept for a failed allocation. Here the texts are
// plain strings, so empty names and versions are sent as empty.
obj__AssetDetailArray* dtpObjectRequestAdaptor::toAssetDetails(struct soap* soap,
                                                               const std::vector<dtpAssetDetail>& assets) {
    obj__AssetDetailArray* wire = soap_new_obj__AssetDetailArray(soap, -1);
    if (!wire) return nullptr;
    for (const dtpAssetDetail& asset : assets) {
        obj__AssetDetail* a = soap_new_obj__AssetDetail(soap, -1);
        if (!a) continue;
        a->name = SU::toUTF8(asset.name);
        a->refObjectID = SU::toUTF8(asset.assetRef.objectID);
        a->refObjectTypeID = SU::toUTF8(asset.assetRef.objectTypeID);
        a->refObjectVersion = SU::toUTF8(asset.version);
        a->width = asset.width;
        a->height = asset.height;
        wire->value.push_back(a);
    }
    return wire;
}

obj__SearchParameters* dtpObjectRequestAdaptor::toSearchParameters(struct soap* soap,
                                                                   const dtpSearchParameters& parameters) {
    obj__SearchParameters* wire = soap_new_obj__SearchParameters(soap, -1);
    if (!wire) return nullptr;
    wire->contextID = text(soap, parameters.context.id);
    wire->searchString = text(soap, parameters.searchString);
    wire->workspaceID = text(soap, parameters.workspace.id);
    // An incomplete starting object becomes null, and the search goes out without one.
    wire->searchUnder = objectRef(soap, parameters.searchUnder);
    wire->searchTypes.assign(parameters.searchTypes.begin(), parameters.searchTypes.end());
    wire->caseSensitive = parameters.caseSensitive;
    wire->firstResult = parameters.firstResult;
    wire->resultCount = parameters.resultCount;
    wire->searchFreeText = parameters.searchFreeText;
    return wire;
}

obj__MountRequest* dtpObjectRequestAdaptor::toMountRequest(struct soap* soap, const dtpMount::Request& request) {
    obj__MountRequest* wire = soap_new_obj__MountRequest(soap, -1);
    if (!wire) return nullptr;
    // Only the identifier is taken from the version; its workspace and context are not sent with a
    // mount request.
    wire->versionID = SU::toUTF8(request.version.versionID);
    wire->objectID = SU::toUTF8(request.objectID);
    wire->sectionID = SU::toUTF8(request.sectionID);
    wire->objectTypeID = SU::toUTF8(request.objectTypeID);
    wire->pageNumber = request.pageNumber;
    wire->nthOnPage = request.nthOnPage;
    wire->column = request.column;
    wire->nthInColumn = request.nthInColumn;
    wire->nthInSection = request.nthInSection;
    // These two are pointers on the wire, and text fills them even when empty, so both elements
    // are present in each request.
    wire->processInternalID = text(soap, request.processInternalID);
    wire->previousRequestErrorMessages = text(soap, request.previousRequestErrorMessages);
    return wire;
}

// Passes on the measures of a mounted table as they are, with no conversion of units or check of
// ranges; only the state needs recoding to UTF-8.
obj__TableMounted* dtpObjectRequestAdaptor::toTableMounted(struct soap* soap, const dtpTableMount::Request& request) {
    obj__TableMounted* wire = soap_new_obj__TableMounted(soap, -1);
    if (!wire) return nullptr;
    wire->colWidths = request.colWidths;
    wire->rowHeights = request.rowHeights;
    wire->state = SU::toUTF8(request.state);
    wire->frameWidth = request.frameWidth;
    wire->frameHeight = request.frameHeight;
    wire->pageColumnHeight = request.pageColumnHeight;
    wire->mountedOnLeftPage = request.mountedOnLeftPage;
    wire->nextMountIsLeftPage = request.nextMountIsLeftPage;
    return wire;
}

// Keeps the order of the states, and a page that occurs twice is sent twice. Null means that the
// list itself could not be allocated.
obj__PagePlanStateList* dtpObjectRequestAdaptor::toPlanStateList(struct soap* soap,
                                                                 const std::vector<dtpPagePlanState>& states) {
    obj__PagePlanStateList* wire = soap_new_obj__PagePlanStateList(soap, -1);
    if (!wire) return nullptr;
    for (const dtpPagePlanState& state : states) {
        obj__PagePlanState* s = soap_new_obj__PagePlanState(soap, -1);
        if (!s) continue;
        s->pageNumber = state.pageNumber;
        s->planID = text(soap, state.planID);
        s->planPath = text(soap, state.planPath);
        wire->elements.push_back(s);
    }
    return wire;
}

obj__TypeAheadParams* dtpObjectRequestAdaptor::toTypeAheadParams(struct soap* soap,
                                                                 const dtpTypeAheadParams& parameters) {
    obj__TypeAheadParams* wire = soap_new_obj__TypeAheadParams(soap, -1);
    if (!wire) return nullptr;
    // The two identifiers of the starting object are sent separately, even when empty, unlike
    // searchUnder in toSearchParameters, which drops an incomplete pair.
    wire->searchUnderObjectID = text(soap, parameters.searchUnderObjectID);
    for (const std::u16string& type : parameters.filterObjectTypeIDs) wire->filterObjectTypeIDs.push_back(SU::toUTF8(type));
    wire->searchUnderObjectTypeID = text(soap, parameters.searchUnderObjectTypeID);
    wire->contextID = SU::toUTF8(parameters.context.id);
    wire->workspaceID = SU::toUTF8(parameters.workspace.id);
    wire->searchString = SU::toUTF8(parameters.searchString);
    wire->resultLimit = parameters.resultLimit;
    // Each flag is copied by itself, so a new object kind needs its own line here or it will not
    // reach the server.
    wire->product = parameters.product;
    wire->asset = parameters.asset;
    wire->classification = parameters.classification;
    wire->entity = parameters.entity;
    wire->publishing = parameters.publishing;
    wire->attrGroup = parameters.attributeGroup;
    wire->attribute = parameters.attribute;
    wire->reference = parameters.reference;
    wire->tableType = parameters.tableType;
    wire->commercial = parameters.commercial;
    return wire;
}
