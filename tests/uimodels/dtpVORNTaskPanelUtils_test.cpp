// The task panel's helpers over one task record: texts, lock state, comment, visible variables,
// the link check, the server path of the object a task points to, and going there.
#include "dtpAttribID.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTaskPanelUtils.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

using Utils = dtpVORNTaskPanelUtils;
using Variable = dtpTaskInfo::Variable;
using Path = std::vector<dtpObjectDetail>;

// Supplies the user name that lock states are compared with. appData() builds its answer anew on
// each call, so a test can change user between two cases without installing the host again.
class TaskUserHost : public dtpUIDBFacade::Host {
public:
    // Returns a reference to the member, so the list is valid only as long as this host.
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override {
        dtpVORNAppDataHolder settings;
        settings.UN = user;
        return settings;
    }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
    std::vector<dtpUIDBFacade::NamedImage> images;
    std::u16string user;
};

// Sets the time zone for its lifetime and restores the one before.
class PinnedTimeZone {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer hold it afterwards. tzset makes the C library's local time functions take up the new
    // zone.
    explicit PinnedTimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) previous = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    // An unset TZ and an empty one are different states, hence the optional: if there was no value
    // before, the variable is removed instead of being set to an empty text.
    ~PinnedTimeZone() {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while another pin is still in
    // force.
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

// The marking is passed as a character literal such as 'O' or 'H' and stored as its number.
Variable variable(const std::u16string& name, const std::u16string& value, const std::u16string& description,
                  int32_t marking) {
    Variable v;
    v.name = name;
    v.value = value;
    v.description = description;
    v.marking = marking;
    return v;
}

// The status stays empty, which stands for a detail that was answered properly. Tests of a refusal
// set a status text on top.
dtpObjectDetail detail(const std::u16string& id, const std::u16string& type) {
    dtpObjectDetail d;
    d.objectRef = {id, type};
    return d;
}

// The facade is given a plain pointer to the host, so TearDown takes it out again while the host
// member still exists. The session is declared before the installation that refers to it.
class TaskPanelUtils : public testing::Test {
protected:
    void SetUp() override { dtpUIDBFacade::installHost(&host); }
    void TearDown() override { dtpUIDBFacade::installHost(nullptr); }

    TaskUserHost host;
    FakeLogicSession logic;
    FakeLogicSession::Installation installed{logic};
};

TEST_F(TaskPanelUtils, Texts) {
    // The date text must not follow the process's zone.
    PinnedTimeZone zone("Pacific/Kiritimati");
    struct Case {
        dtpTaskInfo::DateTime deadline;
        int32_t priority;
        const char16_t* text;
    };
    // Seconds are dropped (08:05:59 reads 08:05) and the year is cut to two digits, so 2099 reads
    // 99. A negative priority keeps its sign after the dash, which gives "- -1". The 31st of
    // February is no date and counts as no deadline, so the brackets go as well.
    const Case cases[] = {
        {dtpTaskInfo::DateTime::fromServer(31, 12, 2020, 17, 0, 0), 2, u"Check prices (31/12/20 17:00) - 2"},
        {dtpTaskInfo::DateTime::fromServer(1, 2, 2099, 8, 5, 59), -1, u"Check prices (01/02/99 08:05) - -1"},
        {dtpTaskInfo::DateTime(), 0, u"Check prices - 0"},                                    // no deadline
        {dtpTaskInfo::DateTime::fromServer(31, 2, 2020, 17, 0, 0), 0, u"Check prices - 0"},  // none such
    };
    for (const Case& c : cases) {
        dtpTaskInfo task;
        task.vornDescription = u"Check prices";
        task.deadline = c.deadline;
        task.priority = c.priority;
        EXPECT_EQ(Utils::getTaskText(task), c.text);
    }

    dtpTaskInfo task;
    task.procDescription = u"Catalogue";
    task.description = u"Spring 2024";
    task.startedBy = u"jsmith";
    task.startDate = dtpTaskInfo::DateTime::fromServer(5, 3, 2024, 9, 30, 0);
    EXPECT_EQ(Utils::getProcessText(task), u"In Catalogue process 'Spring 2024' started by jsmith on 05/03/24 09:30");
    // Without a start date the sentence is not shortened: it ends with "on " and the space behind
    // it.
    task.startDate = {};
    EXPECT_EQ(Utils::getProcessText(task), u"In Catalogue process 'Spring 2024' started by jsmith on ");
}

TEST_F(TaskPanelUtils, LockState) {
    struct Case {
        const char16_t* user;
        const char16_t* lockedBy;
        Utils::LockState state;
    };
    // Names are compared whole and without case: "JSmith2" does not match by its first six
    // letters. An empty lockedBy means not locked even when the user name is empty too, so that
    // check has to come before the names are compared; otherwise two empty names would read as
    // locked by me.
    const Case cases[] = {
        {u"jsmith", u"JSmith", Utils::kLockedByMe},
        {u"jsmith", u"JSmith2", Utils::kLockedByOther},
        {u"jsmith", u"jsmitz", Utils::kLockedByOther},
        {u"jsmith", u"", Utils::kNotLocked},
        {u"", u"", Utils::kNotLocked},
        {u"", u"jsmith", Utils::kLockedByOther},
        {u"\u00c9MILE", u"\u00e9mile", Utils::kLockedByMe},
        {u"JSMITH", u"jsmith", Utils::kLockedByMe},  // 'I' is 'i' whatever the process locale
        {u"\u0130van", u"ivan", Utils::kLockedByMe},
        {u"\u0131van", u"Ivan", Utils::kLockedByOther},  // 'I' lower-cases to 'i', never to the dotless one
        {u"\u0418\u0432\u0430\u043d", u"\u0438\u0432\u0430\u043d", Utils::kLockedByMe},
        {u"stra\u00dfe", u"STRASSE", Utils::kLockedByOther},  // simple mapping: lengths differ
    };
    for (const Case& c : cases) {
        // The user has to be in the host before the call, since getLockState() takes only the task
        // and gets the current user from the application data.
        host.user = c.user;
        dtpTaskInfo task;
        task.lockedBy = c.lockedBy;
        EXPECT_EQ(Utils::getLockState(task), c.state) << testing::PrintToString(std::u16string(c.lockedBy));
    }
}

TEST_F(TaskPanelUtils, CommentAndVariables) {
    dtpTaskInfo task;
    // The order matters, as the checks below use two ways of counting. By position in the record
    // these are 0 to 6; the visible ones are 0, 1, 5 and 6, which are numbered 0 to 3.
    task.variables = {
        variable(u"comment", u"lower case", u"Comment", 'O'),
        variable(u"COMMENT", u"Please check", u"Comment", 'O'),
        variable(u"Hidden", u"h", u"Hidden one", 'H'),
        variable(u"Blank", u"b", u"", 'O'),
        variable(u"GOTOURL", u"vorn://PlannedPage?id=PP-1", u"Go to", 'D'),
        variable(u"PAGEURL", u"vorn://version?page=D-1", u"Page", 'D'),
        variable(u"COMMENT", u"second", u"Comment", 'R'),
    };
    // The name must match in case, which skips the "comment" at the front, and the first of the
    // two "COMMENT" entries wins over the later "second".
    EXPECT_EQ(Utils::getComment(task.variables), u"Please check");
    EXPECT_EQ(Utils::getComment({}), u"");

    // Seven less three: "Hidden" goes by its marking 'H', "Blank" by its empty description and
    // "GOTOURL" by its name, since "PAGEURL" with the same marking and a description of its own
    // stays visible.
    EXPECT_EQ(Utils::countVisibleVariables(task), 4u);
    const char16_t* visible[] = {u"comment", u"COMMENT", u"PAGEURL", u"COMMENT"};
    for (size_t n = 0; n < 4; ++n) {
        ASSERT_TRUE(Utils::getVisibleVariable(task, n).has_value());
        EXPECT_EQ(Utils::getVisibleVariable(task, n)->name, visible[n]);
    }
    EXPECT_FALSE(Utils::getVisibleVariable(task, 4).has_value());

    // Visible number 3 is position 6 in the record, the second "COMMENT". Used as a position, 3
    // would have changed "Blank".
    Utils::setVisibleVariableValue(task, 3, u"changed");
    EXPECT_EQ(task.variables[6].value, u"changed");
    const dtpTaskInfo before = task;
    // 4 is one past the last visible variable, and 7 in the next call is one past the last
    // position. Both calls are ignored: they neither add a variable nor change a value.
    Utils::setVisibleVariableValue(task, 4, u"lost");
    Utils::setVariableValue(task, 7, u"lost");
    EXPECT_EQ(task.variables.size(), before.variables.size());
    for (size_t i = 0; i < task.variables.size(); ++i) EXPECT_EQ(task.variables[i].value, before.variables[i].value);
    // This setter goes by position in the record and does not look at visibility, so it reaches
    // "Hidden" at position 2.
    Utils::setVariableValue(task, 2, u"hidden value");
    EXPECT_EQ(task.variables[2].value, u"hidden value");

    EXPECT_TRUE(Utils::hasVariables(task));
    // The record still holds its variables; without a connection they are reported as absent all
    // the same.
    logic.connected = false;
    EXPECT_EQ(Utils::getComment(task.variables), u"");
    EXPECT_FALSE(Utils::hasVariables(task));
}

TEST_F(TaskPanelUtils, HasLink) {
    struct Case {
        bool flowSpecifics;
        const char16_t* nodeURL;
        std::vector<Variable> variables;
        bool hasLink;
    };
    // A node link needs both the flow flag and a text. For a variable the exact name alone
    // decides: "GOTOURL" counts with an empty value and the marking 'H', while "pageurl" does not
    // count even with a proper link. A true answer therefore does not promise that a path will be
    // found.
    const Case cases[] = {
        {true, u"vorn://PlannedPage?id=PP-1", {}, true},
        {false, u"vorn://PlannedPage?id=PP-1", {}, false},
        {true, u"", {}, false},
        {false, u"", {variable(u"PAGEURL", u"not a link", u"", 'D')}, true},  // even when it leads nowhere
        {false, u"", {variable(u"GOTOURL", u"", u"", 'H')}, true},
        {false, u"", {variable(u"pageurl", u"vorn://version?page=D-1", u"", 'D')}, false},
    };
    for (const Case& c : cases) {
        dtpTaskInfo task;
        task.vornFlowSpecifics = c.flowSpecifics;
        task.nodeURL = c.nodeURL;
        task.variables = c.variables;
        // Set again for each case, because the case before ended with the connection off.
        logic.connected = true;
        EXPECT_EQ(Utils::hasLink(task), c.hasLink) << testing::PrintToString(std::u16string(c.nodeURL));
        logic.connected = false;
        EXPECT_FALSE(Utils::hasLink(task));
    }
}

TEST_F(TaskPanelUtils, PathForTask) {
    // Paths run from the root down to the object itself, so the last element is the one a request
    // is matched against below.
    const Path plannedPage = {detail(u"PUB-1", u"Publication"), detail(u"PP-1", u"Planned Page")};
    const Path version = {detail(u"V-1", u"Version"), detail(u"D-1", u"DTPDocument")};
    const Path classification = {detail(u"ROOT", u"Classification"), detail(u"C-1", u"Classification")};
    // The server knows the three objects; every other request finds nothing.
    std::vector<dtpObjectDetailRequest> asked;
    // Records each request before answering it. An object the server does not know gets an answer
    // without paths, which is what sends the search on to the next link.
    logic.pathsFor = [&](const dtpObjectDetailRequest& request) {
        asked.push_back(request);
        dtpFetchResult<std::vector<Path>> answer;
        // Two paths come back for the planned page, and the cases expect plannedPage alone: the
        // first path is the one taken.
        if (request.objectRef == plannedPage.back().objectRef) answer.value = {plannedPage, version};
        if (request.objectRef == version.back().objectRef) answer.value = {version};
        if (request.objectRef == classification.back().objectRef) answer.value = {classification};
        return answer;
    };
    // The classification's children: one page document.
    dtpObjectDetail withChildren = classification.back();
    // The children are filed under the source reference of the pseudo children attribute. An asset
    // with the same ID "D-7" stands before the document, so the page is found only if the type is
    // compared along with the ID.
    withChildren.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef] = {detail(u"D-7", u"Asset"),
                                                                                    detail(u"D-7", u"DTPDocument")};
    logic.objects = {withChildren};

    const Path classificationWithPage = {classification[0], classification[1], detail(u"D-7", u"DTPDocument")};
    struct Case {
        const char* name;
        bool flowSpecifics;
        const char16_t* nodeURL;
        std::vector<Variable> variables;
        Path path;
    };
    // In "first resolvable variable" the product link has no path, "nothing" is no link, and
    // "COMMENT" holds a good link under a name that is not followed, so the fourth variable
    // supplies PP-1. A classification link with a page adds the document found among the children
    // to the end of the path; if D-8 is not among them, the classification's own path is returned
    // unchanged.
    const Case cases[] = {
        {"node link", true, u"vorn://PlannedPage?id=PP-1&workspaceid=W&contextid=ctx", {}, plannedPage},
        {"node link ignored without flow data", false, u"vorn://PlannedPage?id=PP-1", {}, {}},
        {"actual page node tries the variables", true, u"vorn://ActualPage?id=AP-1",
         {variable(u"GOTOURL", u"vorn://version?page=D-1", u"", 'D')}, version},
        {"first resolvable variable", false, u"",
         {variable(u"PAGEURL", u"vorn://product?id=P-1", u"", 'D'), variable(u"PAGEURL", u"nothing", u"", 'D'),
          variable(u"COMMENT", u"vorn://PlannedPage?id=PP-1", u"", 'D'),
          variable(u"PAGEURL", u"vorn://PlannedPage?id=PP-1", u"", 'D')},
         plannedPage},
        {"classification with its page", false, u"",
         {variable(u"GOTOURL", u"vorn://classification?id=C-1&page=D-7", u"", 'D')}, classificationWithPage},
        {"classification without the page among its children", false, u"",
         {variable(u"GOTOURL", u"vorn://classification?id=C-1&page=D-8", u"", 'D')}, classification},
        {"classification without a page", false, u"",
         {variable(u"GOTOURL", u"vorn://classification?id=C-1", u"", 'D')}, classification},
        {"nothing found", true, u"vorn://object/PP-1", {variable(u"PAGEURL", u"vorn://version?page=D-9", u"", 'D')},
         {}},
    };
    for (const Case& c : cases) {
        dtpTaskInfo task;
        task.vornFlowSpecifics = c.flowSpecifics;
        task.nodeURL = c.nodeURL;
        task.variables = c.variables;
        const Path path = Utils::getPathForTask(task);
        // The sizes must agree before the loop runs, since it indexes the expected path by the
        // position in the returned one.
        ASSERT_EQ(path.size(), c.path.size()) << c.name;
        for (size_t i = 0; i < path.size(); ++i) EXPECT_EQ(path[i].objectRef, c.path[i].objectRef) << c.name;
    }

    // The request carries the link's workspace and context, and the session's context to display in.
    asked.clear();
    dtpTaskInfo task;
    task.vornFlowSpecifics = true;
    // The plus sign in the workspace stands for a space, as in a URL query, so "W+2" has to arrive
    // in the request as "W 2".
    task.nodeURL = u"vorn://PlannedPage?id=PP-1&workspaceid=W+2&contextid=ctx-en";
    ASSERT_EQ(Utils::getPathForTask(task).size(), 2u);
    // The node link led to a path at once, so a single request is enough.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].workspaceID, dtpWorkspaceID(u"W 2"));
    EXPECT_EQ(asked[0].contextID, dtpContextID(u"ctx-en"));
    EXPECT_EQ(asked[0].displayContextID, getUIDBFacade().getContextID());
    EXPECT_TRUE(asked[0].versionObjectID.empty());
}

TEST_F(TaskPanelUtils, PageDocumentNeedsAnAnswer) {
    const dtpObjectDetail element = detail(u"C-1", u"Classification");
    dtpObjectDetail failed(element);
    // A status marks the answer as failed although a detail for the right object came back. The
    // result is then an empty detail, not an error.
    failed.status = u"Server fault";
    logic.objects = {failed};
    EXPECT_TRUE(Utils::findPageDocument(element, u"D-7").objectRef.isEmpty());
    ASSERT_EQ(logic.lastRequests.size(), 1u);
    EXPECT_EQ(logic.lastRequests[0].objectRef, element.objectRef);
    EXPECT_NE(logic.lastRequests[0].getSelector(), nullptr);  // asks for the children
}

// A task whose "GOTOURL" leads to the planned page "PP-1" below a section and the catalogue's root.
class TaskNavigation : public TaskPanelUtils {
protected:
    // The base part runs first and installs the host. The message recorder is shared by the whole
    // process and would otherwise still hold alerts from earlier tests.
    void SetUp() override {
        TaskPanelUtils::SetUp();
        dtpUserMessageRecorder::getInstance().clear();
        dtpObjectDetail plannedPage = detail(u"PP-1", u"Planned Page");
        // The actual page hangs on the last element of the path. Opening the document goes from
        // there to AP-1, not to the planned page itself.
        plannedPage.pagePlan.actualPage = {u"AP-1", u"Actual Page"};
        path = {detail(u"F-root", u"folder"), detail(u"S-1", u"PublicationSection"), plannedPage};
        // Reads the path member when the request comes in, so a test changes the server's answer
        // simply by changing path, without setting this function again.
        logic.pathsFor = [this](const dtpObjectDetailRequest& request) {
            dtpFetchResult<std::vector<Path>> answer;
            if (request.objectRef.objectID == u"PP-1") answer.value = {path};
            return answer;
        };
        task.id = dtpTaskInfo::ID(u"T-9");
        task.variables = {variable(u"GOTOURL", u"vorn://PlannedPage?id=PP-1", u"", 'D')};
    }
    // Collects the texts since SetUp in the order they were recorded. Nothing empties them during
    // a test, so the counts expected further down are running totals.
    std::vector<std::u16string> alerts() {
        std::vector<std::u16string> texts;
        for (const auto& message : dtpUserMessageRecorder::getInstance().messages()) texts.push_back(message.text);
        return texts;
    }
    using Shown = RecordingTaskViews::Shown;

    RecordingTaskViews views;
    RecordingTaskViews::Installation viewsInstalled{views};
    Path path;
    dtpTaskInfo task;
};

TEST_F(TaskNavigation, TheActualPageOfTheTasksPathOpensItsDocument) {
    dtpObjectDetail actualPage = detail(u"AP-1", u"Actual Page");
    logic.objects = {actualPage};
    EXPECT_TRUE(Utils::canOpenDocument(task));
    Utils::openDocument(task);
    // Opening asks the server for the actual page once more and opens only what that answer
    // confirms, which is why the refused answer below opens nothing.
    ASSERT_EQ(logic.lastRequests.size(), 1u);
    EXPECT_EQ(logic.lastRequests[0].objectRef, actualPage.objectRef);
    EXPECT_EQ(views.opened, std::vector<dtpVORNObjectRef>{actualPage.objectRef});

    // Refused by the server: nothing opens.
    actualPage.status = u"Server fault";
    // The list holds copies, so the changed status takes effect only once the detail is assigned
    // again.
    logic.objects = {actualPage};
    Utils::openDocument(task);
    EXPECT_EQ(views.opened.size(), 1u);
    // A task without an identifier opens nothing.
    logic.objects = {detail(u"AP-1", u"Actual Page")};
    dtpTaskInfo unnamed = task;
    unnamed.id = dtpTaskInfo::ID();
    Utils::openDocument(unnamed);
    EXPECT_EQ(views.opened.size(), 1u);

    // Nothing to open: no actual page, a path of one element, no connection.
    path.back().pagePlan.actualPage = {};
    EXPECT_FALSE(Utils::canOpenDocument(task));
    Utils::openDocument(task);
    // The single element does have an actual page, so the refusal can only come from the length of
    // the path.
    path = {detail(u"PP-1", u"Planned Page")};
    path.back().pagePlan.actualPage = {u"AP-1", u"Actual Page"};
    EXPECT_FALSE(Utils::canOpenDocument(task));
    Utils::openDocument(task);
    EXPECT_EQ(views.opened.size(), 1u);
    // With a second element the path is long enough again, which leaves the missing connection as
    // the sole reason for the last refusal.
    path.insert(path.begin(), detail(u"F-root", u"folder"));
    logic.connected = false;
    EXPECT_FALSE(Utils::canOpenDocument(task));
}

TEST_F(TaskNavigation, ThePathIsShownInTheViewsOrAnAlertSaysItCannotBe) {
    // The publication view's tree starts below the path's root; the object tree takes it whole.
    Utils::gotoInPublicationView(task);
    Utils::gotoInStructureView(task);
    EXPECT_EQ(views.shown, (std::vector<Shown>{{dtpVORNTaskURL::kPublicationView, {u"S-1", u"PP-1"}},
                                               {dtpVORNTaskURL::kStructureView, {u"F-root", u"S-1", u"PP-1"}}}));
    EXPECT_TRUE(alerts().empty());

    // One element is too short for the publication view, not for the object tree.
    views.shown.clear();
    path = {detail(u"PP-1", u"Planned Page")};
    Utils::gotoInPublicationView(task);
    Utils::gotoInStructureView(task);
    EXPECT_EQ(views.shown, (std::vector<Shown>{{dtpVORNTaskURL::kStructureView, {u"PP-1"}}}));
    // The alert's text is the message key itself, and the one alert comes from the publication
    // view: without its root a path of one element has nothing left to show.
    EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7b00kUnableToShowObjectKey"});

    // No path: both alert.
    views.shown.clear();
    path.clear();
    Utils::gotoInPublicationView(task);
    Utils::gotoInStructureView(task);
    EXPECT_TRUE(views.shown.empty());
    // One alert from the short path before plus one from each of the two calls here.
    EXPECT_EQ(alerts().size(), 3u);

    // No identifier and no node link: nothing at all.
    dtpTaskInfo unnamed = task;
    // The variable would still lead to the planned page. The missing identifier ends the call
    // before any of that, and without an alert, so the total stays at 3.
    unnamed.id = dtpTaskInfo::ID();
    Utils::gotoInPublicationView(unnamed);
    Utils::gotoInStructureView(unnamed);
    EXPECT_TRUE(views.shown.empty());
    EXPECT_EQ(alerts().size(), 3u);
}

// A flow-specific task's node link is followed from what the view selects now: the object shown
// already stays as it is, another one is shown, also for a task without an identifier.
TEST_F(TaskNavigation, ANodeLinkIsFollowedFromTheViewsSelection) {
    // Has no identifier, so it is the node link alone that keeps these calls from ending early.
    dtpTaskInfo flow;
    flow.vornFlowSpecifics = true;
    flow.nodeURL = u"vorn://PlannedPage?id=PP-1";
    views.selected = dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-1");
    Utils::gotoInPublicationView(flow);
    EXPECT_TRUE(views.shown.empty());
    views.selected = dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-7");
    Utils::gotoInPublicationView(flow);
    Utils::gotoInStructureView(flow);
    // The publication view gets the whole path here, "F-root" included, whereas a path found
    // through a variable reaches it without the root.
    EXPECT_EQ(views.shown, (std::vector<Shown>{{dtpVORNTaskURL::kPublicationView, {u"F-root", u"S-1", u"PP-1"}},
                                               {dtpVORNTaskURL::kStructureView, {u"F-root", u"S-1", u"PP-1"}}}));
    EXPECT_TRUE(alerts().empty());
}

// The panel's texts: the publication keys translated, the count key left without a translation.
class PanelTexts : public dtpUserMessageRecorder {
public:
    // The first text is a prefix with its own colon and space, put before a group's label; the
    // second stands alone for a group without one. Other keys fall through to the recorder.
    std::u16string translate(const std::string& key) override {
        if (key == "0xa7b00kinVORNUITaskPanelPublicationKey") return u"Publication: ";
        if (key == "0xa7b00kinVORNUITaskPanelNonPublicationKey") return u"Without publication";
        return dtpUserMessageRecorder::translate(key);
    }
};

class TaskPanelRows : public TaskPanelUtils {
protected:
    void SetUp() override {
        TaskPanelUtils::SetUp();
        dtpUserMessageHandler::install(&texts);
    }
    // The handler is a pointer to the texts member, so it is taken out while that member still
    // exists, and before the base fixture undoes its own part.
    void TearDown() override {
        dtpUserMessageHandler::install(nullptr);
        TaskPanelUtils::TearDown();
    }
    static dtpTaskTreeNode taskNode(const std::u16string& stage, const std::u16string& shortDescription) {
        dtpTaskTreeNode node;
        node.kind = dtpTaskTreeNode::kTask;
        node.stageText = stage;
        node.shortDescription = shortDescription;
        return node;
    }
    static dtpTaskTreeNode flowNode(int32_t page, const std::u16string& name, const std::u16string& nodeURL = u"") {
        // The short description is filled on purpose: if "ignored" turned up in a row, the text
        // would have been built from the wrong fields for a flow-specific task.
        dtpTaskTreeNode node = taskNode(u"Check", u"ignored");
        node.task.vornFlowSpecifics = true;
        node.task.plannedPageNumber = page;
        node.task.nodeName = name;
        node.task.nodeURL = nodeURL;
        return node;
    }
    PanelTexts texts;
};

TEST_F(TaskPanelRows, RowTexts) {
    dtpTaskTreeNode group;
    group.kind = dtpTaskTreeNode::kGroup;
    group.label = u"Spring";
    dtpTaskTreeNode unnamed;
    unnamed.kind = dtpTaskTreeNode::kGroup;
    // The identifier stands between two other parameters, so 815 must be found by its name and not
    // by its place in the link.
    const std::u16string link = u"vorn://PlannedPage?contextid=ctx-en&id=815&workspaceid=ws-main";
    struct Case {
        dtpTaskTreeNode node;
        const char16_t* countText;
        bool showIDs;
        const char16_t* text;
    };
    // A page number shows only above zero: 0 and -3 both vanish. Behind a number the name is put
    // in brackets unless it has them on both sides; without a number it stands as it is, so
    // "Cover" stays bare. A task without a short description loses the colon too. The root has no
    // text even when a count is passed.
    const Case cases[] = {
        {flowNode(12, u"(left)"), u"", false, u"12 (left) - Check"},
        {flowNode(12, u"Left"), u"", false, u"12 (Left) - Check"},
        {flowNode(12, u""), u"", false, u"12 - Check"},
        {flowNode(0, u"Cover"), u"", false, u"Cover - Check"},
        {flowNode(-3, u"(Cover)"), u"", false, u"(Cover) - Check"},
        // A name bracketed on one side only is bracketed again.
        {flowNode(3, u"(left"), u"", false, u"3 ((left) - Check"},
        {flowNode(12, u"(left)", link), u"", true, u"12 (left) [815] - Check"},
        // No identifiers asked for, or a link that does not parse: nothing between the brackets.
        {flowNode(12, u"(left)", link), u"", false, u"12 (left) - Check"},
        {flowNode(12, u"(left)", u"not a link"), u"", true, u"12 (left) [] - Check"},
        {taskNode(u"Review", u"Spring"), u"", true, u"Review: Spring"},
        {taskNode(u"Review", u""), u"", false, u"Review"},
        {group, u"2/3", false, u"Publication: Spring (2/3)"},
        {group, u"", false, u"Publication: Spring"},
        {unnamed, u"0/1", false, u"Without publication (0/1)"},
        {dtpTaskTreeNode(), u"1/1", true, u""},  // the root
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::getRowText(c.node, c.countText, c.showIDs), c.text) << dtpVORNStringUtils::toUTF8(c.text);
}

TEST_F(TaskPanelRows, TheTipAddsTheCommentOnALineOfItsOwn) {
    dtpTaskInfo task;
    EXPECT_EQ(Utils::getTipText(u"Review", task), u"Review");
    // The comment exists but is empty, so no line break is added either; the tip must not end in a
    // blank line.
    task.variables = {variable(u"COMMENT", u"", u"Comment", 'D')};
    EXPECT_EQ(Utils::getTipText(u"Review", task), u"Review");
    task.variables = {variable(u"note", u"x", u"Note", 'O'), variable(u"COMMENT", u"Keep it", u"Comment", 'D')};
    EXPECT_EQ(Utils::getTipText(u"Review", task), u"Review\nKeep it");
    // Without a connection no comment is read.
    logic.connected = false;
    EXPECT_EQ(Utils::getTipText(u"Review", task), u"Review");
}

TEST_F(TaskPanelRows, ATaskIsOverdueOnlyWithAValidDeadlineBeforeTheMoment) {
    // The deadline is read in the zone: 2024-12-31 23:59 in Kiritimati (UTC+14) is 09:59 UTC.
    PinnedTimeZone zone("Pacific/Kiritimati");
    constexpr int64_t kDue = 1735639140;  // 2024-12-31 09:59:00 UTC
    struct Case {
        dtpTaskInfo::DateTime deadline;
        int64_t now;
        bool overdue;
    };
    const dtpTaskInfo::DateTime due = dtpTaskInfo::DateTime::fromServer(31, 12, 2024, 23, 59, 0);
    const dtpTaskInfo::DateTime far = dtpTaskInfo::DateTime::fromServer(31, 12, 2099, 17, 0, 0);
    // The comparison is strict: at kDue the task is on time, one second later it is overdue. Read
    // as UTC, the first deadline would fall 50400 seconds later and the first row would fail.
    // 4102444800 is the start of 2100 in UTC, 21 hours after the 2099 deadline, which is 03:00
    // UTC. Invalid or absent deadlines are not overdue at any moment.
    const Case cases[] = {
        {due, kDue + 1, true},
        {due, kDue, false},  // due now is not yet overdue
        {due, kDue - 36000, false},
        {far, kDue, false},
        {far, 4102444800, true},  // a clock past 2099
        {dtpTaskInfo::DateTime(), 4102444800, false},                                  // no deadline
        {dtpTaskInfo::DateTime::fromServer(31, 2, 2020, 17, 0, 0), 4102444800, false},  // none such
    };
    for (const Case& c : cases) {
        dtpTaskInfo task;
        task.deadline = c.deadline;
        EXPECT_EQ(Utils::isOverdue(task, c.now), c.overdue) << c.deadline.dayOfMonth << " at " << c.now;
    }
}

TEST_F(TaskPanelRows, TheActionsFollowTheSelectedTasksLockAndKind) {
    host.user = u"demo";
    using S = Utils::ActionStates;
    struct Case {
        const char* what;
        bool flow;
        const char16_t* lockedBy;
        bool canRelease;
        bool withVariables;
        S expected;
    };
    // A free task can be accepted, and completing needs the lock to be the user's own. Giving back
    // depends on the kind: an ordinary task needs the own lock and ignores canRelease, as "anna"
    // shows, while a flow-specific one follows canRelease even when another holds it. Details
    // appear in the rows that have variables. States not named in a row stay off.
    const Case cases[] = {
        {"free", false, u"", false, true, {.accept = true, .details = true}},
        {"held by me (names without case)", false, u"DEMO", false, false, {.giveBack = true, .complete = true}},
        {"held by another", false, u"anna", true, true, {.details = true}},
        {"flow-specific, free", true, u"", false, false, {.accept = true}},
        {"flow-specific, held by another, returnable", true, u"anna", true, false, {.giveBack = true}},
        {"flow-specific, held by me, not returnable", true, u"demo", false, false, {.complete = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dtpTaskInfo task;
        task.id = dtpTaskInfo::ID(u"T-1");
        task.vornFlowSpecifics = c.flow;
        task.lockedBy = c.lockedBy;
        task.canRelease = c.canRelease;
        if (c.withVariables) task.variables = {variable(u"note", u"", u"Note", 'O')};
        EXPECT_EQ(Utils::getActionStates(task), c.expected);
    }
    // No selection (or a group): nothing, whatever the record holds.
    dtpTaskInfo none;
    // The link alone would enable showing the object; the missing identifier is what turns
    // everything off.
    none.variables = {variable(u"GOTOURL", u"vorn://PlannedPage?id=PP-1", u"", 'H')};
    EXPECT_EQ(Utils::getActionStates(none), S());
    // A linked task shows its object; without a connection nothing is enabled but accept and return.
    dtpTaskInfo linked;
    linked.id = dtpTaskInfo::ID(u"T-2");
    // The marking 'H' hides the variable from the panel but does not stop its link from being
    // followed.
    linked.variables = none.variables;
    EXPECT_TRUE(Utils::getActionStates(linked).showObject);
    logic.connected = false;
    EXPECT_EQ(Utils::getActionStates(linked), (S{.accept = true}));
}

TEST_F(TaskPanelRows, TheDialogModeReadsOtherValuesAsDetailsAndTheResultIsClearedWhenItOpens) {
    struct Case {
        int32_t mode;
        Utils::DetailMode read;
    };
    // 0 to 3 are the four modes; 4 and -1 lie just outside on either side and both read as
    // details.
    const Case cases[] = {{0, Utils::kDetailsMode}, {1, Utils::kAcceptMode}, {2, Utils::kReturnMode},
                          {3, Utils::kCompleteMode}, {4, Utils::kDetailsMode}, {-1, Utils::kDetailsMode}};
    dtpTaskInfo task;
    task.id = dtpTaskInfo::ID(u"T-9");
    for (const Case& c : cases) {
        // Set to true beforehand so that the false read below proves the call cleared it, and is
        // not just a value left from the start.
        Utils::setDialogResult(true);
        // Without a dialog to open the answer is no.
        EXPECT_FALSE(Utils::showDetailsDialog(Utils::DetailMode(c.mode), task));
        // Mode, result and current task are stored even though no dialog opened, so they can be
        // read after a refused call. The false returned above says only that nothing was shown.
        EXPECT_EQ(Utils::getDialogMode(), c.read) << c.mode;
        EXPECT_FALSE(Utils::getDialogResult());
        EXPECT_EQ(Utils::getCurrentTask().id.id, u"T-9");
    }
}

}  // namespace
