// The save-to-server data choices over a drop-down of plain texts: their order, the positions that
// map back to them, the option groups each choice opens, the choice and target a document proposes
// (over a fake server's paths), and the save settings; and the search status count.
#include "dtpSaveDocToDBWidgetSupport.h"
#include "dtpLogTestSupport.h"
#include "dtpSearchResultLimit.h"
#include "dtpTreeModel.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the save-to-server logic without a window: ListSupport takes the widget's place, answers
// from public fields that a test fills in, and records what the base class lists, selects and
// shows. SaveDataChoices tests the list and its option groups, while SaveProposals installs a fake
// session that answers path requests from a map. A choice travels from the document's data through
// initChoice to a selected position, and getDataChoice turns that position back into a number, so
// the list must be filled before a position means anything. The plan states and save settings are
// static and outlive each support object.
class ListSupport : public dtpSaveDocToDBWidgetSupport {
public:
    // Holds the entry keys in display order; an entry's place here is its drop-down position.
    std::vector<std::string> entries;
    // A position in the list, not a choice number; -1 means nothing is selected.
    int32_t selected = -1;
    bool restricted = false;

    // Handed out by reference, so a test can change the document between two calls on the same
    // support.
    dtpVORNDocDataHolder record;
    bool document = true;
    // Maps a layer's name to the version IDs used on it; an empty ID marks content without a
    // version.
    LayerVersions usage;
    PageItemData items;
    PagePlans plans;
    // Gets one path per showObjects call, so an empty list proves that no target was proposed.
    std::vector<std::vector<dtpObjectDetail>> shown;

    const dtpVORNDocDataHolder& getVORNDocDataHolder() override { return record; }
    PageItemData getPageItemDataHolders() override { return items; }
    PagePlans getPageToPlanMap() override { return plans; }
    void clearDataChoiceList() override { entries.clear(); }
    int32_t addDataChoiceEntry(int32_t choice) override {
        // The position is taken before the push, so it is that of the new entry: with two entries
        // listed, the third gets 2. A choice without a key adds nothing, and the position returned
        // is then the one the next entry will take.
        const auto index = static_cast<int32_t>(entries.size());
        if (const char* key = entryKey(choice)) entries.push_back(key);
        return index;
    }
    void selectDataChoiceIndex(int32_t index) override { selected = index; }
    void showObjects(const std::vector<dtpObjectDetail>& path) override { shown.push_back(path); }
    bool isDataChoiceApplicable(int32_t choice) const override {
        // A restricted product bypasses the base class's rule altogether; otherwise that rule
        // decides.
        return restricted ? choice == kPageData : dtpSaveDocToDBWidgetSupport::isDataChoiceApplicable(choice);
    }
    // Goes through the map built by fillDataChoices, so with nothing selected (-1) the answer is
    // 0, no choice.
    int32_t getDataChoice() const override { return getDataChoiceAt(selected); }
    bool hasDocument() const override { return document; }
    LayerVersions getLayerVersionUsage() override { return usage; }
    void getTemplateSizes(dtpVORNDocDataHolder&) override {}
    void refreshPagePlanState() override {}
    dtpIntPath getSelectedPath() const override { return {}; }
};

// An empty planID makes a page without a named plan; in these tests state 0 is mounted and 1 is
// not.
dtpPagePlanState planState(const char16_t* planID, int32_t state) {
    dtpPagePlanState s;
    s.planID = planID;
    s.state = state;
    return s;
}

class SaveDataChoices : public ::testing::Test {
protected:
    // The states are static, so without this a test's plans would still be there after its support
    // is gone.
    void TearDown() override { dtpSaveDocToDBWidgetSupport::pagePlanStates().clear(); }
    ListSupport support;
};

TEST_F(SaveDataChoices, TheDropDownListsTheChoicesInTheirFixedOrderAndMapsPositionsBack) {
    // An entry from before the fill must disappear, which shows that the list is cleared before it
    // is filled.
    support.entries = {"left over"};
    support.fillDataChoices();
    support.fillDataChoices();  // a second fill gives the same list and map
    EXPECT_EQ(support.entries, (std::vector<std::string>{
                                   "0xa7b00kinVORNDoc2DBSaveProdTemplateKey", "0xa7b00kinVORNDoc2DBSavePageDataKey",
                                   "0xa7b00kinVORNDoc2DBSaveDocAndPageDataKey", "0xa7b00kinVORNDoc2DBSavePubTemplateKey",
                                   "0xa7b00kinVORNDoc2DBSavePageTemplateKey", "0xa7b00kinVORNDoc2DBSavePriceTemplateKey"}));
    // Choice numbers by position. They do not ascend: position 3 is the publication template with
    // number 6, and position 4 the page template with number 4, so a position must never be used
    // as a choice number.
    const std::vector<int32_t> expected{1, 2, 3, 6, 4, 7};
    for (int32_t index = 0; index < 6; ++index) EXPECT_EQ(support.getDataChoiceAt(index), expected[index]) << index;
    // Positions outside the list give 0, which is not an offered choice, so callers can tell it
    // from a real one.
    for (int32_t index : {-1, 6, 100}) EXPECT_EQ(support.getDataChoiceAt(index), 0) << index;
    // Numbers without an entry are never offered.
    for (int32_t choice : {0, 5, 8, -1}) EXPECT_FALSE(support.isDataChoiceApplicable(choice)) << choice;
}

TEST_F(SaveDataChoices, ARestrictedProductOffersPageDataAloneWithoutGaps) {
    support.restricted = true;
    support.fillDataChoices();
    EXPECT_EQ(support.entries, std::vector<std::string>{"0xa7b00kinVORNDoc2DBSavePageDataKey"});
    // Page data moves up to position 0, although it stands at 1 in the full list: the map counts
    // only the entries offered.
    EXPECT_EQ(support.getDataChoiceAt(0), dtpSaveDocToDBWidgetSupport::kPageData);
    EXPECT_EQ(support.getDataChoiceAt(1), 0);
}

TEST_F(SaveDataChoices, EachChoiceOpensItsOptionGroups) {
    // The option groups depend on the choice behind the selected position, so the map must exist
    // before the first row.
    support.fillDataChoices();
    // A reference to the shared list; assigning to it in the loop changes what getOptionStates
    // sees.
    auto& states = dtpSaveDocToDBWidgetSupport::pagePlanStates();
    // One list serves both page data rules: PP-1 supplies the name that page data asks for, and
    // the second entry the unmounted plan that document and page data asks for.
    const std::vector<dtpPagePlanState> named{planState(u"PP-1", 0), planState(u"", 1)};  // named here, unmounted there
    const std::vector<dtpPagePlanState> allMounted{planState(u"PP-1", 0), planState(u"PP-2", 0)};
    const std::vector<dtpPagePlanState> unnamed{planState(u"", 1)};
    struct Case {
        int32_t index;  // the selected position: 0 product template ... 5 price template, -1 none
        std::vector<dtpPagePlanState> plans;
        bool sizes, close, planStates;
    } cases[] = {
        {0, named, true, true, false},       // product template: sizes and close, never plan states
        {1, named, false, false, true},      // page data
        {1, unnamed, false, false, false},   // no plan is named
        {1, {}, false, false, false},        // no states at all
        {2, allMounted, false, true, false}, // document and page data, every plan mounted
        {2, named, false, true, true},
        {3, named, false, true, false},      // publication template
        {4, named, false, true, false},      // page template
        {5, named, false, false, false},     // price template
        {-1, named, false, false, false},    // nothing selected
    };
    for (const Case& c : cases) {
        states = c.plans;
        support.selected = c.index;
        const auto options = support.getOptionStates();
        EXPECT_EQ(options.templateSizes, c.sizes) << c.index;
        EXPECT_EQ(options.closeDocument, c.close) << c.index;
        EXPECT_EQ(options.pagePlanStates, c.planStates) << c.index << " with " << c.plans.size() << " states";
    }
}

TEST(SearchResultLimit, TheCountGetsAPlusOnceTheLimitIsReached) {
    EXPECT_EQ(getSearchResultLimit(), 50);
    EXPECT_EQ(searchResultCountText(0), u"0");
    EXPECT_EQ(searchResultCountText(49), u"49");
    // The limit itself already gets the plus, since a search that stops at 50 may have left hits
    // out. The number is not cut to the limit: 120 stays 120.
    EXPECT_EQ(searchResultCountText(50), u"50+");
    EXPECT_EQ(searchResultCountText(120), u"120+");
}

// The name repeats the ID, so that a path can be told by its IDs alone.
dtpObjectDetail element(const char16_t* id, const char16_t* type) {
    dtpObjectDetail detail;
    detail.status = u"OK";
    detail.objectRef = {id, type};
    detail.name = id;
    return detail;
}

// A server whose paths lead from the catalogue's root to publications, their versions and planned
// pages, and to the documents' parent folder.
class SaveProposals : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // The choice not found is logged at the information level.
        writeOptions("\t<dtpLogRule category=\"generic/uimodels/dtpSaveDocToDBWidgetSupport.cpp\" level=\"info\" "
                     "target=\"dtpLog\" />\n");
        // Comes after the rule is written, so that the rule takes effect; a test below looks for
        // that message in the main log.
        dtpLog::getInstance().configure();
        const dtpVORNObjectRef pub1 = dtpVORNObjectRef::Factory::createPublicationRef(u"PUB-1"),
                               pub2 = dtpVORNObjectRef::Factory::createPublicationRef(u"PUB-2");
        // The type IDs are taken from factory references, so the paths carry the same types the
        // code under test looks for. The version reference has an empty ID as only its type is
        // used.
        const std::u16string publication = pub1.objectTypeID,
                             version = dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID;
        // Each ID maps to a list of paths, here always one, running from the root down to the
        // object itself.
        paths[u"F-docs"] = {{element(u"ROOT", u"Folder"), element(u"F-docs", u"Folder")}};
        paths[u"PP-1"] = {{element(u"ROOT", u"Folder"), element(u"PUB-1", publication.c_str()),
                           element(u"PP-1", u"Planned Page")}};
        paths[u"PUB-1"] = {{element(u"ROOT", u"Folder"), element(u"PUB-1", publication.c_str())}};
        paths[u"V-1"] = {{element(u"ROOT", u"Folder"), element(u"PUB-1", publication.c_str()), element(u"V-1", version.c_str())}};
        paths[u"V-2"] = {{element(u"ROOT", u"Folder"), element(u"PUB-2", pub2.objectTypeID.c_str()),
                          element(u"V-2", version.c_str())}};
        // A version with no publication above it, for the case where a path is found but leads to
        // no publication.
        paths[u"V-loose"] = {{element(u"ROOT", u"Folder"), element(u"V-loose", version.c_str())}};
        logic.pathsFor = [this](const dtpObjectDetailRequest& request) {
            requested.push_back(request.objectRef.objectID);
            dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> answer;
            // An ID missing from the map gets an answer left at its defaults, the way a server
            // would have nothing for it.
            if (auto found = paths.find(request.objectRef.objectID); found != paths.end()) answer.value = found->second;
            return answer;
        };
    }
    // The IDs of the objects the structure tree was asked to show, per call.
    std::vector<std::u16string> shownLast() const {
        std::vector<std::u16string> ids;
        // Before the first call there is no last path, and back() on an empty vector is undefined;
        // the result is then an empty list.
        if (!support.shown.empty())
            for (const dtpObjectDetail& detail : support.shown.back()) ids.push_back(detail.objectRef.objectID);
        return ids;
    }

    std::map<std::u16string, std::vector<std::vector<dtpObjectDetail>>> paths;
    std::vector<std::u16string> requested;
    FakeLogicSession logic;
    // Declared after logic and before support: members are built in this order and destroyed in
    // reverse, so the fake outlives its installation and is in place for the support's whole life.
    FakeLogicSession::Installation installation{logic};
    ListSupport support;
};

dtpVORNPageItemDataHolder framed(int32_t frameType) {
    dtpVORNPageItemDataHolder data;
    data.frameType = frameType;
    return data;
}

TEST_F(SaveProposals, TheDocumentsKindThenItsVersionsThenItsFrameTypesProposeTheChoice) {
    struct Case {
        const char* what;
        int32_t kind;
        bool versions, frameType;
        int32_t proposed;
    } cases[] = {
        {"a page template that uses versions", 4, true, false, dtpSaveDocToDBWidgetSupport::kPageTemplate},
        {"layers with versions", 0, true, true, dtpSaveDocToDBWidgetSupport::kPageData},
        {"one framed item", 0, false, true, dtpSaveDocToDBWidgetSupport::kPageTemplate},
        {"nothing", 0, false, false, dtpSaveDocToDBWidgetSupport::kDocAndPageData},
    };
    for (const Case& c : cases) {
        support.record.documentKind = c.kind;
        // Both usages contain an empty version ID, which must not count as a version; only V-1
        // makes the difference.
        support.usage = c.versions ? ListSupport::LayerVersions{{u"Text", {u""}}, {u"Prices", {u"V-1"}}}
                                   : ListSupport::LayerVersions{{u"Text", {u""}}};
        support.items.clear();
        if (c.frameType) support.items[dtpPageItemIDData()] = framed(3);
        // Cleared so that a row cannot pass on the position the row before it selected.
        support.selected = -1;
        support.initChoice();
        EXPECT_EQ(support.getDataChoice(), c.proposed) << c.what;
    }
    // A kind the list does not hold: logged, and the first entry.
    support.record.documentKind = 5;
    support.initChoice();
    // Choice 5 has no entry and so no position; position 0 is selected instead of leaving the list
    // without a selection.
    EXPECT_EQ(support.selected, 0);
    EXPECT_NE(ReadFile(mainLog()).find("DataChoice not found 5"), std::string::npos);
    // Without a document nothing is filled or chosen.
    ListSupport none;
    none.document = false;
    none.initChoice();
    none.initTarget();
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.selected, -1);
    EXPECT_TRUE(none.shown.empty());
}

TEST_F(SaveProposals, AParentObjectWinsOverPlansAndAPlanOverThePublicationOfTheVersions) {
    support.record.parentObject = {u"F-docs", u"Folder"};
    // Page 1 has no plan, so its empty ID must be passed over for PP-1 on page 2.
    support.plans = {{1, u""}, {2, u"PP-1"}};
    support.usage = {{u"Text", {u"V-1"}}};
    support.initTarget();
    EXPECT_EQ(shownLast(), (std::vector<std::u16string>{u"ROOT", u"F-docs"}));

    // With the parent gone, the plan decides. The path to PP-1 is ROOT, PUB-1, PP-1, and the
    // target is that path without its last element, as the document is saved beside the planned
    // page and not into it.
    support.record.parentObject = {};
    support.initTarget();
    EXPECT_EQ(shownLast(), (std::vector<std::u16string>{u"ROOT", u"PUB-1"})) << "the planned page's parent";

    // Only the versions are left. The path to V-1 is cut after its publication, which gives ROOT,
    // PUB-1.
    support.plans.clear();
    support.initTarget();
    EXPECT_EQ(shownLast(), (std::vector<std::u16string>{u"ROOT", u"PUB-1"})) << "the versions' publication";
}

TEST_F(SaveProposals, VersionsOfSeveralPublicationsOrNoneProposeNoTarget) {
    // A target needs one publication common to all versions. In the first usage V-1 leads to PUB-1
    // and V-2 to PUB-2; in the second V-loose leads to none, which is enough to drop the proposal
    // although V-1 has one.
    for (const ListSupport::LayerVersions& usage :
         {ListSupport::LayerVersions{{u"Text", {u"V-1"}}, {u"Prices", {u"V-2"}}},
          ListSupport::LayerVersions{{u"Text", {u"V-1", u"V-loose"}}}}) {
        support.shown.clear();
        support.usage = usage;
        support.initTarget();
        EXPECT_TRUE(support.shown.empty());
    }
    EXPECT_EQ(dtpSaveDocToDBWidgetSupport::findPublication(u"V-2").objectID, u"PUB-2");
    // A path without a publication and an ID without any path both give an empty reference, so
    // callers need only one check.
    EXPECT_TRUE(dtpSaveDocToDBWidgetSupport::findPublication(u"V-loose").isEmpty());
    EXPECT_TRUE(dtpSaveDocToDBWidgetSupport::findPublication(u"V-unknown").isEmpty());
}

TEST_F(SaveProposals, VersionsAreCheckedAgainstThePublicationAboveTheNode) {
    // The tree: a folder, and below it PUB-1 with a section; PUB-1 owns V-1 and V-2.
    dtpTreeModel& model = dtpTreeModel::getInstance();
    // The last argument of each node is its number of children, and nodes are set from the top
    // down, so a parent is there before its child.
    model.setRootNode(1);
    model.setNode({0}, dtpTreeModel::Node::object({u"F-pubs", u"Folder"}, u"Publications", u"folder", 1));
    model.setNode({0, 0}, dtpTreeModel::Node::object(dtpVORNObjectRef::Factory::createPublicationRef(u"PUB-1"),
                                                     u"Catalogue", u"Publication", 1));
    model.setNode({0, 0, 0}, dtpTreeModel::Node::object({u"S-1", u"Section"}, u"Tools", u"Section", 0));
    dtpObjectDetail publication = element(u"PUB-1", u"Publication");
    // A reference into publication, so the versions added through it land in the object itself.
    // They must all be added before publication is copied into logic.objects.
    auto& children = publication.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef];
    for (const char16_t* version : {u"V-1", u"V-2"})
        children.push_back(element(version, dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID.c_str()));
    children.push_back(element(u"V-3", u"Section"));  // not a version
    logic.objects = {publication};

    // With no versions used there is nothing to contradict, so the check passes.
    EXPECT_TRUE(support.checkVersions({0, 0, 0})) << "no versions used";
    support.usage = {{u"Text", {u"V-1"}}, {u"Prices", {u"V-2"}}};
    // The section is no publication, so the check climbs to PUB-1 above it; the next line starts
    // at PUB-1 itself and gets the same answer.
    EXPECT_TRUE(support.checkVersions({0, 0, 0}));
    EXPECT_TRUE(support.checkVersions({0, 0}));
    // V-3 is among PUB-1's children but has the type Section, so being a child is not enough. The
    // other layers still match, and one mismatch fails the whole check.
    support.usage[u"Notes"] = {u"V-3"};
    EXPECT_FALSE(support.checkVersions({0, 0, 0})) << "V-3 is no version of PUB-1";
    EXPECT_FALSE(support.checkVersions({0})) << "no publication above the folder";
    EXPECT_FALSE(support.checkVersions({7, 7, 7})) << "a node the tree does not know: asked";
    // The model is shared by the whole process, so the tree is taken out again to keep it from
    // later tests.
    model.deleteChild({});
}

TEST(SaveSettings, ASupportStartsFromResetSettingsAndAConfirmationRequestsTheSave) {
    // Sets all the values away from their defaults, so that the reset below has something to undo.
    dtpSaveDocToDBWidgetSupport::setSaveSettings(3, {u"PUB-1", u"Publication"}, true);
    dtpSaveDocToDBWidgetSupport::pagePlanStates().assign(2, dtpPagePlanState());
    // A reference, not a copy: the checks after the new support is built read the live settings
    // through it.
    const auto& settings = dtpSaveDocToDBWidgetSupport::saveSettings();
    EXPECT_TRUE(settings.requested);
    EXPECT_EQ(settings.dataChoice, 3);
    EXPECT_TRUE(settings.closeAfterSave);
    // Building a support is what resets the settings, so one created between the confirmation and
    // the save would discard the request.
    ListSupport fresh;
    EXPECT_FALSE(settings.requested);
    EXPECT_EQ(settings.dataChoice, 0);
    EXPECT_TRUE(settings.target.isEmpty());
    EXPECT_TRUE(settings.pagePlanStates.empty());
}

}  // namespace
