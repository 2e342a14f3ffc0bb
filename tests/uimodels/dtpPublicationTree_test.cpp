// The publication tree: its model, the controller's lazy fetching and refreshing over a fake
// catalogue, the three view variants, finding objects, the dialogs' choices and their parameters.
#include "dtpLogTestSupport.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpPublicationTreeController.h"
#include "dtpPublicationTreeDialogParams.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNDocDataHolder.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Model = dtpPublicationTreeModel;
// Below a publication the first variant shows the children without the versions, the second
// nothing and the third the versions alone. The same model serves all three, so view rows and
// model indexes can differ.
constexpr int32_t kShowChildren = Model::kPublicationsShowChildren;
constexpr int32_t kLeaves = Model::kPublicationsAreLeaves;
constexpr int32_t kVersions = Model::kPublicationsShowVersions;

// A server catalogue: objects by ID ("" the server's root) with their children's IDs.
class CatalogueLogic : public FakeLogicSession {
public:
    // Children are kept as IDs and looked up when a request is answered, so a test that edits an
    // object's detail sees the edit in the next fetch of its parent.
    struct Entry {
        dtpObjectDetail detail;
        std::vector<std::u16string> children;
    };
    std::map<std::u16string, Entry> objects;
    // Makes every request come back as an empty list, while the session still counts as connected.
    // This differs from clearing the connected flag, where no request is made at all.
    bool down = false;
    // Counts requests as calls, not as objects, and counts them while the server is down too.
    int fetches = 0;

    // The order of the calls fixes the order of the children and so the indexes in the tests'
    // paths. The parent needs no earlier call, because the map creates its entry on first use.
    // Adding an ID twice overwrites its detail and lists it twice.
    void add(const std::u16string& parent, const std::u16string& id, const std::u16string& type,
             const std::u16string& name, const std::u16string& userType = u"") {
        Entry& entry = objects[id];
        entry.detail.objectRef = {id, type};
        entry.detail.name = name;
        entry.detail.userTypeID = userType.empty() ? type : userType;
        objects[parent].children.push_back(id);
    }
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override {
        ++fetches;
        lastRequests = requests;
        std::vector<dtpObjectDetail> details;
        if (down) return details;
        for (const dtpObjectDetailRequest& request : requests) {
            const auto found = objects.find(request.objectRef.objectID);
            if (found == objects.end()) {
                // An unknown object still gets its own detail, with a status and no children, so
                // the answer keeps one entry per request.
                details.emplace_back().status = u"Object not found";
                continue;
            }
            dtpObjectDetail detail = found->second.detail;
            // Children travel in the referenced details under the key of the children pseudo
            // attribute. They are copied without their own children, so each deeper level takes
            // another fetch.
            auto& children = detail.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef];
            // The lookup by child may insert an entry while this loop reads from the map; std::map
            // keeps references to its other elements valid.
            for (const std::u16string& child : found->second.children) children.push_back(objects[child].detail);
            details.push_back(std::move(detail));
        }
        return details;
    }
    // Folders, publications, sections and planned pages all come out as 0, so the kind alone
    // cannot tell them apart.
    int32_t getObjectTypeKind(const std::u16string& type) override {
        return type == u"Product" ? 1 : type == u"Asset" ? 2 : type == u"Version" ? 8 : 0;
    }
};

// Records what the controller asks of its surroundings. The tests read the counters to see whether
// the view was emptied and built again, and the strings to see what reached the application data.
class FakeTreeHost : public dtpPublicationTreeController::Host {
public:
    bool hasDocument = false;
    dtpVORNDocDataHolder document;
    std::u16string version, context;
    int emptied = 0, created = 0;
    bool frontDocData(dtpVORNDocDataHolder& record) override {
        // Without a document the caller's record stays untouched and false is returned.
        if (hasDocument) record = document;
        return hasDocument;
    }
    bool setFrontDocData(const dtpVORNDocDataHolder& record) override { return document = record, true; }
    void setAppDataVersion(const std::u16string& id) override { version = id; }
    void setAppDataContext(const std::u16string& id) override { context = id; }
    void emptyTree() override { ++emptied; }
    void createView() override { ++created; }
};

class PublicationTreeTest : public dtpLogTest {
protected:
    // Controller and dialog parameters are shared by the whole process, so each test clears what
    // an earlier one left. The tree is reset before this host is installed, which keeps that reset
    // out of the host's counters. The catalogue can be filled last because nothing is fetched
    // until a test asks for a node.
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpPublicationTreeDialogParams::clear();
        tree().reset();
        dtpPublicationTreeController::installHost(&host);
        dtpUserMessageRecorder::getInstance().clear();
        // F-root > PUB-1 > V1, V2, S-1 > P-1 (product), PP-1, DOC-1 (InDesign Document), S-2
        logic.add(u"", u"F-root", u"folder", u"Catalogue");
        logic.add(u"F-root", u"PUB-1", u"Publication", u"Tools 2024");
        logic.add(u"F-root", u"P-9", u"Product", u"Loose product");
        logic.add(u"PUB-1", u"V1", u"Version", u"German");
        logic.add(u"PUB-1", u"V2", u"Version", u"English");
        logic.add(u"PUB-1", u"S-1", u"PublicationSection", u"Fasteners");
        logic.add(u"S-1", u"P-1", u"Product", u"Bolt");
        logic.add(u"S-1", u"PP-1", u"Planned Page", u"Page 1");
        logic.add(u"S-1", u"DOC-1", u"DTPDocument", u"Layout", u"InDesign Document");
        logic.add(u"S-1", u"S-2", u"PublicationSection", u"Spares");
        // Width and actual page are what the refresh test compares and fetches again.
        logic.objects[u"PP-1"].detail.pagePlan.width = 210;
        logic.objects[u"PP-1"].detail.pagePlan.actualPage = {u"AP-1", u"Page"};
        logic.objects[u"AP-1"].detail.name = u"Actual page";  // reachable by ID alone
    }
    void TearDown() override {
        // The host is a member of the fixture and dies after this method, so the controller must
        // let go of it here.
        dtpPublicationTreeController::installHost(nullptr);
        tree().reset();
        dtpLogTest::TearDown();
    }
    static dtpPublicationTreeController& tree() { return dtpPublicationTreeController::getInstance(); }
    // Reads the log file anew on each call, from its beginning; counts therefore include every
    // line the test has caused so far.
    std::string log() const {
        std::ifstream in(mainLog());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Asks the controller for its model each time: after the model was emptied, this way leads to
    // a newly fetched root.
    const dtpPublicationTreeNode& node(const dtpIntPath& path) { return tree().getModel().getNode(path); }
    // The view's count of the node's rows, its ancestors opened first as a view opens them.
    static int32_t open(const dtpIntPath& path, int32_t variant = kShowChildren) {
        // For {0, 2, 1} this opens the root, {0} and {0, 2}, then counts the rows of the path
        // itself. The indexes are those of the model, where S-1 is child 2 of PUB-1 behind its two
        // versions.
        dtpIntPath above;
        for (int32_t index : path.indexes()) {
            // The ancestors are opened with kShowChildren whatever variant was asked for; the
            // variant applies to the last node alone.
            tree().getChildCount(above, kShowChildren);
            above.append(index);
        }
        return tree().getChildCount(path, variant);
    }

    CatalogueLogic logic;
    // Declared after the logic it installs, so it is built later and destroyed earlier.
    FakeLogicSession::Installation installed{logic};
    FakeTreeHost host;
};

TEST_F(PublicationTreeTest, TheRootIsTheServerRootsOneChildAndProductsAndDocumentsAreNeverShown) {
    Model& model = tree().getModel();
    ASSERT_TRUE(model.isRoot(model.getRootPath()));
    EXPECT_EQ(node({}).name, u"Catalogue");
    EXPECT_EQ(open({}, kShowChildren), 1);  // PUB-1; the product is left out
    EXPECT_EQ(node({0}).objectRef.objectID, u"PUB-1");
    // S-1 has four children in the catalogue. The product and the document are dropped before
    // indexes are given out, so the plan is 0 and S-2 is 1, without gaps.
    EXPECT_EQ(open({0, 2}, kShowChildren), 2);  // the plan and S-2 of S-1
    EXPECT_EQ(node({0, 2, 0}).name, u"Page 1");
    EXPECT_TRUE(node({0, 2, 0}).plannedPage);
    EXPECT_TRUE(node({0, 2, 0}).detailLoaded);  // made from its own detail
    EXPECT_EQ(node({0, 2, 1}).name, u"Spares");
    // The request: main workspace, the children with their price templates, the plain version list.
    const dtpObjectDetailRequest& asked = logic.lastRequests.front();
    EXPECT_EQ(asked.workspaceID.id, u"Main");
    ASSERT_TRUE(asked.getSelector());
    EXPECT_EQ(asked.getSelector()->versionListRequest, 1);
}

TEST_F(PublicationTreeTest, AServerRootWithTwoChildrenIsTheTreesRootItselfAndIsLogged) {
    // Must come before the model is first asked, as the root is fetched at that moment.
    logic.add(u"", u"F-other", u"folder", u"Other");
    Model& model = tree().getModel();
    ASSERT_TRUE(model.isValid({}));
    // With two children no single one can serve as root, so the node above them is kept and both
    // become its children.
    EXPECT_EQ(node({}).childCount, 2);
    EXPECT_EQ(node({1}).name, u"Other");
    EXPECT_NE(log().find("wrong number of children 2 - should be 1"), std::string::npos);
}

TEST_F(PublicationTreeTest, ARefreshFromFiveToThreeChildrenDeletesTheLastTwoWithAllBelowThem) {
    for (int i = 3; i <= 5; ++i) logic.add(u"S-2", u"S-2-" + std::u16string(1, char16_t(u'0' + i)), u"PublicationSection", u"x");
    logic.add(u"S-2-5", u"PP-5", u"Planned Page", u"Deep");
    logic.add(u"S-2", u"PP-6", u"Planned Page", u"Six");
    logic.add(u"S-2", u"PP-7", u"Planned Page", u"Seven");
    const dtpIntPath spares{0, 2, 1};
    ASSERT_EQ(open(spares, kShowChildren), 5);
    // Index 2 is S-2-5, because the loop has added S-2-3 and S-2-4 before it. Opening it puts PP-5
    // into the model, one level below the nodes being refreshed.
    ASSERT_EQ(open(spares.child(2), kShowChildren), 1);  // S-2-5 with PP-5 below
    Model& model = tree().getModel();
    const size_t before = model.nodeCount();
    // Leaves S-2-3, S-2-4 and, in place of S-2-5, PP-6, which stood at index 3 before.
    logic.objects[u"S-2"].children.resize(3);
    logic.objects[u"S-2"].children[2] = u"PP-6";  // index 2: another object
    EXPECT_TRUE(tree().fetchChildren(spares, kShowChildren));
    EXPECT_EQ(node(spares).childCount, 3);
    EXPECT_FALSE(model.isValid(spares.child(3)));
    EXPECT_FALSE(model.isValid(spares.child(4)));
    EXPECT_EQ(node(spares.child(2)).name, u"Six");
    EXPECT_FALSE(model.isValid(spares.child(2).child(0)));  // went with the object it stood below
    // The missing three are the nodes at indexes 3 and 4 and PP-5. Index 2 got another object but
    // is still one node.
    EXPECT_EQ(model.nodeCount(), before - 3);
}

TEST_F(PublicationTreeTest, APlanThatChangedWidthIsAChangeAndItsPageDetailIsFetchedAgain) {
    const dtpIntPath section{0, 2}, page{0, 2, 0};
    ASSERT_EQ(open(section, kShowChildren), 2);
    // The return value tells whether the refresh changed anything, not whether the fetch worked.
    EXPECT_FALSE(tree().fetchChildren(section, kShowChildren));  // nothing changed
    // The page detail is fetched on first use and then kept in the node, which is why the next
    // refresh, with the same server data, reports a change.
    EXPECT_EQ(tree().getModel().getNode(page).getPageDetail().name, u"Actual page");
    EXPECT_TRUE(tree().fetchChildren(section, kShowChildren));  // the loaded page detail is dropped
    EXPECT_FALSE(node(page).pageDetailLoaded);
    EXPECT_FALSE(tree().fetchChildren(section, kShowChildren));
    logic.objects[u"PP-1"].detail.pagePlan.width = 297;
    EXPECT_TRUE(tree().fetchChildren(section, kShowChildren));
    EXPECT_EQ(node(page).detail.pagePlan.width, 297);
    // Taken after the refreshes, so the difference is the page detail's own request.
    const int fetches = logic.fetches;
    EXPECT_EQ(tree().getModel().getNode(page).getPageDetail().name, u"Actual page");
    EXPECT_EQ(logic.fetches, fetches + 1);
}

TEST_F(PublicationTreeTest, TheThreeVariantsShowAPublicationsChildrenVersionsOrNothing) {
    const dtpIntPath publication{0};
    struct Case {
        int32_t variant;
        int32_t children;
        dtpIntPath view;   // the first shown child
        dtpIntPath model;  // where it lies in the model
    };
    // PUB-1 holds V1, V2 and S-1 at 0, 1 and 2. Hiding the versions turns S-1 into view row 0, so
    // the path must gain 2 on the way to the model. With versions shown, the indexes agree.
    const Case cases[] = {
        {kShowChildren, 1, {0, 0}, {0, 2}},
        {kVersions, 2, {0, 0}, {0, 0}},
        {kLeaves, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        EXPECT_EQ(open(publication, c.variant), c.children);
        if (c.children == 0) continue;
        dtpIntPath path = c.view;
        EXPECT_TRUE(tree().toModelPath(path, c.variant));
        EXPECT_EQ(path, c.model);
        EXPECT_TRUE(tree().toViewPath(path, c.variant));
        EXPECT_EQ(path, c.variant == kVersions ? c.model : c.view);
    }
    // A planned page below the section: its row's path runs through a version of the model.
    ASSERT_EQ(open({0, 2}, kShowChildren), 2);
    dtpIntPath page{0, 2, 1};
    EXPECT_TRUE(tree().toViewPath(page, kShowChildren));
    // Just the index directly below the publication moves, from 2 to 0 for the two hidden
    // versions; the 1 below the section stays.
    EXPECT_EQ(page, (dtpIntPath{0, 0, 1}));
    EXPECT_TRUE(tree().toModelPath(page, kShowChildren));
    EXPECT_EQ(page, (dtpIntPath{0, 2, 1}));
    EXPECT_TRUE(tree().isNodeOfKind({0}, dtpPublicationTreeController::kPublicationNode));
    EXPECT_TRUE(tree().isNodeOfKind({0, 1}, dtpPublicationTreeController::kVersionNode));
    EXPECT_FALSE(tree().isNodeOfKind({0, 1}, 7));
    // A version ends the tree when versions are shown, and a publication ends it when publications
    // are leaves, though the model has children for PUB-1.
    EXPECT_FALSE(tree().getModel().canExpand({0, 1}, kVersions));
    EXPECT_FALSE(tree().getModel().canExpand({0}, kLeaves));
}

TEST_F(PublicationTreeTest, PlannedPagesAndFetchedNodesWithoutChildrenCannotExpand) {
    ASSERT_EQ(open({0, 2}, kShowChildren), 2);
    for (int32_t variant : {kShowChildren, kLeaves, kVersions})
        EXPECT_FALSE(tree().getModel().canExpand({0, 2, 0}, variant));
    EXPECT_TRUE(tree().getModel().canExpand({0, 2, 1}, kShowChildren));  // not fetched yet
    // S-2 counts as expandable until a fetch has shown that it has no children; the same question
    // gets the other answer afterwards.
    EXPECT_EQ(open({0, 2, 1}, kShowChildren), 0);
    EXPECT_FALSE(tree().getModel().canExpand({0, 2, 1}, kShowChildren));
    EXPECT_TRUE(tree().isNodeOfKind({0, 2, 0}, dtpPublicationTreeController::kPlannedPageNode));
}

TEST_F(PublicationTreeTest, AFailedFetchKeepsTheNodeAndItsSubtreeLogsAndShowsNoAlert) {
    ASSERT_EQ(open({0, 2}, kShowChildren), 2);
    const size_t nodes = tree().getModel().nodeCount();
    logic.down = true;
    // An empty answer must not be read as "no children", or a lost server would wipe the open
    // subtree.
    EXPECT_FALSE(tree().fetchChildren({0, 2}, kShowChildren));
    EXPECT_FALSE(tree().fetchChildren({0}, kShowChildren));
    EXPECT_EQ(tree().getModel().nodeCount(), nodes);
    EXPECT_EQ(node({0, 2}).childCount, 2);
    // One line for each of the two failed fetches.
    EXPECT_EQ(countOf(log(), "the server could not be asked"), 2);
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
    // A refused object is a failure too.
    logic.down = false;
    // Here the server answers, and even sends the children along; the status on the detail alone
    // makes it a failure, and the children are not taken over.
    logic.objects[u"S-1"].detail.status = u"Access denied";
    EXPECT_FALSE(tree().fetchChildren({0, 2}, kShowChildren));
    EXPECT_EQ(tree().getModel().nodeCount(), nodes);
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
}

TEST_F(PublicationTreeTest, WithoutAConnectionTheTreeHasNoRoot) {
    logic.connected = false;
    EXPECT_FALSE(tree().getModel().isValid({}));
    EXPECT_EQ(open({}, kShowChildren), 0);
    // The missing connection is noticed before a request goes out.
    EXPECT_EQ(logic.fetches, 0);
}

TEST_F(PublicationTreeTest, AConnectionOrVersionChangeEmptiesTheModelAndTheViewAndBuildsItAgain) {
    ASSERT_EQ(open({0}, kShowChildren), 1);
    DbConnectionChange::instance().notify();
    EXPECT_EQ(host.emptied, 1);
    EXPECT_EQ(host.created, 1);
    // Looks at the static tree directly, since asking through the controller would fetch the root
    // again and the count would not be 0.
    EXPECT_EQ(dtpPublicationTreeModel::publicationViewTree().nodeCount(), 0u);
    logic.objects[u"F-root"].detail.name = u"Catalogue 2025";
    EXPECT_EQ(node({}).name, u"Catalogue 2025");  // a freshly fetched root
    DbContextWorkspaceChange::instance().notify();
    EXPECT_EQ(host.emptied, 2);
    DbTemplateTypeChange::instance().notify();  // not observed
    EXPECT_EQ(host.emptied, 2);
}

TEST_F(PublicationTreeTest, FindObjectFollowsTheServersPathFetchingOnTheWay) {
    // Builds a path as the server gives it, from its root down to the object.
    auto pathOf = [&](std::initializer_list<const char16_t*> ids) {
        std::vector<dtpObjectDetail> path;
        for (const char16_t* id : ids) path.push_back(logic.objects[id].detail);
        return path;
    };
    // The path starts above the tree's root, so F-root maps to the empty path and the rest to 0, 2
    // and 1. No node was opened before; the search loads each level it passes.
    logic.paths.value = {pathOf({u"", u"F-root", u"PUB-1", u"S-1", u"S-2"})};
    EXPECT_EQ(tree().findObject({u"S-2", u"PublicationSection"}), (dtpIntPath{0, 2, 1}));
    EXPECT_EQ(logic.lastPathRequest.workspaceID.id, u"Main");
    logic.paths.value = {pathOf({u"", u"F-root", u"PUB-1", u"V2"})};
    EXPECT_EQ(tree().findVersion(u"V2"), (dtpIntPath{0, 1}));
    // The root path is the answer for "not found", here for an empty reference and below for a
    // product that the tree leaves out.
    EXPECT_TRUE(tree().findObject({}).isRoot());
    logic.paths.value = {pathOf({u"", u"F-root", u"P-9"})};  // not shown
    EXPECT_TRUE(tree().findObject({u"P-9", u"Product"}).isRoot());
    // A path deeper than the limit is not followed.
    std::vector<dtpObjectDetail> deep(dtpPublicationTreeController::kMaxFindDepth + 2, logic.objects[u"PUB-1"].detail);
    logic.paths.value = {deep};
    const int fetches = logic.fetches;
    EXPECT_TRUE(tree().findObject({u"PUB-1", u"Publication"}).isRoot());
    // The depth is checked before the first fetch, so a path that is too long costs no request.
    EXPECT_EQ(logic.fetches, fetches);
}

TEST_F(PublicationTreeTest, APagePlanStateNamesThePlanFromItsPublication) {
    ASSERT_EQ(open({0, 2}, kShowChildren), 2);
    dtpPagePlanState state;
    // Neither an empty selection nor a path that leads to no node fills the state.
    EXPECT_FALSE(tree().fillPagePlanState({}, state));
    EXPECT_FALSE(tree().fillPagePlanState({{7}}, state));
    ASSERT_TRUE(tree().fillPagePlanState({{0, 2, 0}}, state));
    EXPECT_EQ(state.planID, u"PP-1");
    EXPECT_EQ(state.object.objectID, u"PP-1");
    // The second object is the parent of the plan, here its section.
    EXPECT_EQ(state.secondObject.objectID, u"S-1");
    // The names start at the publication; the catalogue above it is left out.
    EXPECT_EQ(state.planPath, u"Tools 2024/Fasteners/Page 1");
    EXPECT_EQ(state.state, 2);
    ASSERT_TRUE(tree().fillPagePlanState({{}}, state));  // the root: its name alone
    EXPECT_EQ(state.planPath, u"Catalogue");
}

TEST_F(PublicationTreeTest, AChoiceGoesIntoTheDetailTheDocumentsVersionsOrTheSession) {
    ASSERT_EQ(open({0}, kVersions), 2);
    dtpObjectDetail chosen;
    // An empty selection is refused, and the target detail is not needed for that.
    EXPECT_FALSE(tree().applySelection({}, dtpContextID(u"ctx-de"), &chosen, nullptr));
    ASSERT_TRUE(tree().applySelection({{0}}, dtpContextID(u"ctx-de"), &chosen, nullptr));
    EXPECT_EQ(chosen.name, u"Tools 2024");

    dtpPlaceData place;
    place.versionIDs = {u"old"};
    // Several versions together are meant for the document. Without one the call still returns
    // true, but the old version list stays.
    ASSERT_TRUE(tree().applySelection({{0, 0}, {0, 1}}, dtpContextID(u"ctx-de"), nullptr, &place));
    EXPECT_EQ(place.versionIDs, std::vector<std::u16string>{u"old"});  // no front document: nothing
    host.hasDocument = true;
    dtpVersionDetail german;
    german.versionID = u"V1";
    logic.versions[u"V1"] = german;
    // With a front document the new IDs replace the old list in both the document and the place
    // data, in the order of selection. The version detail comes from the first one, V1.
    ASSERT_TRUE(tree().applySelection({{0, 0}, {0, 1}}, dtpContextID(u"ctx-de"), nullptr, &place));
    EXPECT_EQ(host.document.versions, (std::vector<std::u16string>{u"V1", u"V2"}));
    EXPECT_EQ(place.versionIDs, (std::vector<std::u16string>{u"V1", u"V2"}));
    EXPECT_EQ(place.versionDetail.versionID, u"V1");

    dtpVersionDetail english;
    english.versionID = u"V2";
    logic.versions[u"V2"] = english;
    logic.paths.value = {{logic.objects[u"PUB-1"].detail, logic.objects[u"V2"].detail}};
    // With neither a detail nor place data to fill, a single version becomes the session's current
    // version, and version and context are passed on to the host.
    ASSERT_TRUE(tree().applySelection({{0, 1}}, dtpContextID(u"ctx-en"), nullptr, nullptr));
    EXPECT_EQ(getUIDBFacade().getCurrentVersion().versionID, u"V2");
    EXPECT_EQ(host.version, u"V2");
    EXPECT_EQ(host.context, u"ctx-en");
    EXPECT_EQ(host.created, 1);  // the version change reset the tree
}

TEST_F(PublicationTreeTest, TheDialogParametersAreSetClearedAndReleased) {
    dtpPlaceData place;
    dtpPagePlanState state;
    dtpObjectDetail detail;
    const std::vector<dtpIntPath> callers{{0, 1}};
    using Params = dtpPublicationTreeDialogParams;

    // The parameters point at the caller's own vector, which must outlive them; the returned list
    // is the owned one and stays empty here.
    auto list = Params::setForPlaceData(&place, &callers);
    EXPECT_EQ(Params::get().placeData, &place);
    EXPECT_EQ(Params::get().preselectedPaths, &callers);
    EXPECT_TRUE(list->empty());
    list = Params::setForPagePlan({0, 2}, &state);
    EXPECT_EQ(Params::get().placeData, nullptr);  // each setter starts from nothing
    EXPECT_EQ(Params::get().pagePlanState, &state);
    // The path is copied into the returned list and the parameters point into it, so the caller
    // has to keep that list for as long as the dialog reads them.
    ASSERT_EQ(Params::get().preselectedPaths, list.get());
    EXPECT_EQ(*list, (std::vector<dtpIntPath>{{0, 2}}));
    // The root path means no preselection, hence the null pointer in place of a list with an empty
    // path.
    list = Params::setForPagePlan({}, &state);
    EXPECT_EQ(Params::get().preselectedPaths, nullptr);
    EXPECT_TRUE(list->empty());
    // The first argument picks the version tree, and from here on getInstance() returns another
    // model until the parameters are released.
    list = Params::setForPublication(true, {0}, &detail);
    EXPECT_TRUE(Params::get().versionTree);
    EXPECT_EQ(Params::get().publicationDetail, &detail);
    EXPECT_EQ(&dtpPublicationTreeModel::getInstance(), &dtpPublicationTreeModel::versionTree());
    // The version tree is fetched with the version tree's list.
    ASSERT_TRUE(tree().getModel().isValid({}));
    EXPECT_EQ(logic.lastRequests.front().getSelector()->versionListRequest, 3);
    // Takes the list back and clears the parameters with it, so that no pointer into a destroyed
    // list remains.
    Params::release(std::move(list));
    EXPECT_FALSE(Params::get().versionTree);
    EXPECT_EQ(&dtpPublicationTreeModel::getInstance(), &dtpPublicationTreeModel::publicationViewTree());
}

TEST_F(PublicationTreeTest, AScopedRequestIsClearedOnEveryWayOut) {
    using Params = dtpPublicationTreeDialogParams;
    dtpPagePlanState state;
    dtpObjectDetail detail;
    // An opener that leaves early, as one whose dialog could not be shown does.
    auto open = [&](bool early) {
        const Params::Scope request(Params::setForPublication(true, {0, 1}, &detail));
        EXPECT_EQ(Params::get().publicationDetail, &detail);
        EXPECT_NE(Params::get().preselectedPaths, nullptr);
        if (early) return false;
        // The inner scope ends first and clears everything. It does not bring the outer request
        // back, so an opener cannot go on using its own parameters after a nested one.
        const Params::Scope inner(Params::setForPagePlan({0, 2}, &state));
        EXPECT_EQ(Params::get().publicationDetail, nullptr) << "a new request replaces the old";
        return true;
    };
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "left early" : "left at the end");
        open(early);
        EXPECT_EQ(Params::get().publicationDetail, nullptr);
        EXPECT_EQ(Params::get().pagePlanState, nullptr);
        EXPECT_EQ(Params::get().preselectedPaths, nullptr);
        EXPECT_FALSE(Params::get().versionTree);
    }
}

TEST_F(PublicationTreeTest, TheModelReportsBadDeletesAndASecondRoot) {
    // A model of its own, apart from the controller's, so no root is fetched and {0} leads
    // nowhere.
    Model model;
    EXPECT_FALSE(model.isValid({0}));
    model.deleteChild({3});
    model.setRootNode(1);
    // The second root is reported but still replaces the first: the child count becomes 2.
    model.setRootNode(2);
    EXPECT_EQ(model.getNode({}).childCount, 2);
    const auto alerts = dtpUserMessageRecorder::getInstance().messages();
    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[0].text.find(u"delete called for invalid key"), std::u16string::npos);
    EXPECT_NE(alerts[1].text.find(u"root node not null when setRootNode called"), std::u16string::npos);
}

}  // namespace
