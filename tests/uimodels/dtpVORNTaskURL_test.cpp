// The object link record: read from its text and written back, its values coded and decoded,
// the objects its kinds name, the link built from a view's selection, and going to its object.
#include "Observer.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNTaskPanelUtils.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

TEST(VORNTaskURL, ParsedAndWrittenBack) {
    using Parameters = std::map<std::u16string, std::u16string>;
    // The written text has its own column because it may differ from the text read. Parameters sit
    // in a std::map, so they come out in key order with one entry per name: "b=2&a=1" is written
    // "a=1&b=2", and "a=1&a=2" keeps the last value, "a=2".
    struct Case {
        const char16_t* text;
        const char16_t* kind;
        Parameters parameters;
        const char16_t* written;
    };
    // Reading turns "+" into a space but leaves percent escapes alone: "%41" is still "%41" in the
    // parameters and in the written text, since decoding belongs to getParameter. Only the first
    // "=" splits name from value, so "q=a=b" gives "a=b". A parameter with an empty value is
    // written without "=", which is how "flag" and the empty name after a bare "?" come back
    // unchanged.
    const Case cases[] = {
        {u"vorn://", u"", {}, u"vorn://"},
        {u"vorn://PlannedPage", u"", {}, u"vorn://"},              // no "?"
        {u"VORN://PlannedPage?id=1", u"", {}, u"vorn://"},         // the prefix is compared by case
        {u"vorn:/PlannedPage?id=1", u"", {}, u"vorn://"},
        {u"vorn://?id=1", u"", {}, u"vorn://"},                    // no kind: names nothing
        // Outside input is read strictly: control characters and kinds that would not read back.
        {u"vorn://X?id=1\nrm -rf", u"", {}, u"vorn://"},
        {u"vorn://X?id=\u001b[2J", u"", {}, u"vorn://"},
        {u"vorn://object/PP-1?id=1", u"", {}, u"vorn://"},
        {u"vorn://a=b?id=1", u"", {}, u"vorn://"},
        {u"vorn://a%3F?id=1", u"", {}, u"vorn://"},
        {u"vorn://object/PP-1", u"", {}, u"vorn://"},
        {u"vorn://some Type?id=1", u"some Type", {{u"id", u"1"}}, u"vorn://some Type?id=1"},
        {u"vorn://PlannedPage?", u"PlannedPage", {{u"", u""}}, u"vorn://PlannedPage?"},
        {u"vorn://X?a=1&a=2", u"X", {{u"a", u"2"}}, u"vorn://X?a=2"},
        {u"vorn://X?b=2&a=1", u"X", {{u"a", u"1"}, {u"b", u"2"}}, u"vorn://X?a=1&b=2"},
        {u"vorn://X?name=two+words", u"X", {{u"name", u"two words"}}, u"vorn://X?name=two words"},
        {u"vorn://X?flag", u"X", {{u"flag", u""}}, u"vorn://X?flag"},
        {u"vorn://X?q=a=b&id=%41", u"X", {{u"id", u"%41"}, {u"q", u"a=b"}}, u"vorn://X?id=%41&q=a=b"},
        {u"vorn://product?contextid=ctx-de&id=P-100&editor=DTPStructureView", u"product",
         {{u"contextid", u"ctx-de"}, {u"editor", u"DTPStructureView"}, {u"id", u"P-100"}},
         u"vorn://product?contextid=ctx-de&editor=DTPStructureView&id=P-100"},
    };
    for (const Case& c : cases) {
        const dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(c.text);
        // The text is wrapped in a std::u16string and printed through gtest because an ostream
        // does not print a const char16_t* as text. Without it a failure would not tell which row
        // it came from.
        EXPECT_EQ(link.kind, c.kind) << testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(link.parameters, c.parameters);
        EXPECT_EQ(link.toString(), c.written);
        // Confirmed unchanged, the link is read from its own text: the same record.
        EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(link.toString()), link);
    }
}

TEST(VORNTaskURL, ATooLongTextOrOneWithANullIsNoLink) {
    EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(std::u16string(u"vorn://X?id=1\0", 14)), dtpVORNTaskURL());
    const std::u16string head = u"vorn://X?id=";
    // The head is 12 units long and the id is filled up with "1" until the whole text has exactly
    // kMaxLinkLength units. That is the longest text still read as a link; one more unit below
    // makes it none. The limit counts the whole text, prefix included.
    std::u16string text = head + std::u16string(dtpVORNTaskPanelUtils::kMaxLinkLength - head.size(), u'1');
    EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(text).kind, u"X");
    text += u'1';
    EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(text), dtpVORNTaskURL());
}

TEST(VORNTaskURL, ValuesAreCodedAndDecoded) {
    // Set values: stored form, and what reading the stored value gives.
    struct Case {
        const char16_t* value;
        const char16_t* stored;
        const char16_t* read;
    };
    // A space goes through two steps that undo each other only together: setParameter stores it as
    // "+", and parseURL turns "+" back into a space. Reading the stored value directly therefore
    // still shows "two+words". A real "+" has to be stored as "%2B", or parseURL would turn it
    // into a space as well. The accented letter is stored as it is.
    const Case cases[] = {
        {u"two words", u"two+words", u"two+words"},  // reading does not turn '+' back
        {u"a&b=c", u"a%26b%3Dc", u"a&b=c"},
        {u"100%", u"100%25", u"100%"},
        {u"x+y#z", u"x%2By%23z", u"x+y#z"},
        {u"P-100", u"P-100", u"P-100"},
        {u"\u00e9", u"\u00e9", u"\u00e9"},
    };
    for (const Case& c : cases) {
        dtpVORNTaskURL link;
        link.kind = u"X";
        link.setParameter(u"id", c.value);
        EXPECT_EQ(link.parameters[u"id"], c.stored) << testing::PrintToString(std::u16string(c.value));
        EXPECT_EQ(link.getParameter(u"id"), c.read);
        // Through the text form a set value comes back whole.
        EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(link.toString()).getParameter(u"id"), c.value);
    }

    // Stored values as a link text brings them: decoded once, left to right.
    const std::pair<const char16_t*, const char16_t*> stored[] = {
        {u"%41", u"A"},
        {u"%25", u"%"},
        {u"%2541", u"%41"},                  // a decoded "%" is not decoded again
        {u"%C3%A9", u"\u00c3\u00a9"},        // one unit per escape, not UTF-8
        {u"%", u"%"},
        {u"%4", u"%4"},                      // ends without reading past the value
        {u"a%zz", u"a%zz"},
        {u"%0A%00%7F", u"%0A%00%7F"},        // control characters stay escaped
        {u"%4a%4A", u"JJ"},
    };
    // For "%2541" the escape "%25" gives "%", and decoding goes on behind it with the plain "41",
    // so the result is "%41" and not "A". Hex digits count in either case: "%4a" and "%4A" are
    // both "J".
    for (const auto& [value, read] : stored) {
        dtpVORNTaskURL link;
        // The value goes straight into the map, past setParameter, which would escape the "%"
        // itself and leave nothing to decode.
        link.parameters[u"id"] = value;
        EXPECT_EQ(link.getParameter(u"id"), read) << testing::PrintToString(std::u16string(value));
    }

    dtpVORNTaskURL link;
    link.setParameter(u"id", u"P-1");
    link.setParameter(u"id", u"");  // an empty value leaves the earlier one
    link.setParameter(u"editor", u"");
    // Comparing the whole map also shows that setting "editor" to an empty value made no entry. An
    // empty entry would be written into the link's text as a bare "editor".
    EXPECT_EQ(link.parameters, (std::map<std::u16string, std::u16string>{{u"id", u"P-1"}}));
    // An absent parameter reads as an empty string, the same answer as for one present with an
    // empty value, so getParameter alone cannot tell the two apart.
    EXPECT_EQ(link.getParameter(u"absent"), u"");
}

TEST(VORNTaskURL, Getters) {
    // The values need both decoding steps: "ctx+de" gets its space when the text is parsed, while
    // "V%2D1" becomes "V-1" only when the getter reads it.
    const dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(
        u"vorn://product?contextid=ctx+de&versionid=V%2D1&workspaceid=Main&id=P-1&editor=DTPPublicationView");
    EXPECT_EQ(link.getContextID(), dtpContextID(u"ctx de"));
    EXPECT_EQ(link.getWorkspaceID(), dtpWorkspaceID(u"Main"));
    EXPECT_EQ(link.getVersionID(), u"V-1");
    EXPECT_EQ(link.getEditor(), u"DTPPublicationView");
    // An editor is returned only when the decoded value is exactly a known view name. Another
    // case, a longer name or a path such as "../../bin/sh" gives an empty string, the same as a
    // link with no editor, so callers have one case to handle.
    const std::pair<const char16_t*, const char16_t*> editors[] = {
        {u"vorn://X?editor=DTPStructureView", u"DTPStructureView"},
        {u"vorn://X?editor=dtpstructureview", u""},
        {u"vorn://X?editor=DTPStructureView2", u""},
        {u"vorn://X?editor=..%2F..%2Fbin%2Fsh", u""},
        {u"vorn://X?id=1", u""},
    };
    for (const auto& [text, editor] : editors)
        EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(text).getEditor(), editor) << testing::PrintToString(std::u16string(text));
}

// The two tables are not inverses. Several kinds lead to the type "DTPDocument", so the way back
// needs the user type to choose among them.
TEST(VORNTaskURL, KindsAndObjects) {
    // Kind of a link -> type of the object it names.
    const std::pair<const char16_t*, const char16_t*> kinds[] = {
        {u"PlannedPage", u"Planned Page"},
        {u"publicationdocument", u"DTPDocument"},
        {u"ActualPage", u"Actual Page"},
        {u"InDesignPublicationTemplate", u"DTPDocument"},
        {u"InDesignPageTemplateDocument", u"DTPDocument"},
        {u"InDesignProductTemplate", u"DTPDocument"},
        {u"fooPriceTemplatebar", u"DTPDocument"},
        {u"product", u"Product"},
        {u"classification", u"Classification"},
        {u"\u00e9tude", u"\u00e9tude"},  // ASCII letters only
        {u"", u""},
    };
    // A kind that merely contains "PriceTemplate" counts as a document, as "fooPriceTemplatebar"
    // shows. A kind with no mapping of its own gets its first letter raised, "product" to
    // "Product", and one starting with a non-ASCII letter stays as it is.
    for (const auto& [kind, type] : kinds) {
        dtpVORNTaskURL link;
        link.kind = kind;
        // The id is stored escaped, so the expected "O-1" also proves that getObjectRef decodes
        // it. With an empty kind the id is still given, with an empty type.
        link.parameters[u"id"] = u"O%2D1";
        EXPECT_EQ(link.getObjectRef(), dtpVORNObjectRef(u"O-1", type)) << testing::PrintToString(std::u16string(kind));
    }

    // Object type and user type of a selection -> kind of its link.
    struct Case {
        const char16_t* objectType;
        const char16_t* userType;
        const char16_t* kind;
    };
    // The object type is decided first: a "Planned Page" whose user type mentions PageTemplate is
    // still "PlannedPage". The user type counts for a "DTPDocument", and an empty one falls back
    // to "publicationdocument".
    const Case objects[] = {
        {u"Planned Page", u"zorva.PageTemplate.InDesign", u"PlannedPage"},
        {u"DTPDocument", u"zorva.Master Document.InDesign", u"InDesignPublicationTemplate"},
        {u"DTPDocument", u"zorva.PageTemplate.InDesign", u"InDesignPageTemplateDocument"},
        {u"DTPDocument", u"zorva.ProductTemplate.InDesign", u"InDesignProductTemplate"},
        {u"DTPDocument", u"zorva.PriceTemplate.InDesign", u"InDesignPriceTemplate"},
        {u"DTPDocument", u"", u"publicationdocument"},
        {u"Actual Page", u"", u"ActualPage"},
        {u"Product", u"zorva.Product", u"product"},
        {u"Classification", u"", u"classification"},
    };
    for (const Case& c : objects)
        EXPECT_EQ(dtpVORNTaskURL::kindForObject(c.objectType, c.userType), c.kind)
            << testing::PrintToString(std::u16string(c.objectType));
}

// Context, version and workspace in the link come from the session, not from the arguments of
// makeObjectURL, so the session must be on a version before the link is made.
TEST(VORNTaskURL, MadeFromTheSelection) {
    FakeLogicSession logic;
    FakeLogicSession::Installation installed{logic};
    dtpVersionDetail version;
    version.versionID = u"V 1";
    version.context = dtpContextID(u"ctx-de");
    version.workspace = dtpWorkspaceID(u"Main");
    logic.versions[u"V 1"] = version;
    logic.paths.value = {{dtpObjectDetail(), dtpObjectDetail()}};  // the version is found under a parent
    getUIDBFacade().setVersion(u"V 1", dtpContextID(u"ctx-de"), false, true, false);

    // The link starts with a kind and a parameter of its own. Neither may be left in the expected
    // text below, which shows that makeObjectURL replaces the record and does not add to it.
    dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(u"vorn://old?stale=1");
    dtpVORNTaskPanelUtils::makeObjectURL(link, dtpVORNTaskURL::kStructureView, {u"P&1", u"Product"}, u"zorva.Product");
    EXPECT_EQ(link.toString(),
              u"vorn://product?contextid=ctx-de&editor=DTPStructureView&id=P%261&versionid=V+1&workspaceid=Main");
    EXPECT_EQ(link.getObjectRef(), dtpVORNObjectRef(u"P&1", u"Product"));

    // Written, edited in the dialog unchanged and read back: the same object.
    EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(link.toString()).getObjectRef(), link.getObjectRef());
    EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(link.toString()).getVersionID(), u"V 1");

    // Nothing selected: the link is emptied.
    dtpVORNTaskPanelUtils::makeObjectURL(link, dtpVORNTaskURL::kPublicationView, {}, u"");
    EXPECT_EQ(link, dtpVORNTaskURL());
    logic.paths.value.clear();
    // getUIDBFacade() hands out a session that keeps its version between calls. It is emptied
    // here, while the fake is still installed, so that later tests do not start on "V 1".
    getUIDBFacade().setVersion(u"", dtpContextID(), false, true, false);
}

// Going to a link's object, from a session on version "V-1" (context "ctx-de", workspace "W-1")
// that shows the planned page "PP-1". The server knows the versions and the paths below.
class TaskURLGoTo : public testing::Test {
protected:
    using Path = std::vector<dtpObjectDetail>;
    static dtpObjectDetail element(const std::u16string& id, const std::u16string& type) {
        dtpObjectDetail detail;
        detail.objectRef = {id, type};
        return detail;
    }
    void SetUp() override {
        for (const char16_t* id : {u"V-1", u"V-2"}) {
            dtpVersionDetail& version = logic.versions[id];
            version.versionID = id;
            version.context = dtpContextID(u"ctx-de");
            // The pointer moved on by one skips the "V": "V-1" gives "-1" and so the workspace
            // "W-1", and "V-2" gives "W-2".
            version.workspace = dtpWorkspaceID(std::u16string(u"W") + (id + 1));
        }
        // Path requests are recorded and answered here. A version is found under a publication,
        // any other object gets what the test put in pathsTo, and an id missing there gets an
        // empty list.
        logic.pathsFor = [this](const dtpObjectDetailRequest& request) {
            asked.push_back(request);
            dtpFetchResult<std::vector<Path>> answer;
            // The reference is made with an empty id because only its type is compared.
            if (request.objectRef.objectTypeID == dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID)
                answer.value = {{element(u"PUB-1", u"Publication"), element(request.objectRef.objectID, u"Version")}};
            else if (const auto found = pathsTo.find(request.objectRef.objectID); found != pathsTo.end())
                answer.value = found->second;
            return answer;
        };
        session().setVersion(u"V-1", dtpContextID(u"ctx-de"), false, true, true);
        // Requests made while the session was set up are dropped, and the counter is attached only
        // afterwards, so tests count just what they cause themselves.
        asked.clear();
        versionChanges.attach(&DbContextWorkspaceChange::instance());
    }
    void TearDown() override {
        // The handler goes first, so resetting the session is neither recorded nor answered from
        // this test's paths.
        logic.pathsFor = nullptr;
        session().setVersion(u"", dtpContextID(), false, true, true);
    }
    static dtpUIDBFacade& session() { return getUIDBFacade(); }
    // The link of what is shown now.
    static dtpVORNTaskURL shownNow() {
        // A fixed text, not read from the session: it stays "PP-1" in "V-1" even after a test has
        // moved the session elsewhere.
        return dtpVORNTaskPanelUtils::parseURL(u"vorn://PlannedPage?id=PP-1&versionid=V-1&contextid=ctx-de");
    }

    struct Counter : Observer {
        int told = 0;
        void update(Subject*) override { ++told; }
    };

    // Each fake is declared before its installation, which refers to it. Members are destroyed in
    // reverse order, so the installation ends while its fake still exists.
    FakeLogicSession logic;
    FakeLogicSession::Installation installed{logic};
    RecordingTaskViews views;
    RecordingTaskViews::Installation viewsInstalled{views};
    std::map<std::u16string, std::vector<Path>> pathsTo;
    std::vector<dtpObjectDetailRequest> asked;
    Counter versionChanges;
};

TEST_F(TaskURLGoTo, TheObjectsPathIsShownInTheLinksEditorOrTheGivenView) {
    const Path plannedPage = {element(u"F-root", u"folder"), element(u"PUB-1", u"Publication"),
                              element(u"PP-2", u"Planned Page")};
    // This path begins with an object of the link's own type, a planned page, while the other
    // begins with a folder. That difference decides between them when the server returns several.
    const Path elsewhere = {element(u"PP-9", u"Planned Page"), element(u"PP-2", u"Planned Page")};
    using Shown = RecordingTaskViews::Shown;
    const Shown inPublicationView{dtpVORNTaskURL::kPublicationView, {u"F-root", u"PUB-1", u"PP-2"}};
    struct Case {
        const char* name;
        const char16_t* link;
        const char16_t* view;
        std::vector<Path> paths;
        std::vector<Shown> shown;
        const char16_t* workspace;  // of the path request; none when nothing is asked
    };
    // The view decides the workspace of the request: the publication view asks in "Main", any
    // other view here in the session's "W-1", even one that then shows nothing. With several paths
    // the one starting at a planned page wins and is shown twice, structure view first; if none
    // starts so, the first path is shown once.
    const Case cases[] = {
        {"the same version and object", u"vorn://PlannedPage?id=PP-1&versionid=V-1", dtpVORNTaskURL::kPublicationView,
         {plannedPage}, {}, nullptr},
        {"another object: the publication view asks in the main workspace", u"vorn://PlannedPage?id=PP-2&versionid=V-1",
         dtpVORNTaskURL::kPublicationView, {plannedPage}, {inPublicationView}, u"Main"},
        {"the link's editor wins and asks in the session's workspace",
         u"vorn://PlannedPage?id=PP-2&versionid=V-1&editor=DTPStructureView", dtpVORNTaskURL::kPublicationView,
         {plannedPage}, {{dtpVORNTaskURL::kStructureView, {u"F-root", u"PUB-1", u"PP-2"}}}, u"W-1"},
        {"an editor of another case is none", u"vorn://PlannedPage?id=PP-2&versionid=V-1&editor=dtpstructureview",
         dtpVORNTaskURL::kPublicationView, {plannedPage}, {inPublicationView}, u"Main"},
        {"a view that is neither shows nothing", u"vorn://PlannedPage?id=PP-2&versionid=V-1", u"DTPTaskView",
         {plannedPage}, {}, u"W-1"},
        {"no path shows nothing", u"vorn://PlannedPage?id=PP-2&versionid=V-1", dtpVORNTaskURL::kPublicationView, {},
         {}, u"Main"},
        {"an empty path shows nothing", u"vorn://PlannedPage?id=PP-2&versionid=V-1", dtpVORNTaskURL::kPublicationView,
         {{}}, {}, u"Main"},
        {"of several paths, one from an object of the link's type, shown in the object tree too",
         u"vorn://PlannedPage?id=PP-2&versionid=V-1", dtpVORNTaskURL::kPublicationView, {plannedPage, {}, elsewhere},
         {{dtpVORNTaskURL::kStructureView, {u"PP-9", u"PP-2"}}, {dtpVORNTaskURL::kPublicationView, {u"PP-9", u"PP-2"}}},
         u"Main"},
        {"of several paths, none of them: the first", u"vorn://PlannedPage?id=PP-2&versionid=V-1",
         dtpVORNTaskURL::kPublicationView, {plannedPage, plannedPage}, {inPublicationView}, u"Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pathsTo = {{u"PP-2", c.paths}};
        views.shown.clear();
        asked.clear();
        dtpVORNTaskPanelUtils::parseURL(c.link).goTo(shownNow(), c.view);
        EXPECT_EQ(views.shown, c.shown);
        if (!c.workspace) {
            // An empty views list would not be enough here: "PP-1" has no entry in pathsTo, so a
            // needless request would also show nothing. Only the request log tells the difference.
            EXPECT_TRUE(asked.empty());
            continue;
        }
        // An assertion that stops the test, since the lines below read the first request.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].objectRef, dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-2"));
        EXPECT_EQ(asked[0].workspaceID, dtpWorkspaceID(c.workspace));
    }
    EXPECT_EQ(versionChanges.told, 0);
}

// Another version becomes the session's, told to the panels, and the link's object is shown even
// when it is the one shown now. The link's context comes along only while the session has none of
// its own.
TEST_F(TaskURLGoTo, AnotherVersionBecomesTheSessionsWithTheLinksContextOnlyWithoutAnOverride) {
    pathsTo = {{u"PP-1", {{element(u"PUB-1", u"Publication"), element(u"PP-1", u"Planned Page")}}}};
    // The server gives "V-2" the context "ctx-de", while the link says "ctx-en". The two differ so
    // that the result shows which one was taken.
    const dtpVORNTaskURL target =
        dtpVORNTaskPanelUtils::parseURL(u"vorn://PlannedPage?id=PP-1&versionid=V-2&contextid=ctx-en");

    // The session's context follows its version: the link's context is taken, and still follows.
    session().setVersion(u"V-1", dtpContextID(), false, true, true);
    ASSERT_TRUE(session().contextFollowsVersion());
    target.goTo(shownNow(), dtpVORNTaskURL::kPublicationView);
    EXPECT_EQ(session().getCurrentVersion().versionID, u"V-2");
    EXPECT_EQ(session().getContextID(), dtpContextID(u"ctx-en"));
    EXPECT_TRUE(session().contextFollowsVersion());
    EXPECT_EQ(versionChanges.told, 1);
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(views.shown[0].objects, (std::vector<std::u16string>{u"PUB-1", u"PP-1"}));

    // A context of the session's own stays.
    session().setVersion(u"V-1", dtpContextID(u"ctx-fr"), false, true, true);
    ASSERT_FALSE(session().contextFollowsVersion());
    target.goTo(shownNow(), dtpVORNTaskURL::kPublicationView);
    EXPECT_EQ(session().getCurrentVersion().versionID, u"V-2");
    EXPECT_EQ(session().getContextID(), dtpContextID(u"ctx-fr"));
    EXPECT_FALSE(session().contextFollowsVersion());
    // One more than before: the setVersion call made by the test itself is not told to the
    // observers, only the change made by goTo.
    EXPECT_EQ(versionChanges.told, 2);
    // The list was not cleared in between, so two entries mean one showing for each goTo.
    EXPECT_EQ(views.shown.size(), 2u);
}

// A link that names no version keeps the session on its own version, context and workspace and
// shows the object there.
TEST_F(TaskURLGoTo, ALinkWithoutAVersionLeavesTheSessionsOwn) {
    pathsTo = {{u"PP-2", {{element(u"PUB-1", u"Publication"), element(u"PP-2", u"Planned Page")}}}};
    // The structure view is used so that the request is made in the session's workspace. The
    // publication view would ask in "Main" and could not show that "W-1" was kept.
    dtpVORNTaskPanelUtils::parseURL(u"vorn://PlannedPage?id=PP-2").goTo(shownNow(), dtpVORNTaskURL::kStructureView);
    EXPECT_EQ(session().getCurrentVersion().versionID, u"V-1");
    EXPECT_EQ(session().getContextID(), dtpContextID(u"ctx-de"));
    EXPECT_EQ(session().getCurrentVersion().workspace, dtpWorkspaceID(u"W-1"));
    EXPECT_EQ(versionChanges.told, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].workspaceID, dtpWorkspaceID(u"W-1"));
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(views.shown[0].objects, (std::vector<std::u16string>{u"PUB-1", u"PP-2"}));
}

}  // namespace
