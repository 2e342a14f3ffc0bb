// The filing rules of the object-retrieval caches: which value wins under one key, what a selector
// records as "no value", referenced details, assets and attribute groups. No server.

#include "dbTestSupport.h"
#include "dtpObjectRetrievalCache.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

using dbtest::DataFolder;
using dbtest::Settings;

namespace {

using dbtest::kEnglish;
using dbtest::kMain;
// The object behind every key built by key(); a detail for another object needs a CacheKey written
// out in full.
const dtpVORNObjectRef kCachedProduct(u"P-100", u"Product");

// Fixes context, workspace and object, so keys made here differ only in attribute, version and
// plan. The same call serves for filing and for looking up.
dtpObjectRetrievalCache::CacheKey key(const dtpAttribID& attribute, const std::u16string& version = u"",
                                      const std::u16string& plan = u"") {
    return dtpObjectRetrievalCache::CacheKey(kEnglish, kMain, kCachedProduct, attribute, version, plan);
}

dtpAttributeValue value(const dtpAttribID& attribute, std::vector<std::u16string> texts) {
    dtpAttributeValue v;
    v.attribID = attribute;
    v.values = std::move(texts);
    return v;
}

// Uses the same context and workspace as key(), otherwise filed details would not be found again.
// The user type is derived from the identifier, for example "type of P-100", so that a mix-up
// between objects would show.
dtpObjectDetail detail(const dtpVORNObjectRef& object, const std::u16string& name) {
    dtpObjectDetail d;
    d.context = kEnglish;
    d.workspace = kMain;
    d.objectRef = object;
    d.name = name;
    d.userTypeID = u"type of " + object.objectID;
    return d;
}

// Keeps two outcomes apart: an entry filed without values gives an empty vector, while an absent
// entry gives the single text "<missing>". Checks with empty() therefore also prove that the key
// exists.
std::vector<std::u16string> texts(const dtpObjectRetrievalCache& cache, const dtpObjectRetrievalCache::CacheKey& k) {
    const dtpAttributeValue* v = cache.findAttributeValue(k);
    return v ? v->values : std::vector<std::u16string>{u"<missing>"};
}

class dtpObjectRetrievalCacheTest : public testing::Test {
protected:
    dtpObjectRetrievalCacheTest() : data(Settings{{"dtpObjectRetrievalInterface", "debug"}}) {}
    // The recorder is one instance shared by all tests, so messages left by an earlier test would
    // distort the counts.
    void SetUp() override { dtpUserMessageRecorder::getInstance().clear(); }
    // The count runs on through a test; later checks expect the total so far, not the messages of
    // the last call.
    size_t alerts() { return dtpUserMessageRecorder::getInstance().messages().size(); }
    DataFolder data;
    dtpObjectRetrievalCache cache;
};

}  // namespace

TEST_F(dtpObjectRetrievalCacheTest, FirstNonEmptyValueWins) {
    const dtpAttribID name(u"name");
    cache.addToAttrCache(key(name), value(name, {}));
    cache.addToAttrCache(key(name), value(name, {u"one"}));  // replaces the empty value
    cache.addToAttrCache(key(name), value(name, {}));         // keeps the value
    // A second, different value does not replace "one"; the conflict only leaves a message in the
    // log, which is checked below.
    cache.addToAttrCache(key(name), value(name, {u"two"}));
    EXPECT_EQ(texts(cache, key(name)), std::vector<std::u16string>{u"one"});
    EXPECT_NE(data.log().find("addToAttrCache - different values."), std::string::npos);

    dtpAttribID viaReference(u"name");
    // For an attribute read through an attribute reference, values are collected instead of the
    // first one being kept. Each call adds its first text only, so "one" followed by "two" and
    // "ignored" gives "one" and "two".
    viaReference.setAttributeRefID(u"accessory");
    cache.addToAttrCache(key(viaReference), value(viaReference, {u"one"}));
    cache.addToAttrCache(key(viaReference), value(viaReference, {u"two", u"ignored"}));
    EXPECT_EQ(texts(cache, key(viaReference)), (std::vector<std::u16string>{u"one", u"two"}));
}

TEST_F(dtpObjectRetrievalCacheTest, AssetsAreListedOnce) {
    dtpAssetDetail image;
    image.attribID = dtpAttribID(u"mainImage");
    image.assetRef = dtpVORNObjectRef(u"A-1", u"Asset");
    const dtpObjectRetrievalCache::CacheKey k = key(image.attribID);
    EXPECT_TRUE(cache.addToAssetCache(k, image));
    // The result tells whether the asset was added; an identical one is refused, so the list holds
    // it once.
    EXPECT_FALSE(cache.addToAssetCache(k, image));
    dtpAssetDetail other = image;
    // The version is part of what makes an asset distinct: the same "A-1" with version 4 is a
    // second entry, and each of the two has to be removed separately.
    other.version = u"4";
    EXPECT_TRUE(cache.addToAssetCache(k, other));
    EXPECT_TRUE(cache.removeFromAssetCache(k, image));
    EXPECT_TRUE(cache.removeFromAssetCache(k, other));
    EXPECT_FALSE(cache.removeFromAssetCache(k, other));
    ASSERT_NE(cache.findAssets(k), nullptr);  // the key stays
    // Callers can thus tell an empty list, meaning known to have no assets, from a null pointer,
    // meaning nothing was filed.
    EXPECT_TRUE(cache.findAssets(k)->empty());
}

TEST_F(dtpObjectRetrievalCacheTest, AttributeGroupsKeepTheFirstValues) {
    const dtpAttribID group(u"G-tech");
    dtpAttributeGroupValue first{group, {value(dtpAttribID(u"thread"), {u"M8"})}};
    dtpAttributeGroupValue second{group, {value(dtpAttribID(u"thread"), {u"M10"})}};
    // This empty value is filed with a plan, the next one without. Both meet in the same entry,
    // where the filled value replaces the empty one without an alert.
    cache.addToAttrGroupCache(key(group, u"", u"plan"), dtpAttributeGroupValue{group, {}});
    cache.addToAttrGroupCache(key(group), first);
    // Filing equal values again is no conflict and raises no alert.
    cache.addToAttrGroupCache(key(group), first);
    EXPECT_EQ(alerts(), 0u);
    // "M10" against the filed "M8" is a conflict: the user gets one alert and "M8" stays.
    cache.addToAttrGroupCache(key(group), second);
    EXPECT_EQ(alerts(), 1u);
    ASSERT_NE(cache.findAttributeGroupValue(key(group)), nullptr);  // the plan is not part of the key
    EXPECT_EQ(cache.findAttributeGroupValue(key(group))->values[0].values, std::vector<std::u16string>{u"M8"});

    dtpAttribID throughSource = group;
    // Under a key with a source reference, differing values raise no alert, so the total stays at
    // one.
    throughSource.sourceRef = dtpAttribID::SourceRefID(u"accessory");
    cache.addToAttrGroupCache(key(throughSource), first);
    cache.addToAttrGroupCache(key(throughSource), second);
    EXPECT_EQ(alerts(), 1u);
}

TEST_F(dtpObjectRetrievalCacheTest, SelectedAttributesWithoutValueAreFiledEmpty) {
    // Version and plan are given here and not in the answer; the lookups below show that the
    // values are filed under those of the request.
    dtpObjectDetailRequest request(kMain, kEnglish, kCachedProduct, kEnglish, u"V-1", u"plan");
    // The answer will contain "name" only. "note", the table and the asset are selected but come
    // back without anything, and each must still leave an entry.
    request.getOrCreateSelector().attributes = {dtpAttribID(u"name"), dtpAttribID(u"note")};
    request.getOrCreateSelector().tables = {dtpAttribID(u"specs")};
    request.getOrCreateSelector().assets = {dtpAssetSelector{dtpAttribID(u"mainImage"), {}, u""}};
    dtpObjectDetail answer = detail(kCachedProduct, u"Hex bolt");
    answer.attributes.push_back(value(dtpAttribID(u"name"), {u"Hex bolt"}));
    cache.addToCache(answer, request);
    EXPECT_EQ(texts(cache, key(dtpAttribID(u"name"), u"V-1", u"plan")), std::vector<std::u16string>{u"Hex bolt"});
    // Empty and not "<missing>": the cache remembers that the attribute was asked for and has no
    // value.
    EXPECT_TRUE(texts(cache, key(dtpAttribID(u"note"), u"V-1", u"plan")).empty());
    // Name and identifier of the object are filed as pseudo attributes although the selector did
    // not ask for them.
    EXPECT_EQ(texts(cache, key(dtpAttribID::pseudoObjectNameID(), u"V-1", u"plan")), std::vector<std::u16string>{u"Hex bolt"});
    EXPECT_EQ(texts(cache, key(dtpAttribID::pseudoObjectID(), u"V-1", u"plan")), std::vector<std::u16string>{u"P-100"});
    ASSERT_NE(cache.findTable(key(dtpAttribID(u"specs"), u"V-1", u"plan")), nullptr);
    ASSERT_NE(cache.findAssets(key(dtpAttribID(u"mainImage"))), nullptr);  // assets ignore version and plan
    // The user type is looked up by the object alone, without context, workspace, version or plan.
    EXPECT_EQ(*cache.findUserType(kCachedProduct), u"type of P-100");
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(dtpObjectRetrievalCacheTest, BadDetailsAreReportedAndTheRequestFiledEmpty) {
    dtpObjectDetailRequest request(kMain, kEnglish, kCachedProduct, kEnglish, u"", u"");
    request.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    // The request is for P-100 but the detail describes P-200, so it is reported and its value
    // "Other" must not turn up under the requested object.
    dtpObjectDetail other = detail(dtpVORNObjectRef(u"P-200", u"Product"), u"Other");
    other.attributes.push_back(value(dtpAttribID(u"name"), {u"Other"}));
    cache.addToCache(other, request);
    EXPECT_EQ(alerts(), 1u);
    // The selected attribute is nevertheless filed as empty for P-100, just as if the answer had
    // brought no value.
    EXPECT_TRUE(texts(cache, key(dtpAttribID(u"name"))).empty());

    // Here the detail fits, but there is no selector to file it by, which raises the second alert.
    cache.addFilledDetailsToCache(detail(kCachedProduct, u"x"), u"", u"", nullptr);
    EXPECT_EQ(alerts(), 2u);
}

TEST_F(dtpObjectRetrievalCacheTest, ReferencedDetailsAreFiledThroughTheirReference) {
    const dtpAttribID::SourceRefID accessory(u"accessory");
    dtpObjectDetailSelector selector;
    dtpObjectDetailSelector& nested = selector.getSubSelectorByID(accessory);
    nested.attributes = {dtpAttribID(u"name")};
    // Neither this sub-selector nor the next gets any details in the answer; both have to appear
    // as empty lists afterwards.
    selector.getSubSelector(u"nf-products");
    selector.getSubSelectorByID(dtpAttribID::SourceRefID(u"alternative"));

    dtpObjectDetail bolt = detail(kCachedProduct, u"Hex bolt");
    dtpObjectDetail washer = detail(dtpVORNObjectRef(u"P-300", u"Product"), u"Washer");
    washer.attributes.push_back(value(dtpAttribID(u"name"), {u"Washer"}));
    dtpAssetDetail picture;
    picture.assetRef = dtpVORNObjectRef(u"A-2", u"Asset");
    washer.assets.push_back(picture);
    // The washer is copied into the list, so its attribute and asset must be added before this
    // step.
    bolt.referencedDetails[accessory] = {washer};
    cache.addFilledDetailsToCache(bolt, u"", u"", &selector);

    // Referenced details are filed for the whole object, hence the key with an empty attribute;
    // the map found there is then indexed by source reference.
    const dtpObjectRetrievalCache::ReferencedDetails* referenced = cache.findReferencedDetails(key(dtpAttribID()));
    ASSERT_NE(referenced, nullptr);
    EXPECT_EQ(referenced->at(accessory).size(), 1u);
    // Children selected by node filter alone have no reference type, so their list is filed under
    // the source reference of the pseudo children identifier for that filter.
    EXPECT_TRUE(referenced->at(dtpAttribID::pseudoChildrenID(u"nf-products").sourceRef).empty());
    EXPECT_TRUE(referenced->at(dtpAttribID::SourceRefID(u"alternative")).empty());

    dtpAttribID bySource;
    bySource.sourceRef = accessory;
    dtpAttribID name(u"name");
    // The key still names the bolt P-100 as object; the source reference in the attribute leads to
    // the washer's value.
    name.sourceRef = accessory;
    EXPECT_EQ(texts(cache, key(name)), std::vector<std::u16string>{u"Washer"});
    dtpAttribID objectID = dtpAttribID::pseudoObjectID();
    objectID.sourceRef = accessory;
    EXPECT_EQ(texts(cache, key(objectID)), std::vector<std::u16string>{u"P-300"});
    dtpAttribID byReference(u"name");
    // The second way to the same value names the reference type together with the target object
    // P-300, and so addresses one particular referenced object.
    byReference.attributeRef = dtpAttribID::AttributeRefID(u"accessory", washer.objectRef);
    EXPECT_EQ(texts(cache, key(byReference)), std::vector<std::u16string>{u"Washer"});
    // The referenced object's assets are listed under the referencing object and the reference.
    const std::vector<dtpAssetDetail>* assets = cache.findAssets(key(dtpAttribID(u"accessory")));
    ASSERT_NE(assets, nullptr);
    ASSERT_EQ(assets->size(), 1u);
    // The picture had no attribute of its own; filing sets it to the reference type.
    EXPECT_EQ(assets->front().attribID.id, u"accessory");
    // ... and the referenced object is filed as an object of its own.
    EXPECT_EQ(texts(cache, dtpObjectRetrievalCache::CacheKey(kEnglish, kMain, washer.objectRef,
                                                             dtpAttribID(u"name"), u"", u"")),
              std::vector<std::u16string>{u"Washer"});
}

TEST_F(dtpObjectRetrievalCacheTest, UnrequestedDetailsAndClearing) {
    dtpObjectDetail page = detail(dtpVORNObjectRef(u"PP-1", u"Planned Page"), u"Page 1");
    // No request is involved, so the version in the key below comes from the detail itself.
    page.versionObjectID = u"V-1";
    // A single default cell is enough for the detail to count as having a page plan, which makes
    // "PP-1" the plan part of the key.
    page.pagePlan.cells.emplace_back();
    page.attributes.push_back(value(dtpAttribID(u"title"), {u"Fasteners"}));
    cache.cacheUnrequestedDetail(page, u"");
    // A detail with a page plan is filed under its own identifier as plan.
    EXPECT_EQ(texts(cache, dtpObjectRetrievalCache::CacheKey(kEnglish, kMain, page.objectRef,
                                                             dtpAttribID(u"title"), u"V-1", u"PP-1")),
              std::vector<std::u16string>{u"Fasteners"});
    cache.storeExport(kCachedProduct, u"<export/>");
    cache.recordFailure(kEnglish, kMain, kCachedProduct, dtpFetchReason(dtpFetchReason::kHttpStatus, 503));
    const dtpFetchReason* failure = cache.findFailure(kEnglish, kMain, kCachedProduct);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), "HTTP status 503");
    // A failure belongs to its workspace as well: the same object in another workspace has none
    // recorded.
    EXPECT_EQ(cache.findFailure(kEnglish, dtpWorkspaceID(u"ws-draft"), kCachedProduct), nullptr);

    // With true, values, exports and failures go but the user types stay; the call with false
    // below removes those too.
    cache.clear(true);
    EXPECT_TRUE(cache.attributeValues().empty());
    EXPECT_EQ(cache.findExport(kCachedProduct), nullptr);
    EXPECT_EQ(cache.findFailure(kEnglish, kMain, kCachedProduct), nullptr);
    EXPECT_NE(cache.findUserType(page.objectRef), nullptr);
    cache.clear(false);
    EXPECT_EQ(cache.findUserType(page.objectRef), nullptr);
}

TEST(dtpObjectRetrievalCacheKey, OrderAndText) {
    const dtpObjectRetrievalCache::CacheKey a(kEnglish, kMain, kCachedProduct, dtpAttribID(u"name"), u"V", u"P");
    dtpObjectRetrievalCache::CacheKey b = a;
    EXPECT_EQ(a.compare(b), 0);
    // "P" sorts before "P2", so keys that agree in everything else are ordered by plan.
    b.plan = u"P2";
    EXPECT_LT(a.compare(b), 0);
    // Replaces the attribute and keeps the other parts; "name" sorts after "a", so the result is
    // positive.
    b = a.withAttribute(dtpAttribID(u"a"));
    EXPECT_GT(a.compare(b), 0);
    // Starts again from a full copy, so that the version is the only difference; a filled version
    // sorts after an empty one.
    b = a;
    b.version = u"";
    EXPECT_GT(a.compare(b), 0);
    // The 32 characters cover context, workspace, object identifier and type, then the beginning
    // of the attribute part; version and plan close the text, as the last four characters show.
    EXPECT_EQ(a.toString().substr(0, 32), u"ctx-en;ws-main;P-100;Product;(1)");
    EXPECT_EQ(a.toString().substr(a.toString().size() - 4), u";V;P");
}
