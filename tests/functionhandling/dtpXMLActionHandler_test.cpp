// The XML action dispatchers: which root name reaches which action, the requests they read
// themselves, their replies, the timing of each action and the masking of the log-in's secrets.

#include "ScopedInstall.h"
#include "docmodelFakes.h"
#include "dtpLogTestSupport.h"
#include "testServerSupport.h"

#include "dtpDBInterface.h"
#include "dtpFlatPlanEntry.h"
#include "dtpPerformance.h"
#include "dtpVORNLogicEvent.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// Request strings go through the two entry points of the XML action dispatcher, one taking just
// the text and one taking a document as well, and the replies are compared word for word or in
// part. The work behind an action is seen through fakes: the document's helper writes into
// HostCalls, while plan, save and placement recorders are created in the tests that need them. An
// action whose handler is absent answers kNotMapped, so creating a recorder also decides what is
// mapped. Statistics, the file deleter and the database connection are shared by the process, and
// the tests allow for that.
const std::u16string kNotMapped = dtpXMLActionHandler::kNotMapped;

// What the document actions asked of the host document; it outlives the helper, which closing
// the document destroys.
struct HostCalls {
    // One entry per close, holding whether the local copy was to be deleted. A list of one true
    // therefore means closed once, with deletion.
    std::vector<bool> closed;
    int32_t errorsShown = 0;
    std::vector<dtpPlaceData> unplaced;
    // Tests turn this off to see the reply when the object cannot be removed; the request is
    // recorded in either case.
    bool unplaceSucceeds = true;
    dtpDocumentHelper::NameMap planChanges, sectionChanges;
    std::map<std::u16string, std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>> mounted;
};

// Stands in for the host document and notes each request in HostCalls. It keeps a reference to
// that struct, so the struct must live longer than the helper.
class ActionHelper : public FakeDocumentHelper {
public:
    ActionHelper(HostModel& model, HostCalls& calls) : FakeDocumentHelper(model), fCalls(calls) {}

    void close(bool deleteLocalCopy) override { fCalls.closed.push_back(deleteLocalCopy); }
    void displayErrorsOnDocument() override { ++fCalls.errorsShown; }
    bool unplace(dtpPlaceData& request) override {
        fCalls.unplaced.push_back(request);
        return fCalls.unplaceSucceeds;
    }
    void relinkDocument(const NameMap& plans, const NameMap& sections) override {
        fCalls.planChanges = plans;
        fCalls.sectionChanges = sections;
    }
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& planID) override {
        // For a plan without an entry the index operator adds an empty list, so the answer is
        // "nothing mounted" and not an exception.
        return fCalls.mounted[planID];
    }

private:
    HostCalls& fCalls;
};

// Installs itself as the flat plan handler on construction and withdraws at the end of its scope.
// A test that sends plansUpdate must therefore create one first, or the request is not mapped. It
// records deletions one item at a time and keeps a copy of the page plan with each cell change, so
// checks see the nodes as they were at the time of the call.
class RecordingPlans : public dtpFlatPlanEntry {
public:
    ScopedInstance<dtpFlatPlanEntry> installed{this};  // while it lives
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail&, const dtpContextID&,
                                                         const dtpWorkspaceID&, const std::u16string&) override {
        return nullptr;
    }
    bool mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) override { return false; }
    bool deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo& items) override {
        deleted.push_back(items);
        return true;
    }
    bool planChangeCell(dtpDocument&, const dtpObjectDetail& plan, int32_t cellIndex) override {
        changed.emplace_back(plan.pagePlan, cellIndex);
        return changeSucceeds;
    }
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> deleted;
    std::vector<std::pair<dtpPagePlan, int32_t>> changed;
    bool changeSucceeds = true;
};

// Gives each test its own model, fakes and document. The member order matters: the document is
// declared last and so destroyed first, while the model and the calls its helper refers to still
// exist.
class XMLActionTest : public dtpLogTest {
protected:
    XMLActionTest() : factory(model), document(std::make_unique<ActionHelper>(model, calls)) {}

    std::u16string perform(const std::u16string& request) { return dtpXMLActionHandler::perform(document, request); }
    // A log whose action category writes everything to the main log.
    void configureLog() {
        // The rule has to be written before configure is called. The level "finest" lets the tests
        // look for text that less detailed logging could leave out.
        writeOptions("\t<dtpLogRule category=\"dtpXMLActionHandler\" level=\"finest\" target=\"dtpLog\" />\n");
        dtpLog::getInstance().configure();
    }

    HostModel model;
    HostCalls calls;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument document;
};

TEST_F(XMLActionTest, RootNamesThatNoActionHasOrWhoseHandlerIsMissingAreNotMapped) {
    struct Case {
        const char16_t* request;
        bool global;
    };
    // Each row picks the entry point on which the name must be unknown. A document action sent
    // without a document, or a global action sent with one, is as unmapped as an invented name.
    // The last two rows hold because no save or plan recorder exists in this test; later tests
    // send the same names successfully.
    const Case cases[] = {
        {u"<relinkAssets/>", true},  // a document action
        {u"<closeDocument/>", true},
        {u"<performance/>", false},  // a global action
        {u"<Performance/>", true},   // names compare exactly
        {u"<unknownAction/>", false},
        // handlers that are not installed yet
        {u"<saveDocumentToDB/>", false},
        {u"<plansUpdate/>", false},
    };
    for (const Case& c : cases) {
        const std::u16string reply = c.global ? dtpXMLActionHandler::perform(c.request) : perform(c.request);
        EXPECT_EQ(reply, kNotMapped) << dtpVORNStringUtils::toUTF8(c.request) << (c.global ? " (global)" : " (document)");
    }
    EXPECT_TRUE(calls.closed.empty()) << "a global closeDocument touches no document";
}

// A request that is no element is an error saying where its text stops being XML.
TEST_F(XMLActionTest, ARequestThatIsNotXMLIsAnErrorSayingWhere) {
    // Positions count from 1 and include leading blanks: in "  <>" the bracket is the third
    // character, so the message says 3. Text made of blanks alone counts as empty.
    const struct {
        const char16_t* request;
        const char16_t* reply;
    } cases[] = {
        {u"", u"Error: the request is not XML: it is empty"},
        {u"  \n", u"Error: the request is not XML: it is empty"},
        {u"not xml", u"Error: the request is not XML: character 1 starts no element"},
        {u"  <>", u"Error: the request is not XML: the element at character 3 has no name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dtpXMLActionHandler::perform(c.request), c.reply) << dtpVORNStringUtils::toUTF8(c.request);
        // Both entry points must give the same text, so a caller can handle the error without
        // knowing which one was used.
        EXPECT_EQ(perform(c.request), c.reply) << dtpVORNStringUtils::toUTF8(c.request) << " (document)";
    }
}

TEST_F(XMLActionTest, FileTransferAndLogActionsReachTheirWork) {
    // Without a server, a package document or log files: each answers its own failure.
    const struct {
        const char16_t* request;
        const char16_t* reply;
    } cases[] = {
        {u"<uploadPackage path=\"/a.zip\"/>", u"Failed to zip package"},
        {u"<uploadFolio/>", u"Failed to upload folio"},
        {u"<downloadFile filePath=\"//x.pdf\"/>", u"Failed to download file"},
        {u"<fetchAndUploadDocument documentID=\"D-1\" documentName=\"a.indd\" requestURL=\"/d\"/>",
         u"Failed to open downloaded document for document with id >D-1<"},
        {u"<getLogConfig/>", u"Error #2"},
        {u"<setLogConfig/>", u"OK"},
        {u"<getLogFileNames/>", u""},
        {u"<uploadLogFile logFileName=\"../x\"/>", u""},
        {u"<logMonitoring request=\"job1\"><child/></logMonitoring>", u"job1;"},
    };
    for (const auto& c : cases) EXPECT_EQ(dtpXMLActionHandler::perform(c.request), c.reply) << dtpVORNStringUtils::toUTF8(c.request);
}

TEST_F(XMLActionTest, DocumentActionsReachTheirWork) {
    EXPECT_EQ(perform(u"<displayErrorsOnDocument/>"), u"OK");
    EXPECT_EQ(calls.errorsShown, 1);

    const std::u16string relinked = perform(u"<relinkAssets/>");
    // Searching backwards from position 0 can match at the start alone, so this is a "begins with"
    // test. The rest of the reply is left open.
    EXPECT_EQ(relinked.rfind(u"<relinkAssets", 0), 0u) << dtpVORNStringUtils::toUTF8(relinked);

    const std::u16string checked = perform(u"<checkDBUpdate/>");
    EXPECT_FALSE(checked.empty());
    // What the check finds is not fixed here, just that an action took the request and gave some
    // reply.
    EXPECT_NE(checked, kNotMapped);

    EXPECT_EQ(perform(u"<updateOptions allAttr=\"1\"/>"), u"OK");
    EXPECT_EQ(retrieval.prefetches, 1);
    // A document that was given no helper. The same request that was answered with "OK" above must
    // now report the failure.
    dtpDocument detached;
    EXPECT_EQ(dtpXMLActionHandler::perform(detached, u"<updateOptions allAttr=\"1\"/>"), u"Error")
        << "a failed update is no success";

    // Closing comes last because it takes the helper away, which the requests above still needed.
    EXPECT_EQ(perform(u"<closeDocument andDelete=\"1\"/>"), u"OK");
    EXPECT_EQ(calls.closed, std::vector<bool>{true});
}

TEST_F(XMLActionTest, ChangePlacedItemNeedsExactlyOneObject) {
    // None and two objects are both wrong. The request is judged before any work starts, so
    // nothing may have been removed from the document by then.
    EXPECT_EQ(perform(u"<changePlacedItem replace=\"1\"/>"), u"error in xml");
    EXPECT_EQ(perform(u"<changePlacedItem><objectref O=\"1\" OT=\"Product\"/><objectref O=\"2\" OT=\"Product\"/>"
                      u"</changePlacedItem>"),
              u"error in xml");
    EXPECT_TRUE(calls.unplaced.empty()) << "nothing runs on an error in the request";

    RecordingPlacer placer;
    dtpVersionDetail v2;
    v2.versionID = u"V2";
    versions.details[u"V2"] = v2;
    EXPECT_EQ(perform(u"<changePlacedItem><objectref O=\"42\" OT=\"Product\"/></changePlacedItem>"), u"OK");
    EXPECT_TRUE(placer.placed.empty()) << "without replace the object is only removed";
    // Replacing has two steps, removal and placing again. The reply is "Error" because the second
    // step fails, yet both steps are recorded, so the checks below can follow the attributes into
    // the new placement.
    EXPECT_EQ(perform(u"<changePlacedItem isGalley=\"1\" replace=\"1\" version=\"V2\" mountSource=\"TPL\" "
                      u"mountType=\"3\"><objectref O=\"42\" OT=\"Product\"/></changePlacedItem>"),
              u"Error")
        << "the fixture has no template TPL to place from";
    // One removal for each of the two valid requests; the second carries isGalley over as
    // placeInGalley.
    ASSERT_EQ(calls.unplaced.size(), 2u);
    EXPECT_TRUE(calls.unplaced[1].placeInGalley);
    ASSERT_EQ(placer.placed.size(), 1u) << "replace places the object again";
    const dtpPlaceData& again = placer.placed[0];
    EXPECT_EQ(again.getCurrentPlaceItem().objectRef, dtpVORNObjectRef(u"42", u"Product"));
    EXPECT_EQ(again.versionIDs, std::vector<std::u16string>{u"V2"});
    EXPECT_EQ(again.mountSource, u"TPL");
    // The attribute text "3" arrives as a number. Version, source and type must all reach the new
    // placement, since the removed one no longer supplies them.
    EXPECT_EQ(again.mountType, 3);
    calls.unplaceSucceeds = false;
    EXPECT_EQ(perform(u"<changePlacedItem><objectref O=\"42\" OT=\"Product\"/></changePlacedItem>"), u"Error");
}

TEST_F(XMLActionTest, RelinkDocumentReadsItsMapsAndDefaults) {
    // P1 is mapped twice to show which change counts, and the element named Other must end up in
    // neither map.
    const std::u16string request =
        u"<relinkDocument>"
        u"<PlanChange oldID=\"P1\" newID=\"P2\"/><PlanChange oldID=\"P1\" newID=\"P3\"/>"
        u"<SectionChange oldID=\"S1\" newID=\"S2\"/><Other oldID=\"X\" newID=\"Y\"/>"
        u"</relinkDocument>";
    EXPECT_EQ(perform(request), u"OK");
    EXPECT_EQ(calls.planChanges, (dtpDocument::NameMap{{u"P1", u"P3"}})) << "the later change wins";
    EXPECT_EQ(calls.sectionChanges, (dtpDocument::NameMap{{u"S1", u"S2"}}));
    model.add(HostItem{});
    EXPECT_EQ(perform(u"<relinkDocument/>"), u"OK");
    // Two requests without the attribute have run by now and the count is 2. The next one switches
    // the update off with "0" and must leave it there.
    EXPECT_EQ(retrieval.prefetches, 2) << "without updateAllValues every value is updated";
    EXPECT_EQ(perform(u"<relinkDocument updateAllValues=\"0\"/>"), u"OK");
    EXPECT_EQ(retrieval.prefetches, 2);

    // The version change needs the versions fake, which now fails, so the request cannot be
    // answered with "OK".
    versions.failing = true;
    EXPECT_EQ(perform(u"<relinkDocument><VersionChange oldID=\"V1\" newID=\"V2\"/></relinkDocument>"), u"Error")
        << "a relink that could not run is reported";
}

TEST_F(XMLActionTest, SaveDocumentToDBReadsItsSectionAndOptionalAttributes) {
    // Creating the recorder is what makes saveDocumentToDB available; without it the request is
    // answered as not mapped.
    RecordingSave save;
    EXPECT_EQ(perform(u"<saveDocumentToDB sectionID=\"S7\" dataChoice=\"3\" adopt=\"1\" beforePage=\"B\" "
                      u"contextID=\"C1\"/>"),
              u"OK");
    EXPECT_EQ(save.last().document, &document);
    // The section ID alone does not fix the type of the parent. Here S7 becomes a
    // PublicationSection; with templateDocument="1", as in the next request, the same attribute
    // names a PublicationGroup.
    EXPECT_EQ(save.last().request.parent, dtpVORNObjectRef(u"S7", u"PublicationSection"));
    EXPECT_EQ(save.last().request.mode, 3);
    EXPECT_TRUE(save.last().request.adopt);
    EXPECT_EQ(save.last().request.beforePage, u"B");
    EXPECT_EQ(save.last().request.context.id, u"C1");
    // Attributes left out of the request must read as 0 and false. The second request sets both,
    // so a value that is fixed instead of read would be noticed.
    EXPECT_EQ(save.last().request.checkMode, 0);
    EXPECT_FALSE(save.last().request.checkStructurePoints);

    EXPECT_EQ(perform(u"<saveDocumentToDB sectionID=\"G7\" templateDocument=\"1\" checkMode=\"2\" "
                      u"validateStructurePoint=\"1\"/>"),
              u"OK");
    EXPECT_EQ(save.last().request.parent, dtpVORNObjectRef(u"G7", u"PublicationGroup"));
    EXPECT_EQ(save.last().request.checkMode, 2);
    EXPECT_TRUE(save.last().request.checkStructurePoints);
    // Neither request asked for closing, so a successful save leaves the document open.
    EXPECT_TRUE(calls.closed.empty());

    save.replyText = u"Structure point missing";
    EXPECT_EQ(perform(u"<saveDocumentToDB sectionID=\"S7\"/>"), u"Structure point missing")
        << "the save's own reply comes first";

    save.answer = false;
    // The save's own text takes precedence, so the text from the step above has to go before the
    // general message for a failed save can appear.
    save.replyText.clear();
    EXPECT_EQ(perform(u"<saveDocumentToDB sectionID=\"S7\" closeAndDelete=\"1\"/>"), u"Unknown error");
    EXPECT_EQ(calls.closed, std::vector<bool>{true}) << "closed and deleted whatever the outcome";
}

TEST_F(XMLActionTest, CustomEventReachesTheEventsWithItsName) {
    std::vector<std::u16string> names;
    LogicEventObserver observer([&](dtpVORNLogicEvent& events) {
        // Other events may pass the observer as well, so the code is tested first. The name is
        // read while the event is running.
        if (events.getEventCode() == dtpVORNLogicEvent::kCustomEvent)
            names.push_back(events.getEventName(dtpVORNLogicEvent::kCustomEvent));
    });
    EXPECT_EQ(perform(u"<customEvent eventName=\"myEvent\"/>"), u"OK");
    EXPECT_EQ(names, std::vector<std::u16string>{u"myEvent"});
}

// A plan of two cells whose second holds the node N1 twice and the node N2.
dtpObjectDetail planWithNodes() {
    dtpObjectDetail plan;
    plan.objectRef = dtpVORNObjectRef(u"PL1", u"Planned Page");
    dtpPagePlan::Cell first, second;
    first.cellID = u"C1";
    second.cellID = u"C2";
    const dtpVORNObjectRef n1(u"N1", u"Node"), n2(u"N2", u"Node"), old(u"D0", u"DTPDocument");
    // Every entry starts out as picked up from D0 in revision 1. An update to an entry then shows
    // in its document, its revision and its done flag. The two N1 entries are equal, so their
    // position alone tells which of them was changed.
    second.nodes = {{n1, old, u"1", true}, {n1, old, u"1", true}, {n2, old, u"1", true}};
    plan.pagePlan.cells = {first, second};
    return plan;
}

// Sends one plan update with four children and follows each to its effect. The plan is fetched
// once for all of them, and they work on that same copy: the pickup written by the first child
// must be visible in the plan handed over by the later cell change.
TEST_F(XMLActionTest, PlansUpdatePicksUpDeletesAndRemountsCells) {
    RecordingPlans plans;
    retrieval.single = planWithNodes();
    dtpVORNPlaceDataHolder::MountedItemInfo inC1, inC2;
    inC1.cellID = u"C1";
    inC2.cellID = u"C2";
    // Two items sit in C2 and one in C1, so the deletion of C2 must produce two calls and leave
    // the item of C1 alone.
    calls.mounted[u"PL1"] = {inC1, inC2, inC2};
    const std::u16string reply = perform(
        u"<plansUpdate><planUpdate planID=\"PL1\" contextID=\"ctx\">"
        u"<nodePickup nodeID=\"N1\" nodeType=\"Node\" pickupDocumentID=\"D9\" pickupType=\"DTPDocument\" "
        u"pickupRevision=\"7\"/>"
        u"<pageDelete cellID=\"C2\"/><planChangeCell cellID=\"C2\"/><somethingElse cellID=\"C1\"/>"
        u"</planUpdate></plansUpdate>");
    EXPECT_EQ(reply, u"OK");

    ASSERT_EQ(retrieval.singleRequests.size(), 1u);
    // The one context ID of the request is used for both the data and the display context. The
    // request names no workspace, and the main one is used.
    const dtpObjectDetailRequest& request = retrieval.singleRequests[0];
    EXPECT_EQ(request.objectRef, dtpVORNObjectRef(u"PL1", u"Planned Page"));
    EXPECT_EQ(request.contextID.id, u"ctx");
    EXPECT_EQ(request.displayContextID.id, u"ctx");
    EXPECT_EQ(request.workspaceID, dtpDBInterface::getMainWorkspaceID());

    EXPECT_EQ(plans.deleted, (std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>{inC2, inC2}));
    ASSERT_EQ(plans.changed.size(), 1u);
    // Cells are named by ID in the request but passed on by index: C2 is the second cell, hence 1.
    EXPECT_EQ(plans.changed[0].second, 1);
    const std::vector<dtpPagePlan::NodeEntry>& nodes = plans.changed[0].first.cells[1].nodes;
    EXPECT_EQ(nodes[0].pickupDocument, dtpVORNObjectRef(u"D9", u"DTPDocument")) << "the first entry of N1";
    EXPECT_EQ(nodes[0].pickupRevision, u"7");
    // A new pickup document has yet to be fetched, so the done flag must go back to false along
    // with the change of document and revision.
    EXPECT_FALSE(nodes[0].pickupDone);
    EXPECT_EQ(nodes[1].pickupDocument, dtpVORNObjectRef(u"D0", u"DTPDocument")) << "only the first entry changes";
    EXPECT_TRUE(nodes[1].pickupDone);
    EXPECT_EQ(nodes[2].pickupRevision, u"1");
}

TEST_F(XMLActionTest, PlansUpdateSkipsInvalidChildrenAndReportsFailedPlans) {
    // Skipped children leave no trace in the reply, which stays "OK", so the log is the place to
    // see them. It has to be configured before the requests run.
    configureLog();
    RecordingPlans plans;
    // Two kinds of invalid child: the right name without an ID and a wrong name with one. The log
    // lines give name and ID parted by a slash, so the first ends in "planUpdate/".
    EXPECT_EQ(perform(u"<plansUpdate><planUpdate planID=\"\"/><other planID=\"P\"/></plansUpdate>"), u"OK");
    EXPECT_TRUE(retrieval.singleRequests.empty());
    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("Invalid element planUpdate/\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Invalid element other/P\n"), std::string::npos) << log;

    // A status text in the fetched detail marks the plan as not found. Unlike an invalid child,
    // this makes the reply "Error".
    retrieval.single.status = u"Object not found";
    EXPECT_EQ(perform(u"<plansUpdate><planUpdate planID=\"gone\"/></plansUpdate>"), u"Error");
    EXPECT_NE(ReadFile(mainLog()).find("Unable to find plan for ID: gone"), std::string::npos);

    // Replaces the whole detail, and with it the status text set above, so the error that follows
    // can come from the cell change alone.
    retrieval.single = planWithNodes();
    plans.changeSucceeds = false;
    EXPECT_EQ(perform(u"<plansUpdate><planUpdate planID=\"PL1\"><planChangeCell cellID=\"C1\"/></planUpdate>"
                      u"</plansUpdate>"),
              u"Error");
}

TEST_F(XMLActionTest, EveryActionIsTimedUnderItsRootName) {
    // Reads how often a name has been timed so far. Other tests in the process add to the same
    // statistics, so the counts are taken before and after, and just the difference is checked.
    const auto count = [](const std::u16string& name) {
        return dtpPerformance::getStatistics()[dtpPerformance::kScriptAction][name].count;
    };
    const uint32_t global = count(u"log"), local = count(u"closeDocument"), unknown = count(u"timedUnknown");
    dtpXMLActionHandler::perform(u"<log message=\"timed\"/>");
    perform(u"<closeDocument/>");
    // No action has this name and the request is not mapped, yet it is timed too: the timing
    // follows the root name, not the action found.
    perform(u"<timedUnknown/>");
    EXPECT_EQ(count(u"log"), global + 1);
    EXPECT_EQ(count(u"closeDocument"), local + 1);
    EXPECT_EQ(count(u"timedUnknown"), unknown + 1);
}

// Statistics are process-wide: the example uses a category no action times.
TEST_F(XMLActionTest, PerformanceReportsStatisticsInSecondsOrMilliseconds) {
    dtpXMLActionHandler::perform(u"<performance/>");  // an action's timing, also when this test runs alone
    // The durations are milliseconds. Together they give 4001, and the average of 2000.5 is
    // reported as 2000 in milliseconds and as 2 in seconds, while the maximum of 2501 becomes
    // 2.501.
    dtpPerformance::addStatistic(dtpPerformance::kScriptCall, u"example", 1500);
    dtpPerformance::addStatistic(dtpPerformance::kScriptCall, u"example", 2501);
    // A duration of zero makes average, minimum and maximum zero, so the report shows nothing but
    // the count and the name for this entry.
    dtpPerformance::addStatistic(dtpPerformance::kAppserverCall, u"instant", 0);
    dtpPerformance::addStatistic(dtpPerformance::kFunctionState, u"state", 1);
    dtpXMLActionHandler::perform(u"<timedBefore/>");

    dtpXMLElement seconds;
    seconds.fromString(dtpXMLActionHandler::perform(u"<performance timeUnit=\"s\" recordLimit=\"5\"/>"));
    EXPECT_EQ(seconds.name, u"performance");
    ASSERT_EQ(seconds.children.size(), 2u);
    EXPECT_EQ(seconds.children.back().name, u"records");
    const dtpXMLElement& statistics = seconds.children.front();
    EXPECT_EQ(statistics.name, u"statistics");
    std::map<std::u16string, const dtpXMLElement*> subs;
    std::vector<std::u16string> categories;
    for (const dtpXMLElement& category : statistics.children) {
        categories.push_back(category.getAttribute(u"name"));
        // The map points into the parsed tree, so that tree must stay alive and unchanged while
        // the map is used.
        for (const dtpXMLElement& sub : category.children) subs[sub.getAttribute(u"name")] = &sub;
    }
    // The example categories were added with the script call first, yet it is listed last, so the
    // order cannot come from the order of adding.
    EXPECT_EQ(categories,
              (std::vector<std::u16string>{u"script action", u"function state", u"appserver call", u"script call"}))
        << "in category code order";
    // An ASSERT, because looking up a missing name in the map would add a null pointer that the
    // next check follows.
    ASSERT_TRUE(subs.count(u"example"));
    EXPECT_EQ(subs[u"example"]->toString(dtpXMLElement::kSingleTag),
              u"<subCategory avg=\"2\" count=\"2\" max=\"2.501\" min=\"1.5\" name=\"example\" />");

    dtpXMLElement milliseconds;
    milliseconds.fromString(dtpXMLActionHandler::perform(u"<performance timeUnit=\"ms\"/>"));
    const std::u16string text = milliseconds.toString(dtpXMLElement::kTree);
    EXPECT_NE(text.find(u"<subCategory avg=\"2000\" count=\"2\" max=\"2501\" min=\"1500\" name=\"example\" />"),
              std::u16string::npos)
        << dtpVORNStringUtils::toUTF8(text);
    EXPECT_NE(text.find(u"<subCategory count=\"1\" name=\"instant\" />"), std::u16string::npos)
        << "zero values are left out: " << dtpVORNStringUtils::toUTF8(text);
}

TEST_F(XMLActionTest, ThePerformanceReplyHoldsTheRecordOfItsOwnAction) {
    dtpXMLActionHandler::perform(u"<performance/>");  // statistics to report, also when this test runs alone
    const std::u16string reply = dtpXMLActionHandler::perform(u"<performance/>");
    // Alone in its process the action has no closed timing yet: "statistics" is then empty.
    EXPECT_EQ(reply.rfind(u"<performance ><statistics ", 0), 0u) << dtpVORNStringUtils::toUTF8(reply);
    // The statistics cover timings that are closed, but the records must already include the
    // action that is still producing this very reply.
    EXPECT_NE(reply.find(u"Sub-Category=\"performance\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(reply);
}

// Kept outside the test so that the deleter, a lambda without captures, can reach it.
std::vector<std::u16string> deletedFolders;

TEST_F(XMLActionTest, ClearPackageDirectoryEmptiesThePackageFolder) {
    deletedFolders.clear();
    dtpVORNUtils::setFileDeleter([](const std::u16string& folder) { deletedFolders.push_back(folder); });
    EXPECT_EQ(dtpXMLActionHandler::perform(u"<clearPackageDirectory/>"), u"OK");
    // The deleter is shared by the process and is taken back as soon as the request has run. The
    // last check of this test needs it gone as well.
    dtpVORNUtils::setFileDeleter(nullptr);
    EXPECT_EQ(deletedFolders, std::vector<std::u16string>{dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(
                                  dtpVORNAppDataHolder::kPackageFolder)});
    EXPECT_EQ(dtpXMLActionHandler::perform(u"<clearPackageDirectory/>"), u"OK") << "also without a deleter";
}

TEST_F(XMLActionTest, ConnectToDatabaseRepliesEmptyOnFailureAndLogsNoPassword) {
    // The log must be as detailed as possible here: the check that no password shows up says
    // little if the lines that could hold one are not written.
    configureLog();
    // Nothing listens on port 1 of the loopback: the log-in fails at once.
    const std::u16string reply = dtpXMLActionHandler::perform(
        u"<connectToDatabase dbIP=\"http://127.0.0.1:1\" user=\"u\" encPass=\"MARKER-PASS-1\" prIP=\"\" "
        u"prUS=\"p\" encPrPW=\"MARKER-PROXY-2\"/>");
    // A failed log-in answers with empty text, not with "Error", so a caller has to compare with
    // "OK".
    EXPECT_EQ(reply, u"");
    const std::string log = ReadFile(mainLog());
    // Shows that the request was logged at all. Without this the next check would also pass on an
    // empty log.
    EXPECT_NE(log.find("global perform action"), std::string::npos) << log;
    // Both passwords in the request start with the same word, so one search covers the two.
    EXPECT_EQ(log.find("MARKER"), std::string::npos) << log;
}

// Against the test server: the log-in succeeds, a wrong password gives the empty reply, and the
// passwords reach neither a log line nor a reply.
TEST(ConnectToDatabaseAction, LogsInAndKeepsThePasswordsOutOfTheLog) {
    // The server has to run before its address can be asked for, and the log folder must be set up
    // before the first request is sent.
    dbtest::RunningServer server;
    dbtest::DataFolder data(dbtest::Settings{{"dtpXMLActionHandler", "finest"}, {"trace", "finest"}});
    const std::u16string address = server.http();
    const std::u16string login = u"<connectToDatabase dbIP=\"" + address + u"\" user=\"demo\" encPass=\"demo\"/>";
    EXPECT_EQ(dtpXMLActionHandler::perform(login), u"OK");
    EXPECT_TRUE(dtpDBInterface::getInstance().isConnected());

    const std::u16string wrong = u"<connectToDatabase dbIP=\"" + address +
                                 u"\" user=\"demo\" encPass=\"TWFya2VyUGFzcw==\" encPrPW=\"UHJveHlNYXJrZXI=\"/>";
    EXPECT_EQ(dtpXMLActionHandler::perform(wrong), u"");
    // The earlier log-in had succeeded, so a failed attempt must also end the connection that
    // existed before it.
    EXPECT_FALSE(dtpDBInterface::getInstance().isConnected());
    const std::string log = ReadFile(data.logFile());
    EXPECT_NE(log.find("global perform action"), std::string::npos) << log;
    // Looks for the passwords as they were sent, without the equals signs at the end, so a copy
    // that drops those is found too. The two plain words cover a log line written after decoding.
    for (const char* secret : {"TWFya2VyUGFzcw", "UHJveHlNYXJrZXI", "MarkerPass", "ProxyMarker"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << log;
}

}  // namespace
