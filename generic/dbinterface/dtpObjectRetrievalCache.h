#pragma once
// The caches behind the object-retrieval client: everything a prefetch received, filed under the
// key by which the cached getters look it up (context, workspace, object, attribute, version
// object, plan), with the rules that decide between two values filed under one key (the first
// non-empty value wins). Also the objects whose fetch failed: a failure is never filed as an
// empty value, and a getter that meets it answers "could not fetch" without asking again.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpAttributeValue.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpTable.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class dtpObjectRetrievalCache {
public:
    class CacheKey {
    public:
        CacheKey() = default;
        CacheKey(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                 const dtpAttribID& attribute, const std::u16string& version, const std::u16string& plan)
            : context(context), workspace(workspace), object(object), attribute(attribute), version(version), plan(plan) {}

        // Field by field: identifiers by their comparison, the attribute by the full attribute
        // ordering, the texts by code unit.
        int compare(const CacheKey& other) const;
        bool operator<(const CacheKey& other) const { return compare(other) < 0; }
        // The parts joined by ";", for log lines.
        std::u16string toString() const;

        // The same key with another attribute.
        CacheKey withAttribute(const dtpAttribID& other) const;

        dtpContextID context;
        dtpWorkspaceID workspace;
        dtpVORNObjectRef object;
        dtpAttribID attribute;
        std::u16string version;
        std::u16string plan;
    };

    using ReferencedDetails = std::map<dtpAttribID::SourceRefID, std::vector<dtpObjectDetail>>;
    // Asset details a caller put into the asset cache, to take out again.
    using AssetDetailMap = std::map<CacheKey, std::vector<dtpAssetDetail>>;

    // ---- filing

    // Files an answer to a request: a rejected detail or one for another object is reported and
    // the request is filed as answered without values.
    void addToCache(const dtpObjectDetail& detail, const dtpObjectDetailRequest& request);
    // Files a detail and, for what the selector asked for and the server did not send, that it has
    // no value; referenced details are filed as objects of their own.
    void addFilledDetailsToCache(const dtpObjectDetail& detail, const std::u16string& version,
                                 const std::u16string& plan, const dtpObjectDetailSelector* selector);
    // Files a detail that no request asked for.
    void cacheUnrequestedDetail(const dtpObjectDetail& detail, const std::u16string& plan);
    // The first non-empty value under a key wins; values of an attribute reference accumulate.
    void addToAttrCache(const CacheKey& key, const dtpAttributeValue& value);
    // False when an equal asset detail is listed under the key already.
    bool addToAssetCache(const CacheKey& key, const dtpAssetDetail& asset);
    // Removes the first equal asset detail; false when there is none. The key stays.
    bool removeFromAssetCache(const CacheKey& key, const dtpAssetDetail& asset);
    void addToAttrGroupCache(const CacheKey& key, const dtpAttributeGroupValue& value);
    // Stores the user type of an accepted detail under its object.
    void cacheObjectUserType(const dtpObjectDetail& detail);
    void storeExport(const dtpVORNObjectRef& object, const std::u16string& result);

    // ---- failures

    void recordFailure(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                       dtpFetchReason reason);
    // Why the object's fetch failed; null when it has not.
    const dtpFetchReason* findFailure(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                      const dtpVORNObjectRef& object) const;

    // ---- lookups (null when missing)

    const dtpAttributeValue* findAttributeValue(const CacheKey& key) const;
    const std::vector<dtpAssetDetail>* findAssets(const CacheKey& key) const;
    const ReferencedDetails* findReferencedDetails(const CacheKey& key) const;
    const dtpTable* findTable(const CacheKey& key) const;
    const dtpAttributeGroupValue* findAttributeGroupValue(const CacheKey& key) const;
    const std::u16string* findUserType(const dtpVORNObjectRef& object) const;
    const std::u16string* findExport(const dtpVORNObjectRef& object) const;

    const std::map<CacheKey, dtpAttributeValue>& attributeValues() const { return attributeValueCache; }
    const std::map<CacheKey, std::vector<dtpAssetDetail>>& assets() const { return assetCache; }
    const std::map<CacheKey, ReferencedDetails>& referencedObjects() const { return referencedObjectCache; }
    const std::map<CacheKey, dtpTable>& tables() const { return tableCache; }
    const std::map<CacheKey, dtpAttributeGroupValue>& attributeGroups() const { return attributeGroupCache; }

    // Empties every cache and the failures; the user types only when keepUserTypes is false.
    void clear(bool keepUserTypes);

    // True when the value has neither text values nor assets.
    static bool isEmptyValue(const dtpAttributeValue& value);
    // Attribute, text values, assets (dtpAssetDetail::listsEqual) and paragraph style.
    static bool sameValue(const dtpAttributeValue& a, const dtpAttributeValue& b);
    static dtpAttributeValue valueOf(const dtpAttribID& attribute, const std::u16string& text,
                                     const std::u16string& paraStyle = std::u16string());

private:
    void cachePseudoValues(const dtpObjectDetail& detail, const std::u16string& version, const std::u16string& plan);
    void cacheAttributeValues(const CacheKey& key, const std::vector<dtpAttributeValue>& values,
                              const dtpObjectDetailSelector* selector);
    void cacheAssets(const CacheKey& key, const std::vector<dtpAssetDetail>& assets,
                     const dtpObjectDetailSelector* selector);
    void cacheReferencedAssets(const CacheKey& key, const std::vector<dtpAssetDetail>& assets);
    void cacheTables(const CacheKey& key, const std::vector<dtpTable>& tables, const dtpObjectDetailSelector* selector);
    void cacheAttributeGroupValues(const CacheKey& key, const std::vector<dtpAttributeGroupValue>& groups);
    void fileDetail(const dtpObjectDetail& detail, const std::u16string& version, const std::u16string& plan,
                    const dtpObjectDetailSelector* selector, int depth);

    std::map<CacheKey, dtpAttributeValue> attributeValueCache;
    std::map<CacheKey, std::vector<dtpAssetDetail>> assetCache;
    std::map<CacheKey, ReferencedDetails> referencedObjectCache;
    std::map<CacheKey, dtpTable> tableCache;
    std::map<CacheKey, dtpAttributeGroupValue> attributeGroupCache;
    std::map<dtpVORNObjectRef, std::u16string> userTypeCache;
    std::map<dtpVORNObjectRef, std::u16string> exportCache;
    std::map<CacheKey, dtpFetchReason> failedObjects;
};
