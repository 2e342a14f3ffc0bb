// The document cache: eviction by size and use, counts, documents closed behind its back, and
// opening a server object's document.

#include "ScopedInstall.h"
#include "docmodelFakes.h"

#include "DocumentCache.h"
#include "dtpAssetFileWriter.h"
#include "dtpCachedDoc.h"
#include "dtpCachedDocHelper.h"
#include "dtpPlaceData.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace docmodel_test;

namespace {

// The host's open documents, by file path.
struct OpenDocuments {
    // An entry stands for a document that is open in the host. Tests erase entries to play a user
    // closing a document, and change them to play the host stamping one.
    std::map<std::u16string, dtpAssetDetail> open;
    std::vector<std::u16string> closed;
    // Holds just the paths closed with the request to delete the file too; these are in the closed
    // list as well.
    std::vector<std::u16string> deleted;
};

// Keeps nothing but its path and looks the document up in the shared host record at each question.
// A document removed from that record is thus reported as closed at once, without the helper being
// told.
class FakeCachedHelper : public dtpCachedDocHelper {
public:
    explicit FakeCachedHelper(OpenDocuments& host) : fHost(host) {}
    bool open(const std::u16string& path) override {
        // A refused path leaves fPath unset and adds no entry to the host, so the helper does not
        // count as open afterwards.
        if (path.find(u"bad") != std::u16string::npos)
            return false;
        fPath = path;
        // Creates the entry, or takes the existing one with the object and version already stamped
        // on it.
        dtpAssetDetail& basic = fHost.open[path];
        // The part after the last slash: /templates/A gives A. Without a slash rfind returns npos,
        // npos + 1 wraps to 0, and the whole path is the name.
        basic.name = path.substr(path.rfind(u'/') + 1);
        return true;
    }
    void close(bool deleteFile) override {
        // Erasing a missing entry does nothing, so closing a document the host has already lost
        // works; the call is recorded all the same.
        fHost.open.erase(fPath);
        fHost.closed.push_back(fPath);
        if (deleteFile)
            fHost.deleted.push_back(fPath);
    }
    std::unique_ptr<dtpDocumentHelper> createDocumentHelper() override { return nullptr; }
    dtpAssetDetail getBasicData() override {
        const auto found = fHost.open.find(fPath);
        return found == fHost.open.end() ? dtpAssetDetail() : found->second;
    }
    bool isOpen() override { return fHost.open.count(fPath) > 0; }
    std::u16string getFilePath(const std::u16string& folder, const std::u16string& name) override {
        return folder + u"/" + name;
    }
    void ensureSaved(const std::u16string&) override {}

private:
    OpenDocuments& fHost;
    std::u16string fPath;
};

// Gives every helper the cache asks for the same host record, which is how the tests see what the
// cache opened and closed.
class CacheFactory : public FakeFactory {
public:
    CacheFactory(HostModel& model, OpenDocuments& host) : FakeFactory(model), fHost(host) {}
    std::unique_ptr<dtpCachedDocHelper> createCachedDocHelper() override {
        return std::make_unique<FakeCachedHelper>(fHost);
    }

private:
    OpenDocuments& fHost;
};

// Writes no file and just makes up the path a download would get. The document name follows from
// it: id T1 and asset T1.indd give /tmp/T1-T1.indd, so the open document is called T1-T1.indd.
class Writer : public dtpAssetFileWriter {
public:
    ScopedInstance<dtpAssetFileWriter> installed{this};  // while it lives
    std::u16string writeTempFileWithID(const dtpAssetDetail& asset, const std::u16string& id) override {
        return u"/tmp/" + id + u"-" + asset.name;
    }
    std::u16string writeUniqueTempFile(const dtpAssetDetail& asset, const std::u16string&) override {
        return u"/tmp/unique-" + asset.name;
    }
    bool writeBytesToFile(const std::u16string&, const std::vector<uint8_t>&) override { return true; }
    bool documentFileExists(const std::u16string&, bool*) override { return false; }
};

class DocumentCacheTest : public ::testing::Test {
protected:
    // The settings are saved before setCacheSize changes them. Tests thus begin with an empty
    // cache of size 0, and those that need documents to stay raise the size themselves.
    DocumentCacheTest() : factory(model, host) {
        previous = dtpVORNUtils::getVORNAppDataHolder();
        setCacheSize(0);
        cache.reset();
    }
    ~DocumentCacheTest() override {
        // The cache is a singleton that outlives the fixture, while its helpers refer to the
        // fixture's host record. It has to be emptied here in the body, before the members are
        // destroyed.
        cache.reset();
        dtpVORNUtils::setVORNAppDataHolder(previous);
    }
    void setCacheSize(int32_t size) {
        // Changes a copy of the current settings and writes it back whole, so the other settings
        // keep their values.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.CS = size;
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }
    // Opens a local file and gives its use back at once.
    void openUnused(const std::u16string& name) {
        DocumentCache::Helper helper = cache.open(0, u"/templates", name, false);
        ASSERT_TRUE(helper);
        cache.release(helper.get());
    }
    // Names in cache order, with the most recently used document first. They are read from the
    // host record, so an entry whose document is gone there would show up with an empty name.
    std::vector<std::u16string> cachedNames() {
        std::vector<std::u16string> names;
        for (const auto& entry : cache.getEntries())
            names.push_back(entry.helper->getBasicData().name);
        return names;
    }

    HostModel model;
    OpenDocuments host;
    // Takes model and host by reference, so it has to be declared after them: members are built in
    // this order and destroyed in reverse.
    CacheFactory factory;
    FakeRetrieval retrieval;
    Writer writer;
    DocumentCache& cache = DocumentCache::getInstance();
    dtpVORNAppDataHolder previous;
};

TEST_F(DocumentCacheTest, SizeZeroClosesWhatNobodyUses) {
    DocumentCache::Helper used = cache.open(0, u"/templates", u"A", false);
    EXPECT_EQ(cache.getEntries().front().refCount, 1);
    // Giving B back triggers the eviction. A is still counted as used and survives, although the
    // size allows no document at all.
    openUnused(u"B");
    EXPECT_EQ(cachedNames(), std::vector<std::u16string>{u"A"});
    EXPECT_EQ(host.closed, std::vector<std::u16string>{u"/templates/B"});

    // Has to come before the release: at size 0 giving back the last use would close A just as it
    // closed B.
    cache.markKeep(used.get());
    cache.release(used.get());
    EXPECT_EQ(cachedNames(), std::vector<std::u16string>{u"A"}) << "kept";
}

// A run's documents stay for its scope (each of its mounts would load them again), also at size
// 0; they go when the scope ends.
TEST_F(DocumentCacheTest, ASuppressScopeKeepsItsDocumentsUntilItEnds) {
    openUnused(u"BEFORE");
    {
        DocumentCache::Suppression run(u"run");
        openUnused(u"A");
        openUnused(u"B");
        // Both were given back at once and size 0 would have closed them; the scope holds them. B
        // comes first as the later one.
        EXPECT_EQ(cachedNames(), (std::vector<std::u16string>{u"B", u"A"}));
        // BEFORE was opened and given back ahead of the scope, so it went under the normal rule.
        EXPECT_EQ(host.closed, std::vector<std::u16string>{u"/templates/BEFORE"});
    }
    EXPECT_TRUE(cachedNames().empty());
}

TEST_F(DocumentCacheTest, EvictionPassesOverDocumentsInUse) {
    // The documents are opened as D, C, B, A, so the cache order is A, B, C, D and eviction starts
    // at D. With size 2 and none in use, D and C go. With D in use it is passed over but still
    // fills one of the two places, so C and B go and A stays with it.
    const struct {
        const char* what;
        int32_t size;
        bool lastInUse;
        std::vector<std::u16string> stay;
    } cases[] = {
        {"CS 2, none in use", 2, false, {u"A", u"B"}},
        {"CS 2, oldest in use", 2, true, {u"A", u"D"}},
        {"negative CS never evicts", -1, false, {u"A", u"B", u"C", u"D"}},
    };
    for (const auto& c : cases) {
        cache.reset();
        host = OpenDocuments();
        // A negative size while filling, so that releasing the documents evicts none of them; the
        // size under test takes effect only with the tidyCache call below.
        setCacheSize(-1);
        DocumentCache::Helper inUse = cache.open(0, u"/templates", u"D", false);
        for (const char16_t* name : {u"C", u"B", u"A"})
            openUnused(name);
        if (!c.lastInUse) {
            // The release needs the pointer, so it comes before the reset. The empty handle then
            // tells the end of the loop that there is no use left to give back.
            cache.release(inUse.get());
            inUse.reset();
        }
        setCacheSize(c.size);
        cache.tidyCache();
        EXPECT_EQ(cachedNames(), c.stay) << c.what;
        if (inUse)
            cache.release(inUse.get());
    }
}

TEST_F(DocumentCacheTest, FindingByNameCountsAndMovesToTheFront) {
    setCacheSize(5);
    DocumentCache::Helper first = cache.open(0, u"/templates", u"A", false);
    openUnused(u"B");
    DocumentCache::Helper again = cache.open(0, u"/templates", u"A", false);
    // The same helper, not a second one for the same file.
    EXPECT_EQ(first, again);
    EXPECT_EQ(cachedNames(), (std::vector<std::u16string>{u"A", u"B"}));
    // Every open adds a use, also when it finds a cached document, so each one needs a release of
    // its own. The entry is at the front although B was opened after A: being found counts as
    // being used.
    EXPECT_EQ(cache.getEntries().front().refCount, 2);
}

TEST_F(DocumentCacheTest, ADocumentClosedBehindTheCachesBackLeavesItsUserAWorkingHandle) {
    // The document takes over the handle together with the use that cache.open counted.
    std::unique_ptr<dtpCachedDoc> document = dtpCachedDoc::create(cache.open(0, u"/templates", u"A", false));
    ASSERT_TRUE(document);
    host.open.clear();  // the user closed it
    // Drops the entry although a use is still counted, because the host no longer has the document
    // open. The helper object itself lives on through the handle the document shares.
    cache.tidyCache();
    EXPECT_TRUE(cache.getEntries().empty());
    ASSERT_NE(document->getCachedDocHelper(), nullptr);
    EXPECT_FALSE(document->getCachedDocHelper()->isOpen()) << "the handle still answers";
    // Giving back a use whose entry has already gone must do no harm and must not bring the entry
    // back.
    document.reset();
    EXPECT_TRUE(cache.getEntries().empty());
}

TEST_F(DocumentCacheTest, FactoryOpenUsesTheCachedCopyWhenTheServerSendsNoContent) {
    setCacheSize(5);
    dtpAssetDetail asset;
    asset.name = u"page.indd";
    asset.assetRef = product(u"T1");
    // Content makes the first open write and open a file; the second open below gets none and
    // depends on the cached copy.
    asset.content = {1};
    asset.version = u"3";
    retrieval.single = objectDetail(u"T1");
    retrieval.single.status = u"OK";
    retrieval.single.assets = {asset};
    std::unique_ptr<dtpCachedDoc> first = dtpCachedDoc::Factory::open(dtpContextID(u"C"), u"", product(u"T1"), 0);
    ASSERT_TRUE(first);
    // The host stamps the document with its server object and version.
    host.open.begin()->second.assetRef = product(u"T1");
    // The cache recognises a server object's document by what the host reports about it, so the
    // stamp has to be there before the second open.
    host.open.begin()->second.version = u"3";

    // The asset is still named but has no content, as for a client that already holds this
    // version.
    retrieval.single.assets.front().content.clear();
    std::unique_ptr<dtpCachedDoc> second = dtpCachedDoc::Factory::open(dtpContextID(u"C"), u"", product(u"T1"), 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->getCachedDocHelper(), second->getCachedDocHelper());
    EXPECT_EQ(cache.getEntries().front().refCount, 2);
    ASSERT_EQ(retrieval.knownAssets.size(), 1u) << "the server is told which version the cache holds";
    EXPECT_EQ(retrieval.knownAssets.front().version, u"3");

    retrieval.failing = true;
    // Asks for T2, which was not opened before, so no cached copy can stand in for the failing
    // server.
    EXPECT_EQ(dtpCachedDoc::Factory::open(dtpContextID(u"C"), u"", product(u"T2"), 0), nullptr);
}

TEST_F(DocumentCacheTest, TemplateNamedByARequestStaysInTheTemplateFolder) {
    dtpPlaceData request;
    request.mountType = 1;
    // One name steps up a folder, one is absolute and one goes into a subfolder; all three are
    // refused.
    for (const char16_t* name : {u"../escape.indd", u"/abs.indd", u"a/b.indd"}) {
        request.mountSource = name;
        EXPECT_EQ(dtpCachedDoc::Factory::openTemplateForPlaceData(request, nullptr), nullptr);
    }
    // The names were refused before the host opened a document, not afterwards.
    EXPECT_TRUE(host.open.empty());
    request.mountSource = u"template.indd";
    // The same request with a plain file name succeeds, so the refusals above were due to the
    // names and not to the way the request is set up.
    EXPECT_NE(dtpCachedDoc::Factory::openTemplateForPlaceData(request, nullptr), nullptr);
}

TEST_F(DocumentCacheTest, OnlyTheLastMountRuleKeepsItsTemplateInUse) {
    setCacheSize(5);
    for (const char16_t* id : {u"T1", u"T2"}) {
        dtpMount::Info rule;
        rule.mountObject.name = std::u16string(id) + u".indd";
        rule.mountObject.assetRef = product(id);
        rule.mountObject.content = {1};
        retrieval.mount.infos.push_back(rule);
    }
    dtpMount::Info skipped;
    // A rule without mounting at the end: the choice falls on the last rule that brings a
    // template, T2, and not simply on the last element of the list.
    skipped.mountOption = dtpMount::Info::kNoMount;
    retrieval.mount.infos.push_back(skipped);
    dtpPlaceData request;
    request.addObjectPlace(product(u"P1"));
    DocumentCache::Helper chosen = dtpCachedDoc::templateFromSetting(request, 2, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->getBasicData().name, u"T2-T2.indd");
    const auto entries = cache.getEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The front entry is T2, the last one opened, with the use that the returned handle stands
    // for. T1 was opened on the way and stays cached only because the size is 5.
    EXPECT_EQ(entries[0].refCount, 1);
    EXPECT_EQ(entries[1].refCount, 0) << "the earlier rule's template is given back at once";
    ASSERT_EQ(retrieval.mountRequests.size(), 1u);
    EXPECT_EQ(retrieval.mountRequests[0].objectID, u"P1");
    // templateFromSetting passes its use on to the caller, who has to give it back.
    cache.release(chosen.get());
}

TEST_F(DocumentCacheTest, PublicationMasterDocumentIsFoundThroughTheVersionsPath) {
    setCacheSize(5);
    const dtpVORNObjectRef version = dtpVORNObjectRef::Factory::createVersionRef(u"V1");
    // Repeats the whole lookup on each call, so the steps below differ only in what the retrieval
    // fake is set to answer.
    const auto open = [&] {
        return dtpCachedDoc::Factory::openPublicationTemplateFromVersion(dtpContextID(u"CTX"), u"", version);
    };
    EXPECT_FALSE(open()) << "no path to the version";

    // The path runs from the publication down to the version, and the object just before the
    // version is the one asked for its master document.
    retrieval.paths = {{objectDetail(u"PUBLICATION"), objectDetail(u"V1")}};
    dtpAssetDetail master;
    master.name = u"master.indd";
    master.assetRef = product(u"M1");
    master.content = {1};
    retrieval.single = objectDetail(u"PUBLICATION");
    retrieval.single.status = u"OK";
    retrieval.single.assets = {master, master};
    EXPECT_FALSE(open()) << "two assets: no master document";

    retrieval.single.assets = {master};
    std::unique_ptr<dtpCachedDoc> document = open();
    ASSERT_TRUE(document);
    // Two requests for three opens: the first open had no path and so no object to ask for. The
    // other two are the one with two assets and the one that succeeded.
    ASSERT_EQ(retrieval.singleRequests.size(), 2u);
    const dtpObjectDetailRequest& asked = retrieval.singleRequests.back();
    EXPECT_EQ(asked.objectRef, product(u"PUBLICATION")) << "the element before the version";
    ASSERT_NE(asked.getSelector(), nullptr);
    EXPECT_EQ(asked.getSelector()->assetForm, 3);
    EXPECT_EQ(asked.getSelector()->attributes.count(dtpAttribID::publicationMasterDocumentID()), 1u);
    document.reset();

    retrieval.failing = true;
    // Outside a Suppression scope the open depends on the server, although the same master
    // document was opened just before.
    EXPECT_FALSE(open());
}

TEST_F(DocumentCacheTest, MountSettingsGiveEveryTemplateRuleItsDocument) {
    setCacheSize(5);
    for (const char16_t* id : {u"T1", u""}) {
        dtpMount::Info rule;
        // Tests the first character, so the empty id leaves its rule with a default mountObject,
        // the case of a rule without template.
        if (*id) {
            rule.mountObject.name = std::u16string(id) + u".indd";
            rule.mountObject.assetRef = product(id);
            rule.mountObject.content = {1};
        }
        retrieval.mount.infos.push_back(rule);
    }
    retrieval.mount.status = u"OK";
    dtpMount::Request request;
    request.objectID = u"P1";
    dtpMount::Response response;
    // Runs parallel to response.infos: the document at an index belongs to the rule at that index,
    // and a rule without template holds its place with a null pointer.
    std::vector<std::unique_ptr<dtpCachedDoc>> documents;
    ASSERT_TRUE(dtpCachedDoc::getMountSettings(request, dtpContextID(u"CTX"), response, documents));
    ASSERT_EQ(response.infos.size(), 2u);
    ASSERT_EQ(documents.size(), 2u);
    ASSERT_TRUE(documents[0]);
    EXPECT_EQ(documents[0]->getCachedDocHelper()->getBasicData().name, u"T1-T1.indd");
    EXPECT_FALSE(documents[1]) << "a rule without template has no document";
    // Destroys the documents, which gives their uses back, before the vector is passed in again.
    documents.clear();

    retrieval.failing = true;
    EXPECT_FALSE(dtpCachedDoc::getMountSettings(request, dtpContextID(u"CTX"), response, documents));
}

TEST_F(DocumentCacheTest, ASuppressScopeFindsOnlyItsOwnDocuments) {
    setCacheSize(5);
    // Loads the object's template as the server sends it, stamped as the host stamps it.
    const auto load = [&](const char16_t* id, int32_t mode) {
        dtpAssetDetail asset;
        asset.name = std::u16string(id) + u".indd";
        asset.assetRef = product(id);
        asset.content = {1};
        DocumentCache::Helper helper = cache.findOrLoad(product(id), asset, mode);
        EXPECT_TRUE(helper);
        // Finds the document by its file name within the path and stamps only that one:
        // /tmp/INSIDE-INSIDE.indd contains INSIDE.indd. The stamp has to be in place before the
        // first lookup by server object.
        for (auto& [path, basic] : host.open)
            if (path.find(asset.name) != std::u16string::npos) {
                basic.assetRef = product(id);
                basic.version = u"1";
            }
        cache.release(helper.get());
    };
    // Gives back the use a hit has counted, so asking does not change how long a document stays.
    const auto found = [&](const char16_t* id, int32_t mode) {
        dtpObjectDetailRequest request;
        request.objectRef = product(id);
        DocumentCache::Helper helper = cache.getCachedDocHelper(request, mode);
        if (helper)
            cache.release(helper.get());
        return helper != nullptr;
    };
    load(u"OUTSIDE", 0);
    {
        DocumentCache::Suppression job1(u"job 1");
        load(u"INSIDE", 0);
        load(u"OTHER MODE", 1);
        EXPECT_TRUE(found(u"INSIDE", 0));
        // The mode is part of what identifies a document: the same object loaded with mode 0 is
        // not handed out for mode 1.
        EXPECT_FALSE(found(u"INSIDE", 1)) << "another mode";
        EXPECT_FALSE(found(u"OUTSIDE", 0)) << "made before the scope began";
        EXPECT_TRUE(found(u"OTHER MODE", 1));
        {
            // Nested scopes replace each other: while the inner one lives, its name counts alone,
            // and its end makes the outer one current again.
            DocumentCache::Suppression job2(u"job 2");
            EXPECT_FALSE(found(u"INSIDE", 0)) << "another job's scope";
        }
        EXPECT_TRUE(found(u"INSIDE", 0)) << "the inner scope gave the outer one back";
    }
    EXPECT_FALSE(found(u"INSIDE", 0)) << "no scope: nothing is suppressed";
}

}  // namespace

// A pagination job is a series of runs under one scope name: the publication's master document
// and the mount rules' templates a run opened stay open for the job's next runs at size 0, which
// find the master document by its version without asking the server; a document the run did not
// hold for the job (the server's document it paginated into) goes with the run, and the held ones
// go once a run of another job has begun, or when the cache is cleared.
TEST_F(DocumentCacheTest, AJobsTemplatesOutliveItsRunsUntilAnotherJobBegins) {
    // The size stays at the fixture's 0, so a document that outlasts a run does so only because it
    // is held for the job.
    const dtpVORNObjectRef version = dtpVORNObjectRef::Factory::createVersionRef(u"V1");
    const auto master = [&] {
        return dtpCachedDoc::Factory::openPublicationTemplateFromVersion(dtpContextID(u"CTX"), u"", version);
    };
    // The host stamps each downloaded document with its server object and version.
    const auto stamp = [&] {
        for (auto& [path, basic] : host.open) {
            // Reads the two characters after the dash as the object id: PUBLICATION-M1.indd gives
            // M1 and T1-T1.indd gives T1. The ids in this test must therefore be two characters
            // long.
            basic.assetRef = product(basic.name.substr(basic.name.find(u'-') + 1, 2));
            basic.version = u"1";
        }
    };
    retrieval.paths = {{objectDetail(u"PUBLICATION"), objectDetail(u"V1")}};
    retrieval.single = objectDetail(u"PUBLICATION");
    retrieval.single.status = u"OK";
    dtpAssetDetail asset;
    asset.name = u"M1.indd";
    asset.assetRef = product(u"M1");
    asset.content = {1};
    retrieval.single.assets = {asset};
    dtpMount::Response rules;
    rules.infos.emplace_back();
    rules.infos.back().mountObject.name = u"T1.indd";
    rules.infos.back().mountObject.assetRef = product(u"T1");
    rules.infos.back().mountObject.content = {1};
    dtpAssetDetail paginated;
    paginated.name = u"D1.indd";
    paginated.assetRef = product(u"D1");
    paginated.content = {1};

    {
        DocumentCache::Suppression run(u"job 1");
        // The returned document is a temporary and is destroyed with this statement, as are the
        // mount templates in the next one. No use is counted when the run ends; what stays is held
        // by the job alone.
        ASSERT_TRUE(master());
        EXPECT_EQ(dtpCachedDoc::openMountTemplates(rules, dtpContextID(u"CTX")).size(), 1u);
        // Goes straight to the cache and not through one of the calls that open templates, so the
        // document is not held for the job.
        cache.release(cache.findOrLoad(product(u"D1"), paginated, 0).get());
        // Has to run before the next scope looks up the master document, which is found by the
        // object and version stamped here.
        stamp();
    }
    const auto names = [&] {
        // Sorted, because this test is about which documents stay and not about their order of
        // use.
        std::vector<std::u16string> sorted = cachedNames();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    const std::vector<std::u16string> held{u"PUBLICATION-M1.indd", u"T1-T1.indd"};
    EXPECT_EQ(names(), held) << "the paginated document went with the run";

    const size_t asked = retrieval.singleRequests.size();
    // From here a request to the server would fail, so a master document that still comes back
    // must be the held one. The unchanged request count below confirms it.
    retrieval.failing = true;
    {
        DocumentCache::Suppression run(u"job 1");
        EXPECT_TRUE(master()) << "the job's next run asks the server nothing";
    }
    EXPECT_EQ(retrieval.singleRequests.size(), asked);
    EXPECT_EQ(names(), held);
    {
        DocumentCache::Suppression run(u"job 2");
        // The document held for job 1 is not handed to job 2, and the failing server cannot supply
        // another.
        EXPECT_FALSE(master()) << "another job asks the server";
    }
    // The run of job 2 ended the hold on the documents of job 1 and opened none itself, so nothing
    // is left.
    EXPECT_TRUE(cachedNames().empty());

    retrieval.failing = false;
    {
        DocumentCache::Suppression run(u"job 3");
        ASSERT_TRUE(master());
    }
    // Still held after its run: no other job has begun, so clearing the cache is what has to
    // remove it.
    ASSERT_EQ(cachedNames().size(), 1u);
    cache.clear(false);
    EXPECT_TRUE(cachedNames().empty());
    // The host record is empty as well: the document was really closed and not merely dropped from
    // the list of entries.
    EXPECT_TRUE(host.open.empty()) << "cleared, the held document is closed";
}
