// The caches of prefetched object details, filed under the keys the cached getters use.
#include "dtpObjectRetrievalCache.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"

namespace {

// Files what the server sent so that later lookups need no call, and tells "known to have no
// value" (a key with an empty entry) from "not known" (no key). A detail goes from addToCache
// through addFilledDetailsToCache to fileDetail, which walks the selector and the referenced
// details together, calls itself for referenced objects and hands values, assets, tables and
// groups to their maps. User types and exports go by object alone; the other maps share CacheKey,
// so a lookup hits only if it builds the same version and plan as the filing did. Assets are filed
// without either, groups without the plan.
const char kCategory[] = "dtpObjectRetrievalInterface";
// Referenced details nest as deep as the selectors that asked for them; this bounds the filing.
constexpr int kMaxFilingDepth = 64;

// The source id of the pseudo children attribute, taken once with an empty filter. fileDetail
// compares only this id, to tell children from other referenced objects.
const std::u16string& childrenRefType() {
    static const std::u16string type = dtpAttribID::pseudoChildrenID(u"").sourceRef.id;
    return type;
}

int compareText(const std::u16string& a, const std::u16string& b) { return dtpDB_ID::compareText(a, b); }

// The key's attribute with the source reference of another attribute.
dtpAttribID withSourceOf(dtpAttribID attribute, const dtpAttribID& source) {
    // The attribute comes in by value, so the caller's own copy keeps its source reference.
    attribute.sourceRef = source.sourceRef;
    return attribute;
}

std::u16string valuesText(const dtpAttributeValue& value) { return value.getValueString(u", ", true); }

// Asset details are equal in their reference, asset object and texts; content and sizes do not count.
bool sameAsset(const dtpAssetDetail& a, const dtpAssetDetail& b) {
    // Adding and removing share this test: a field added here changes both what counts as a
    // duplicate and what removeFromAssetCache can find again.
    return a.attribID.compareTo(b.attribID) == 0 && a.assetRef == b.assetRef && a.name == b.name &&
           a.version == b.version && a.relativePath == b.relativePath && a.text == b.text &&
           a.transformation == b.transformation;
}

}  // namespace

// ---- keys

int dtpObjectRetrievalCache::CacheKey::compare(const CacheKey& other) const {
    // The first part that differs decides, so two keys are equal only when all six parts agree:
    // the same attribute filed under plan "P1" and under no plan makes two entries. The maps sort
    // by this order, so it must stay consistent for every pair of keys.
    if (int c = context.compare(other.context)) return c;
    if (int c = workspace.compare(other.workspace)) return c;
    if (int c = dtpVORNObjectRef::compare(object, other.object)) return c;
    if (int c = attribute.compareTo(other.attribute)) return c;
    if (int c = compareText(version, other.version)) return c;
    return compareText(plan, other.plan);
}

std::u16string dtpObjectRetrievalCache::CacheKey::toString() const {
    return context.id + u";" + workspace.id + u";" + object.objectID + u";" + object.objectTypeID + u";" +
           attribute.toString() + u";" + version + u";" + plan;
}

dtpObjectRetrievalCache::CacheKey dtpObjectRetrievalCache::CacheKey::withAttribute(const dtpAttribID& other) const {
    // A copy is changed, so one base key can serve for many attributes in a row.
    CacheKey key(*this);
    key.attribute = other;
    return key;
}

// ---- values

bool dtpObjectRetrievalCache::isEmptyValue(const dtpAttributeValue& value) {
    // Only the lists count: a value whose single text is an empty string is not empty here, and
    // neither the attribute nor the paragraph style plays a part.
    return value.values.empty() && value.assets.empty();
}

bool dtpObjectRetrievalCache::sameValue(const dtpAttributeValue& a, const dtpAttributeValue& b) {
    return a.attribID.compareTo(b.attribID) == 0 && a.values == b.values &&
           dtpAssetDetail::listsEqual(a.assets, b.assets) && a.paraStyleName == b.paraStyleName;
}

// The text is pushed even when it is empty, so the result never counts as empty for isEmptyValue
// and, once filed, is not replaced by a later value.
dtpAttributeValue dtpObjectRetrievalCache::valueOf(const dtpAttribID& attribute, const std::u16string& text,
                                                   const std::u16string& paraStyle) {
    dtpAttributeValue value;
    value.attribID = attribute;
    value.values.push_back(text);
    value.paraStyleName = paraStyle;
    return value;
}

// An empty value is filed too when the key is new, and then stands for "has no value". Without an
// attribute reference, filing nothing, then "A", then "B" under one key leaves "A". With an
// attribute reference, "A" and then "B" leave both texts in one value.
void dtpObjectRetrievalCache::addToAttrCache(const CacheKey& key, const dtpAttributeValue& value) {
    dtpLog& log = dtpLog::getInstance();
    // Checked first because the key and value texts are costly to build and serve only this line.
    if (log.isEnabled(4, kCategory))
        DTP_LOG_CATEGORY(4, kCategory, "key: %ls, value to add %ls", key.toString().c_str(), valuesText(value).c_str());
    // try_emplace leaves an existing entry untouched, so the rules below can still compare the
    // stored value with the new one.
    auto [entry, added] = attributeValueCache.try_emplace(key, value);
    if (added) return;
    dtpAttributeValue& stored = entry->second;
    // An empty value must not wipe out a stored one, and an equal one must not be appended a
    // second time in the attribute reference case below.
    if (isEmptyValue(value) || sameValue(stored, value)) return;
    if (isEmptyValue(stored)) {
        stored = value;
        return;
    }
    if (!key.attribute.attributeRef.id.empty()) {
        // The values of an attribute reference come one per referenced object.
        if (!value.values.empty()) stored.values.push_back(value.values.front());
        return;
    }
    // With a source reference, differing values are expected, since all objects referenced through
    // one source are filed under the same key. Only without one is the difference logged; the
    // stored value stays either way.
    if (key.attribute.sourceRef.id.empty())
        DTP_LOG_CATEGORY(4, kCategory, "addToAttrCache - different values. Key: %ls, Value to add %ls, Cached value %ls",
                         key.toString().c_str(), valuesText(value).c_str(), valuesText(stored).c_str());
}

bool dtpObjectRetrievalCache::addToAssetCache(const CacheKey& key, const dtpAssetDetail& asset) {
    // The index operator creates the key with an empty list if it is new; the equality scan then
    // finds nothing and the asset goes in.
    std::vector<dtpAssetDetail>& list = assetCache[key];
    for (const dtpAssetDetail& listed : list)
        if (sameAsset(listed, asset)) return false;
    list.push_back(asset);
    return true;
}

// After the last asset is gone the key still holds an empty list, so findAssets answers "no
// assets" instead of null.
bool dtpObjectRetrievalCache::removeFromAssetCache(const CacheKey& key, const dtpAssetDetail& asset) {
    const auto entry = assetCache.find(key);
    if (entry == assetCache.end()) return false;
    std::vector<dtpAssetDetail>& list = entry->second;
    for (auto listed = list.begin(); listed != list.end(); ++listed)
        if (sameAsset(*listed, asset)) {
            // Erasing makes the loop's iterator invalid, so the method has to return at once.
            list.erase(listed);
            return true;
        }
    return false;
}

void dtpObjectRetrievalCache::addToAttrGroupCache(const CacheKey& key, const dtpAttributeGroupValue& value) {
    CacheKey groupKey(key);
    // fetchAttributeGroupValue looks groups up with an empty plan; a plan left in the key would
    // make every such lookup miss.
    groupKey.plan.clear();
    auto [entry, added] = attributeGroupCache.try_emplace(groupKey, value);
    // As with attributes, an empty group is filed only under a new key and does not replace
    // anything.
    if (added || value.values.empty()) return;
    dtpAttributeGroupValue& stored = entry->second;
    if (stored.values.empty()) {
        stored = value;
        return;
    }
    // The sizes are compared first so that the loop below can use one index for both lists. A
    // difference is only reported, and the first filled group stays.
    bool equal = stored.attributeGroupID.compareTo(value.attributeGroupID) == 0 && stored.values.size() == value.values.size();
    for (size_t i = 0; equal && i < stored.values.size(); ++i) equal = sameValue(stored.values[i], value.values[i]);
    if (!equal && key.attribute.sourceRef.id.empty()) DTP_ERROR_MESSAGE("addToAttrGroupCache - values are different");
}

void dtpObjectRetrievalCache::cacheObjectUserType(const dtpObjectDetail& detail) {
    // A later accepted detail overwrites the user type, unlike attribute values, where the first
    // filled one stays.
    if (dtpDBInterface::isStatusOK(detail)) userTypeCache[detail.objectRef] = detail.userTypeID;
}

// The object alone is the key, so a second result for the same object replaces the first, whatever
// context or workspace it was made in.
void dtpObjectRetrievalCache::storeExport(const dtpVORNObjectRef& object, const std::u16string& result) {
    exportCache[object] = result;
}

// ---- filing details

void dtpObjectRetrievalCache::addToCache(const dtpObjectDetail& detail, const dtpObjectDetailRequest& request) {
    // Both tests are needed: an accepted detail of another object would otherwise be filed under
    // that object while the requested one stayed unknown.
    if (dtpDBInterface::isStatusOK(detail) && detail.objectRef == request.objectRef) {
        addFilledDetailsToCache(detail, request.versionObjectID, request.planID, request.getSelector());
        return;
    }
    DTP_ERROR_MESSAGE("addToCache received bad detail %ls\n", detail.status.c_str());
    // The server answered: what the request asked for has no value.
    dtpObjectDetail answered;
    // fileDetail builds its keys from the detail and not from the request, so object, context and
    // workspace must be copied for later lookups to hit.
    answered.objectRef = request.objectRef;
    answered.context = request.contextID;
    answered.workspace = request.workspaceID;
    addFilledDetailsToCache(answered, request.versionObjectID, request.planID, request.getSelector());
}

void dtpObjectRetrievalCache::addFilledDetailsToCache(const dtpObjectDetail& detail, const std::u16string& version,
                                                      const std::u16string& plan,
                                                      const dtpObjectDetailSelector* selector) {
    // Without a selector nothing is known about what was asked, so nothing is filed. Details that
    // no request asked for go through cacheUnrequestedDetail instead.
    if (!selector) {
        DTP_ERROR_MESSAGE("null selector passed to addFilledDetailsToCache");
        return;
    }
    fileDetail(detail, version, plan, selector, 0);
}

// Example: object A refers to B and C through source S, and their attribute T is "b" and "c". T of
// A through source S keeps "b", the first one filed; T of A with an attribute reference to B is
// "b", and with one to C is "c". The recursion then files T of B and T of C under the objects' own
// keys. The full list of referenced details stays in referencedObjectCache.
void dtpObjectRetrievalCache::fileDetail(const dtpObjectDetail& detail, const std::u16string& version,
                                         const std::u16string& plan, const dtpObjectDetailSelector* selector,
                                         int depth) {
    const CacheKey key(detail.context, detail.workspace, detail.objectRef, dtpAttribID(), version, plan);
    // The key has an empty attribute, and the getters for referenced objects build it the same
    // way.
    if (!detail.referencedDetails.empty()) referencedObjectCache[key] = detail.referencedDetails;
    for (const auto& [source, nested] : selector->subSelectors) {
        const auto found = detail.referencedDetails.find(source);
        const std::vector<dtpObjectDetail> referenced =
            found == detail.referencedDetails.end() ? std::vector<dtpObjectDetail>() : found->second;
        const CacheKey byReference = key.withAttribute(dtpAttribID(source.id));
        const bool children = source.id == childrenRefType();
        if (referenced.empty()) {
            // Creates an empty list for this source, so a later lookup learns that there are no
            // such objects and does not ask the server.
            referencedObjectCache[key][source];
            if (!children) {
                cacheAttributeValues(byReference, {}, &nested);
                cacheReferencedAssets(byReference, {});
                cacheTables(byReference, {}, &nested);
            }
            continue;
        }
        for (const dtpObjectDetail& target : referenced) {
            if (!children) {
                // Assets of a referenced object are read from the owner under an attribute whose
                // id is the source id.
                cacheReferencedAssets(byReference, target.assets);
                dtpAttribID throughSource;
                throughSource.sourceRef = source;
                // This key is the same for all targets of the source, so for single values the
                // first target wins.
                const CacheKey bySource = key.withAttribute(throughSource);
                cacheAttributeValues(bySource, target.attributes, &nested);
                cacheTables(bySource, target.tables, &nested);
                const dtpAttribID objectID = withSourceOf(dtpAttribID::pseudoObjectID(), throughSource);
                addToAttrCache(bySource.withAttribute(objectID), valueOf(objectID, target.objectRef.objectID));
                const dtpAttribID objectName = withSourceOf(dtpAttribID::pseudoObjectNameID(), throughSource);
                addToAttrCache(bySource.withAttribute(objectName),
                               valueOf(objectName, target.name, target.nameParaStyleName));
                dtpAttribID throughReference;
                // The target is part of the reference, which gives each referenced object a key of
                // its own below the owner.
                throughReference.attributeRef = dtpAttribID::AttributeRefID(source.id, target.objectRef);
                cacheAttributeValues(key.withAttribute(throughReference), target.attributes, &nested);
            }
            // The nested detail goes in under the version and plan of the top request, not under
            // its own version. Calls reach depth 64 at most; anything nested deeper stays
            // available only in the lists of referenced details.
            if (depth < kMaxFilingDepth) fileDetail(target, version, plan, &nested, depth + 1);
        }
    }
    cachePseudoValues(detail, version, plan);
    cacheAttributeValues(key, detail.attributes, selector);
    cacheAssets(key, detail.assets, selector);
    cacheTables(key, detail.tables, selector);
    cacheAttributeGroupValues(key, detail.attributeGroupValues);
    userTypeCache[detail.objectRef] = detail.userTypeID;
}

void dtpObjectRetrievalCache::cacheUnrequestedDetail(const dtpObjectDetail& detail, const std::u16string& plan) {
    // A detail whose page plan has cells is filed under its own identifier as the plan: object
    // "4711" with cells gets plan "4711", one without cells gets none.
    const std::u16string keyPlan = detail.pagePlan.cells.empty() ? std::u16string() : detail.objectRef.objectID;
    const CacheKey key(detail.context, detail.workspace, detail.objectRef, dtpAttribID(), detail.versionObjectID, keyPlan);
    cachePseudoValues(detail, detail.versionObjectID, plan);
    // The null selector means nothing was asked for, so no attribute is marked as having no value.
    cacheAttributeValues(key, detail.attributes, nullptr);
    cacheAssets(key, detail.assets, nullptr);
    cacheTables(key, detail.tables, nullptr);
    cacheAttributeGroupValues(key, detail.attributeGroupValues);
    userTypeCache[detail.objectRef] = detail.userTypeID;
}

// Identifier and name arrive as fields of the detail, not as attributes. Filing them as pseudo
// attributes lets fetchAttributeValue find them like any other value.
void dtpObjectRetrievalCache::cachePseudoValues(const dtpObjectDetail& detail, const std::u16string& version,
                                                const std::u16string& plan) {
    const CacheKey key(detail.context, detail.workspace, detail.objectRef, dtpAttribID(), version, plan);
    const dtpAttribID objectID = dtpAttribID::pseudoObjectID();
    const dtpAttribID objectName = dtpAttribID::pseudoObjectNameID();
    addToAttrCache(key.withAttribute(objectID), valueOf(objectID, detail.objectRef.objectID));
    addToAttrCache(key.withAttribute(objectName), valueOf(objectName, detail.name, detail.nameParaStyleName));
}

void dtpObjectRetrievalCache::cacheAttributeValues(const CacheKey& key, const std::vector<dtpAttributeValue>& values,
                                                   const dtpObjectDetailSelector* selector) {
    for (const dtpAttributeValue& value : values) {
        dtpAttribID attribute = value.attribID;
        // A value that brings its own attribute reference keeps it; the others take over source
        // and reference of the key, which says by which way the object was reached.
        if (attribute.attributeRef.id.empty()) {
            attribute.sourceRef = key.attribute.sourceRef;
            attribute.attributeRef = key.attribute.attributeRef;
        }
        addToAttrCache(key.withAttribute(attribute), value);
    }
    if (!selector) return;
    // What was asked for and not sent has no value.
    for (const dtpAttribID& asked : selector->attributes) {
        // For an attribute that was filed above this changes nothing, since addToAttrCache ignores
        // an empty value when the key exists.
        dtpAttributeValue none;
        none.attribID = withSourceOf(asked, key.attribute);
        addToAttrCache(key.withAttribute(none.attribID), none);
    }
}

void dtpObjectRetrievalCache::cacheAssets(const CacheKey& key, const std::vector<dtpAssetDetail>& assets,
                                          const dtpObjectDetailSelector* selector) {
    CacheKey assetKey(key);
    // fetchAssetDetail looks assets up with empty version and plan, so both have to go here too.
    assetKey.version.clear();
    assetKey.plan.clear();
    for (const dtpAssetDetail& asset : assets) addToAssetCache(assetKey.withAttribute(asset.attribID), asset);
    if (!selector) return;
    // The bare index expression creates an empty list where no asset came and leaves a filled list
    // alone.
    for (const dtpAssetSelector& asked : selector->assets) assetCache[assetKey.withAttribute(asked.reference)];
}

void dtpObjectRetrievalCache::cacheReferencedAssets(const CacheKey& key, const std::vector<dtpAssetDetail>& assets) {
    CacheKey assetKey(key);
    assetKey.version.clear();
    assetKey.plan.clear();
    for (dtpAssetDetail asset : assets) {
        // Each copy is given the reference as its attribute, so that the asset agrees with the key
        // it is filed under.
        asset.attribID = assetKey.attribute;
        addToAssetCache(assetKey, asset);
    }
    // Makes sure the key exists even when the referenced objects brought no assets.
    assetCache[assetKey];
}

void dtpObjectRetrievalCache::cacheTables(const CacheKey& key, const std::vector<dtpTable>& tables,
                                          const dtpObjectDetailSelector* selector) {
    // Tables are assigned, so of two tables under one key the last one stays, while for attributes
    // the first does.
    for (const dtpTable& table : tables) tableCache[key.withAttribute(withSourceOf(table.fTableType, key.attribute))] = table;
    if (!selector) return;
    for (const dtpAttribID& asked : selector->tables) tableCache[key.withAttribute(withSourceOf(asked, key.attribute))];
}

// A group loses its plan in addToAttrGroupCache, while its single values are filed with the plan
// of the key.
void dtpObjectRetrievalCache::cacheAttributeGroupValues(const CacheKey& key,
                                                        const std::vector<dtpAttributeGroupValue>& groups) {
    for (const dtpAttributeGroupValue& group : groups) {
        addToAttrGroupCache(key.withAttribute(withSourceOf(group.attributeGroupID, key.attribute)), group);
        // The values inside a group are also readable one by one.
        for (const dtpAttributeValue& value : group.values)
            addToAttrCache(key.withAttribute(withSourceOf(value.attribID, key.attribute)), value);
    }
}

// ---- failures and lookups

void dtpObjectRetrievalCache::recordFailure(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                            const dtpVORNObjectRef& object) {
    failedObjects.insert(CacheKey(context, workspace, object, dtpAttribID(), u"", u""));
}

bool dtpObjectRetrievalCache::hasFailed(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                        const dtpVORNObjectRef& object) const {
    return failedObjects.count(CacheKey(context, workspace, object, dtpAttribID(), u"", u"")) > 0;
}

namespace {
// Unlike the index operator, find creates no entry, so a lookup cannot turn "not known" into "no
// value". The pointer leads into the map and holds until that entry is removed, at the latest by
// clear().
template <class Map>
const typename Map::mapped_type* lookUp(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
}  // namespace

const dtpAttributeValue* dtpObjectRetrievalCache::findAttributeValue(const CacheKey& key) const {
    return lookUp(attributeValueCache, key);
}

const std::vector<dtpAssetDetail>* dtpObjectRetrievalCache::findAssets(const CacheKey& key) const {
    return lookUp(assetCache, key);
}

const dtpObjectRetrievalCache::ReferencedDetails* dtpObjectRetrievalCache::findReferencedDetails(const CacheKey& key) const {
    return lookUp(referencedObjectCache, key);
}

const dtpTable* dtpObjectRetrievalCache::findTable(const CacheKey& key) const { return lookUp(tableCache, key); }

const dtpAttributeGroupValue* dtpObjectRetrievalCache::findAttributeGroupValue(const CacheKey& key) const {
    return lookUp(attributeGroupCache, key);
}

const std::u16string* dtpObjectRetrievalCache::findUserType(const dtpVORNObjectRef& object) const {
    return lookUp(userTypeCache, object);
}

const std::u16string* dtpObjectRetrievalCache::findExport(const dtpVORNObjectRef& object) const {
    return lookUp(exportCache, object);
}

// Pointers from earlier lookups are invalid afterwards. Dropping the failures lets objects that
// could not be fetched be asked for again.
void dtpObjectRetrievalCache::clear(bool keepUserTypes) {
    attributeValueCache.clear();
    assetCache.clear();
    referencedObjectCache.clear();
    tableCache.clear();
    attributeGroupCache.clear();
    if (!keepUserTypes) userTypeCache.clear();
    exportCache.clear();
    failedObjects.clear();
}
