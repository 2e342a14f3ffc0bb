// Groups, buttons and multi-state objects on a small host document: member walks, lock, the
// template-section group's update data, and the URL button's content, query and comparison.

#include "docmodelFakes.h"

#include "dtpDumpDocumentHandler.h"
#include "dtpPageItemButton.h"
#include "dtpPageItemGroup.h"
#include "dtpPageItemMultiState.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// Lock state as the host keeps it, held outside the helper because the group under test takes
// ownership of that helper. A test can thus set the lock behind the group's back and read it after
// the helper has been moved in. Groups made one after another by the fixture meet the same state.
struct GroupHost {
    bool locked = false;
    // Counts the calls, not the changes: locking a group that is already locked raises it too.
    int32_t lockCalls = 0;
};

// Writes straight through to the fixture's GroupHost, held by reference, so the host state has to
// outlive the group that owns this helper.
class FakeGroupHelper : public dtpPageItemGroupHelper {
public:
    explicit FakeGroupHelper(GroupHost& host) : fHost(host) {}
    void setPageItemIDData(const dtpPageItemIDData&) override {}
    std::unique_ptr<dtpPageItem> createUpdateFollowUp() override { return nullptr; }
    void setLocked(bool locked) override {
        fHost.locked = locked;
        ++fHost.lockCalls;
    }
    bool isLocked() override { return fHost.locked; }

private:
    GroupHost& fHost;
};

// URL text of the button in the host, kept apart from the helper for the same reason as GroupHost.
struct ButtonHost {
    std::u16string url;
    // Counts attempts, including those that leave the text as it was, so zero proves that the
    // setter was not even called.
    int32_t urlWrites = 0;
};

class FakeButtonHelper : public dtpPageItemButtonHelper {
public:
    explicit FakeButtonHelper(ButtonHost& host) : fHost(host) {}
    void setPageItemIDData(const dtpPageItemIDData&) override {}
    std::u16string getButtonURLText() override { return fHost.url; }
    // Returns whether the text changed. Writing "a, b" to an empty URL gives true, writing it
    // again gives false, and urlWrites is 2 after both.
    bool setButtonURLText(const std::u16string& url) override {
        ++fHost.urlWrites;
        if (url == fHost.url)
            return false;
        fHost.url = url;
        return true;
    }
    void setShowState(bool, dtpPageItem&) override {}
    void applyToTemplate(const dtpVORNPlaceDataHolder&) override {}
    dtpPageItemIDData create(dtpPageItem&) override { return {}; }

private:
    ButtonHost& fHost;
};

// Answers that there is no detail state and ignores what it is given, so a multi-state object
// built on it can be held to the same expectations as a plain group.
class FakeMultiStateHelper : public dtpPageItemMultiStateHelper {
public:
    void setPageItemIDData(const dtpPageItemIDData&) override {}
    bool hasDetailState() override { return false; }
    void addDetailViewFrom(dtpPageItemMultiStateHelper&) override {}
};

using UsageMap = std::map<uint32_t, std::vector<dtpPageInfo::UsageInfo>>;

// A member that counts the update-data collections it is asked for and adds the usages listed
// for it to place information.
class CountingMember : public FakeItem {
public:
    // Both maps are references into the factory that made the member. The counts therefore survive
    // the short-lived member objects, and several objects made for one UID add to the same count;
    // the factory must outlive them.
    CountingMember(HostModel& model, uint32_t uid, std::map<uint32_t, int32_t>& calls, const UsageMap& usages)
        : FakeItem(model, uid), fCalls(calls), fUsages(usages) {}
    // Counts first and then lets the base do its normal collection, so the walk under test sees
    // ordinary member behaviour.
    void addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh) override {
        ++fCalls[getPageItemIDData().getUID()];
        FakeItem::addUpdateDataTo(map, queries, refresh);
    }
    // The listed usages go behind whatever the base has added, in their listed order, which the
    // place information test relies on. A UID without an entry adds nothing; find() is needed
    // because operator[] does not exist on a const map.
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override {
        FakeItem::getPlaceInfo(info);
        if (const auto found = fUsages.find(getPageItemIDData().getUID()); found != fUsages.end())
            info.usages.insert(info.usages.end(), found->second.begin(), found->second.end());
    }

private:
    std::map<uint32_t, int32_t>& fCalls;
    const UsageMap& fUsages;
};

// Makes the members as CountingMember objects and owns the maps they report to. The groups,
// buttons and multi-state objects under test do not come from here but from GroupTest::make().
class MemberFactory : public FakeFactory {
public:
    explicit MemberFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    // Returns null for a UID that the host model does not know; otherwise each call makes a new
    // object for the same host record.
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        if (!fModel.find(id.getUID()))
            return nullptr;
        return std::make_unique<CountingMember>(fModel, id.getUID(), collections, usages);
    }
    // Collections by member UID. Reading a UID that was not asked inserts 0, so a missing call
    // shows up as a failed comparison.
    std::map<uint32_t, int32_t> collections;
    // Usages by member UID. Members read this map when asked for place information, so a test can
    // fill it before or after they are made.
    UsageMap usages;

private:
    HostModel& fModel;
};

// Attribute values by attribute identifier; every call fails while failing is set.
class ValueRetrieval : public FakeRetrieval {
public:
    // The call is counted before the failure check, so failed fetches are included in valueCalls.
    // An attribute without an entry in values gives a successful result with an empty list, which
    // is a different case from a failed fetch.
    dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID&, const dtpWorkspaceID&,
                                                          const dtpVORNObjectRef&, const dtpAttribID& attribute,
                                                          const std::u16string&, const std::u16string&) override {
        ++valueCalls;
        if (failing)
            return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kUnreachable);
        dtpAttributeValue value;
        value.values = values[attribute.id];
        return dtpFetchResult<dtpAttributeValue>(value);
    }
    std::map<std::u16string, std::vector<std::u16string>> values;
    int32_t valueCalls = 0;
};

enum class Kind { kGroup, kButton, kMultiState };

// Each test starts with item 1 as the container of items 2 and 3. Tests change the records in the
// model, build the object under test with make() or urlButton(), and then check the records, the
// host structs and the factory's counts.
class GroupTest : public ::testing::Test {
protected:
    // Member 2 covers 0 to 40 and member 3 covers 50 to 100 vertically, both inside the 100 by 100
    // box of item 1.
    GroupTest() : factory(model) {
        host(1, 0, 0, 100, 100, {2, 3});
        host(2, 0, 0, 100, 40);
        host(3, 0, 50, 100, 100);
    }

    // Gives each item the same context and workspace and returns the record, so that a test can
    // adjust it further.
    HostItem& host(uint32_t uid, double left, double top, double right, double bottom,
                   std::vector<uint32_t> members = {}) {
        HostItem& item = model.addBox(uid, left, top, right, bottom, std::move(members));
        item.data.context = dtpContextID(u"CTX");
        item.data.workspace = dtpWorkspaceID(u"WS");
        return item;
    }
    // Builds a new object over the existing host record, so two calls with one UID share record,
    // lock state and URL. Without helpers the group helper is null, and so is a button's own
    // helper; the multi-state helper is made in either case.
    std::unique_ptr<dtpPageItemGroup> make(Kind kind, uint32_t uid, bool withHelpers = true) {
        auto helper = std::make_unique<FakeHelper>(model, uid);
        auto groupHelper = withHelpers ? std::make_unique<FakeGroupHelper>(groupHost) : nullptr;
        switch (kind) {
        case Kind::kButton:
            return std::make_unique<dtpPageItemButton>(
                std::move(helper), std::move(groupHelper),
                withHelpers ? std::make_unique<FakeButtonHelper>(buttonHost) : nullptr);
        case Kind::kMultiState:
            return std::make_unique<dtpPageItemMultiState>(std::move(helper), std::move(groupHelper),
                                                           std::make_unique<FakeMultiStateHelper>());
        // Leaves the switch for the final return, so that every path through the function returns
        // an object.
        case Kind::kGroup:
            break;
        }
        return std::make_unique<dtpPageItemGroup>(std::move(helper), std::move(groupHelper));
    }
    // A URL button showing attribute "features" of product P-100.
    std::unique_ptr<dtpPageItemButton> urlButton(int32_t frameType = dtpPageItemButton::kURLButtonFrameType) {
        HostItem* button = model.find(1);
        button->data.frameType = frameType;
        button->data.attribute = dtpAttribID(u"features");
        button->place.objectRef = product(u"P-100");
        // The downcast holds because make() builds a dtpPageItemButton for Kind::kButton;
        // release() passes the ownership from the base pointer to the new one.
        return std::unique_ptr<dtpPageItemButton>(static_cast<dtpPageItemButton*>(make(Kind::kButton, 1).release()));
    }
    static dtpUpdateOptions allAttributes() {
        dtpUpdateOptions options;
        options.initDefaults(false);
        return options;
    }
    // The texts counted in the run the test opened.
    static int32_t textCount() { return dtpUpdateCounts::ofRun().getCount(dtpUpdateCounts::kText); }

    // Declared before the factory, which takes a reference to it in its constructor: members are
    // initialised in the order of declaration, and destroyed in reverse.
    HostModel model;
    MemberFactory factory;
    ValueRetrieval retrieval;
    FakeVersions versions;
    GroupHost groupHost;
    ButtonHost buttonHost;
};

// Runs the same expectations over all three kinds, so a button or multi-state object that departs
// from the group's type name, lock or object collection is named by the trace.
TEST_F(GroupTest, EveryKindAnswersAsAGroup) {
    for (Kind kind : {Kind::kGroup, Kind::kButton, Kind::kMultiState}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The passes share one fixture. Without this reset lockCalls would go on counting and be 2
        // in the second pass, where 1 is expected.
        groupHost = GroupHost();
        // The previous pass ended with the items locked; their flags are cleared so that the
        // checks after setLocked() prove something in this pass too.
        for (HostItem& item : model.items)
            item.data.setInlineFlag(0);
        model.find(1)->data.parentObject = product(u"PARENT");
        std::unique_ptr<dtpPageItemGroup> group = make(kind, 1);
        EXPECT_STREQ(group->getTypeName(), "GROUP");

        model.find(2)->data.setInlineFlag(1);
        EXPECT_FALSE(group->isLocked()) << "a locked member does not lock the group";
        // Set directly in the host state and not through the group, so lockCalls stays 0 and the
        // single call expected below is the one made by setLocked(true).
        groupHost.locked = true;
        EXPECT_TRUE(group->isLocked()) << "the host's lock of the group itself";
        groupHost.locked = false;
        group->setLocked(true);
        EXPECT_TRUE(model.find(1)->data.getInlineFlag());
        // Member 3 is the telling one, because the flag of member 2 was already set by hand above.
        EXPECT_TRUE(model.find(3)->data.getInlineFlag()) << "members are locked with it";
        EXPECT_EQ(groupHost.lockCalls, 1);

        std::set<dtpVORNObjectRef> objects;
        group->collectObjectIDs(objects);
        // The group contributes its parent object; the members name no object, and no empty
        // reference may slip into the set for them.
        EXPECT_EQ(objects, std::set<dtpVORNObjectRef>{product(u"PARENT")});

        int32_t count = -1;
        std::set<dtpPageItemIDData> done;
        dtpPlaceData request;
        EXPECT_EQ(make(kind, 1, false)->applyToTemplate(request, false, done, count, nullptr),
                  dtpPageItem::kTemplateFailed)
            << "no kind helper: nothing is applied";
    }
}

TEST_F(GroupTest, SectionGroupGivesUpdateDataOnlyAsTheLastPart) {
    // Groups 1 and 4 are the two parts of section 7, showing A and B of PARENT.
    host(4, 0, 200, 100, 300, {5});
    host(5, 0, 200, 100, 300);
    // The common source reference, section number and parent object join the two groups into one
    // section, while each shows an object of its own.
    for (uint32_t uid : {1u, 4u}) {
        HostItem* part = model.find(uid);
        part->data.attribute.setSourceRefID(u"accessories", u"");
        part->data.sid = 7;
        part->data.parentObject = product(u"PARENT");
        part->data.object = product(uid == 1 ? u"A" : u"B");
    }
    // Both calls collect into the same map. As it is still empty after the first, the one entry
    // found later comes from group 4 alone.
    dtpFrameUpdateDataMap map;
    dtpQueryHolder queries;
    make(Kind::kGroup, 1)->addUpdateDataTo(map, queries, false);
    EXPECT_TRUE(map.empty()) << "not the last part: empty update data";
    EXPECT_EQ(factory.collections[2], 1) << "its members are still asked";
    EXPECT_EQ(factory.collections[3], 1);

    make(Kind::kGroup, 4)->addUpdateDataTo(map, queries, false);
    ASSERT_EQ(map.size(), 1u);
    const dtpFrameUpdateData& data = map.begin()->second;
    ASSERT_EQ(data.frames.size(), 1u);
    const dtpFrameUpdateData::FrameKey& key = data.frames.begin()->first;
    // The frame is keyed by the parent object and the section's source reference, not by the
    // objects A and B that the parts show.
    EXPECT_EQ(key.object, product(u"PARENT"));
    EXPECT_EQ(key.sourceRef.id, u"accessories");
    ASSERT_EQ(data.frames.begin()->second.size(), 1u);
    const dtpFrameUpdateData::UpdateItem& entry = data.frames.begin()->second.front();
    EXPECT_EQ(entry.kind, dtpFrameUpdateData::kTemplateSection);
    EXPECT_EQ(entry.start, -1);
    // Group 4 itself shows just B. That A is listed too means the last part gathers the objects of
    // the whole section.
    EXPECT_EQ(entry.placedObjects, (std::set<dtpVORNObjectRef>{product(u"A"), product(u"B")}));
    EXPECT_EQ(factory.collections[5], 1);
}

TEST_F(GroupTest, AnUpdateOutsideARunIsARunOfItsOwn) {
    // A run's tally ends with the run: a later update of the group is not taken for part of an
    // earlier run and updates the members again.
    std::unique_ptr<dtpPageItemGroup> group = make(Kind::kGroup, 1);
    {
        // The scope ends at the closing brace while the group object lives on, so the tally that
        // prevents repeated member updates must not be kept in the group.
        dtpRunContext::Scope run;
        EXPECT_TRUE(group->update(allAttributes()));
        EXPECT_TRUE(group->update(allAttributes()));
    }
    EXPECT_EQ(model.updates, (std::map<uint32_t, int32_t>{{2, 1}, {3, 1}})) << "each member once in a run";
    EXPECT_TRUE(group->update(allAttributes()));
    EXPECT_TRUE(group->update(allAttributes()));
    // One update from the shared run plus one from each of the two calls outside it gives 3 for
    // each member.
    EXPECT_EQ(model.updates, (std::map<uint32_t, int32_t>{{2, 3}, {3, 3}}));
}

// The run stays open for the whole test, because the text counter is read between the calls and
// has to add up over them.
TEST_F(GroupTest, URLButtonShowsTheAttributeValuesOnce) {
    dtpRunContext::Scope run;
    retrieval.values[u"features"] = {u"a", u"b"};
    std::unique_ptr<dtpPageItemButton> button = urlButton();
    EXPECT_TRUE(button->update(allAttributes()));
    // Several attribute values are joined with a comma and a space, in the order the server gave
    // them.
    EXPECT_EQ(buttonHost.url, u"a, b");
    EXPECT_EQ(textCount(), 1);
    // The result is true although nothing changed: it tells that the update did not fail, not that
    // it wrote something.
    EXPECT_TRUE(button->update(allAttributes()));
    EXPECT_EQ(textCount(), 1) << "the same URL again counts nothing";

    dtpPlaceData request;
    std::set<dtpPageItemIDData> done;
    int32_t count = 0;
    // A new value is needed here. With "a, b" still on the server the URL would not differ, and
    // the count could not rise from 1 to 2.
    retrieval.values[u"features"] = {u"c"};
    EXPECT_EQ(button->applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateApplied);
    EXPECT_EQ(buttonHost.url, u"c");
    EXPECT_EQ(textCount(), 2);
}

TEST_F(GroupTest, OtherButtonsKeepTheirBehaviours) {
    // The attribute is set and has a value to fetch, so the frame type is the one thing that keeps
    // the URL from being replaced.
    retrieval.values[u"features"] = {u"a"};
    for (int32_t frameType : {13, 14}) {
        SCOPED_TRACE(frameType);
        buttonHost = ButtonHost{u"https://shop.invalid/old", 0};
        std::unique_ptr<dtpPageItemButton> button = urlButton(frameType);
        EXPECT_TRUE(button->update(allAttributes()));
        dtpPlaceData request;
        std::set<dtpPageItemIDData> done;
        int32_t count = 0;
        // The result is left unchecked on purpose of scope: this test is about the URL, the writes
        // and the queries.
        button->applyToTemplate(request, false, done, count, nullptr);
        EXPECT_EQ(buttonHost.url, u"https://shop.invalid/old");
        EXPECT_EQ(buttonHost.urlWrites, 0);
        dtpQueryHolder queries;
        button->buildUpdateQuery(queries, allAttributes(), 0);
        EXPECT_TRUE(queries.getRequests().empty());
    }
    // Checked after both passes: the other frame types do not fetch the value at all, rather than
    // fetch and discard it.
    EXPECT_EQ(retrieval.valueCalls, 0);
}

// A failed fetch must not look like an empty value: neither update nor comparison may treat it as
// "the attribute has no content". The second half lets the same button succeed once the server
// answers.
TEST_F(GroupTest, FailedFetchKeepsTheURLAndIsReported) {
    dtpRunContext::Scope run;
    buttonHost.url = u"kept";
    retrieval.failing = true;
    std::unique_ptr<dtpPageItemButton> button = urlButton();
    EXPECT_FALSE(button->update(allAttributes())) << "the walk reports the item";
    EXPECT_EQ(buttonHost.url, u"kept");
    // Zero attempts, so the URL was not cleared and restored in between either.
    EXPECT_EQ(buttonHost.urlWrites, 0);
    EXPECT_EQ(textCount(), 0);

    dtpFrameUpdateData data;
    dtpFrameUpdateData::UpdateItem entry;
    entry.dataValue = u"kept";
    // False alone could also mean that the values differ; the empty dbValue together with a
    // failText marks the comparison as failed.
    EXPECT_FALSE(button->compareFrameUpdateDataWithDB(data, entry, {}, false));
    EXPECT_TRUE(entry.dbValue.empty()) << "no server value is made up";
    EXPECT_FALSE(entry.failText.empty());

    retrieval.failing = false;
    retrieval.values[u"features"] = {u"kept"};
    // Starts from a fresh entry so that the failText of the failed comparison is not carried over;
    // this also clears dataValue, which is therefore set again.
    entry = {};
    entry.dataValue = u"kept";
    EXPECT_TRUE(button->compareFrameUpdateDataWithDB(data, entry, {}, false));
    EXPECT_EQ(entry.dbValue, u"kept");
}

// The first part checks which attribute key the button queries with, the second the update data it
// gives for a key that is set.
TEST_F(GroupTest, URLButtonQueryAndUpdateData) {
    struct Case {
        const char* name;
        std::u16string attribute;
        std::u16string url;
        std::u16string keyAfter;  // the attribute key the button has afterwards
        bool queried;
    };
    const Case cases[] = {
        {"attribute key set", u"features", u"x", u"features", true},
        {"key from a reference element in the URL", u"", u"<VORNREF A=\"name\"/>", u"name", true},
        {"no reference element: no key, no query", u"", u"https://shop.invalid/", u"", false},
        {"no URL", u"", u"", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<dtpPageItemButton> button = urlButton();
        // Has to follow urlButton(), which sets "features" itself. The button reads the record
        // when the query is entered, so a change after its construction still counts.
        model.find(1)->data.attribute = dtpAttribID(c.attribute);
        buttonHost.url = c.url;
        dtpQueryHolder queries;
        button->enterDBQuery(queries);
        // A key found in the URL is written back to the record. In the second case the attribute
        // starts empty, the reference element carries A="name", and the record holds "name"
        // afterwards.
        EXPECT_EQ(model.find(1)->data.attribute.id, c.keyAfter);
        EXPECT_EQ(queries.getRequests().size(), c.queried ? 1u : 0u);
    }

    model.find(1)->data.attribute = dtpAttribID(u"features");
    model.find(1)->data.versions = {u"V1"};
    buttonHost.url = u"a, b";
    dtpQueryHolder queries;
    // Collecting the update data also enters the query for the server's side of the comparison,
    // hence the one request.
    const dtpFrameUpdateData data = urlButton()->getUpdateData(queries, false);
    EXPECT_EQ(queries.getRequests().size(), 1u);
    EXPECT_EQ(data.version, u"V1");
    ASSERT_EQ(data.frames.size(), 1u);
    const dtpFrameUpdateData::UpdateItem& entry = data.frames.begin()->second.front();
    EXPECT_EQ(entry.kind, dtpFrameUpdateData::kAttribute);
    EXPECT_EQ(entry.attribute.id, u"features");
    // The data value is the URL the button shows now; the server's value plays no part at this
    // stage.
    EXPECT_EQ(entry.dataValue, u"a, b");
}

// The same call is made twice on the same element, first without and then with a recording dump,
// so the dump is the only difference between no children and two.
TEST_F(GroupTest, DumpWritesTheMembersThroughTheDumpHandler) {
    dtpXMLElement description;
    make(Kind::kGroup, 1)->writeXMLDescription(description);
    EXPECT_TRUE(description.children.empty()) << "no dump is being written";
    // Its mere existence makes a dump count as being written; it has to stay alive over the next
    // call.
    docmodel_test::RecordingDump dump;
    make(Kind::kGroup, 1)->writeXMLDescription(description);
    ASSERT_EQ(description.children.size(), 2u);
    // The members appear in the group's own order, identified by their UID as text.
    EXPECT_EQ(description.children.front().getStringAttribute(u"ID"), u"2");
    EXPECT_EQ(description.children.back().getStringAttribute(u"ID"), u"3");
}

}  // namespace

namespace {

// The source must be a valid string, as its first character is read; an empty one leaves the usage
// without a section of its own. The object is "OWN" so that a replacement by the group's parent is
// visible.
dtpPageInfo::UsageInfo usage(int32_t kind, const char16_t* attribute, const char16_t* source = u"") {
    dtpPageInfo::UsageInfo u;
    u.kind = kind;
    u.attribute = dtpAttribID(attribute);
    if (*source) u.attribute.setSourceRefID(source, u"");
    u.object = product(u"OWN");
    return u;
}

// A section group lends its section and parent object to member usages that have no section yet.
// Usages with their own source stay as they are, and a group placed for an object of its own lends
// nothing.
TEST_F(GroupTest, PlaceInfoOfASectionGroupNamesTheSectionInItsMembersUsages) {
    model.find(1)->data.parentObject = product(u"PARENT");
    // Member 2 brings two usages without a section, an asset attribute and a reference text;
    // member 3 brings one that already belongs to "other".
    factory.usages[2] = {usage(dtpPageInfo::kAssetAttribute, u"image"), usage(dtpPageInfo::kRefText, u"name")};
    factory.usages[3] = {usage(dtpPageInfo::kRefText, u"name", u"other")};
    struct Case {
        const char* what;
        const char16_t* source;        // the group's section, if any
        dtpVORNObjectRef placedObject;  // what the group's place record names
        // Expected in member order. In the section case the first usage changes from kind 3 to
        // kind 2, while the reference texts keep kind 1.
        std::vector<int32_t> kinds;
        std::vector<std::u16string> sources, objects;
    } cases[] = {
        {"plain group", u"", {}, {3, 1, 1}, {u"", u"", u"other"}, {u"OWN", u"OWN", u"OWN"}},
        {"section group", u"parts", {}, {2, 1, 1}, {u"parts", u"parts", u"other"}, {u"PARENT", u"PARENT", u"OWN"}},
        {"section group placed for an object", u"parts", product(u"P-1"), {3, 1, 1}, {u"", u"", u"other"},
         {u"OWN", u"OWN", u"OWN"}},
    };
    for (const Case& c : cases) {
        // A new attribute identifier drops the source reference that the previous case may have
        // set.
        model.find(1)->data.attribute = dtpAttribID(u"section");
        // The node filter is set so that the check below can show that it is not passed on with
        // the section's source.
        if (*c.source) model.find(1)->data.attribute.setSourceRefID(c.source, u"filter");
        model.find(1)->place.objectRef = c.placedObject;
        dtpPageInfo::FrameInfo info;
        make(Kind::kGroup, 1)->getPlaceInfo(info);
        EXPECT_EQ(info.bounds, (dtpRect{0, 0, 100, 100})) << c.what;
        std::vector<int32_t> kinds;
        std::vector<std::u16string> sources, objects;
        for (const dtpPageInfo::UsageInfo& u : info.usages) {
            kinds.push_back(u.kind);
            sources.push_back(u.attribute.sourceRef.id);
            objects.push_back(u.object.objectID);
            if (u.attribute.sourceRef.id == u"parts") {
                EXPECT_EQ(u.attribute.sourceRef.nodeFilter, u"") << c.what;
            }
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        EXPECT_EQ(sources, c.sources) << c.what;
        EXPECT_EQ(objects, c.objects) << c.what;
    }
}

}  // namespace
