// The drop-downs that fill themselves: contexts sorted by name, workspaces in the server's order
// (terminated ones optionally hidden), both refilled on a connection change while open; the
// paragraph styles of the front document or the application; and the host's colour list.
#include "FrontDocument.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IParaStyleGroupManager.h"
#include "IStyleInfo.h"
#include "IWorkspace.h"
#include "IUIColorListUtils.h"
#include "TextStyles.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "dtpLogTestSupport.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "../../../uimodels/uiModelFakes.h"
#include "WidgetTestSupport.h"
#include "inVORNContextDropDownWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNParaStyleDropDownWidget.h"
#include "inVORNWorkspaceDropDownWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The IDs that tie the panel's specification to the drop-down objects: a test builds its object
// with one of these, and entries() finds the same widget in the panel by it.
constexpr WidgetID kContexts{0x98b01}, kWorkspaces{0x98b02}, kStyles{0x98b03};

// Stands in for the server's answers. Both getters return the public vectors as they are at the
// moment of the call, so a test changes the server's answer by assigning or extending a vector,
// and a drop-down shows the change only once it fills again.
class ServerLists : public FakeLogicSession {
public:
    std::vector<dtpWorkspaceDetail> workspaces;
    std::vector<dtpContextDetail> contexts;
    std::vector<dtpWorkspaceDetail> getWorkspaceDetail() override { return workspaces; }
    std::vector<dtpContextDetail> getContextDetail() override { return contexts; }
};

// Every context is answered with the status "OK"; only the ID and the name vary between tests.
dtpContextDetail context(const char16_t* id, const char16_t* name) { return {u"OK", dtpContextID(id), name}; }
dtpWorkspaceDetail workspace(const char16_t* id, const char16_t* name, bool terminated) {
    return {u"OK", dtpWorkspaceID(id), name, terminated};
}

class DropDowns : public PanelTest {
protected:
    // The value -1 means that nothing is selected, the same number getSelection() gives when no
    // entry matches.
    WidgetSpec panelSpec() const override {
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x98b00), .frame = {0, 0, 300, 200}};
        root.children = {{.kind = WidgetKind::kDropDown, .id = kContexts, .value = -1},
                         {.kind = WidgetKind::kDropDown, .id = kWorkspaces, .value = -1},
                         {.kind = WidgetKind::kDropDown, .id = kStyles, .value = -1}};
        return root;
    }
    void SetUp() override {
        PanelTest::SetUp();
        // The order b, A, a is unsorted on purpose of the check: a list left in the server's order
        // would read differently from the expected A, a, b.
        logic.contexts = {context(u"C-b", u"b"), context(u"C-A", u"A"), context(u"C-a", u"a")};
        // The terminated workspace stands between two live ones, so hiding it has to close a gap
        // in the middle while Main and Draft keep their order.
        logic.workspaces = {workspace(u"W-main", u"Main", false), workspace(u"W-old", u"Catalogue 2023", true),
                            workspace(u"W-draft", u"Draft", false)};
    }
    // Makes the version with that context and workspace the session's current one.
    void makeCurrent(const char16_t* contextID, const char16_t* workspaceID) {
        // V1 and its path are stored in the fake session before setVersion() names them, so they
        // can be answered as soon as the facade asks. Tests call this before a drop-down is
        // activated, because the fill picks the entry to select from the current version.
        dtpVersionDetail version;
        version.context = dtpContextID(contextID);
        version.workspace = dtpWorkspaceID(workspaceID);
        logic.versions[u"V1"] = version;
        dtpObjectDetail parent, leaf;
        parent.name = u"Root";
        leaf.name = u"Version 1";
        logic.paths.value = {{parent, leaf}};
        getUIDBFacade().setVersion(u"V1", dtpContextID(contextID), true, true, false);
    }
    // Reads the texts from the panel's own widget and not from the drop-down object, so it also
    // shows what a deactivated drop-down left behind. An extra entry is included, at index 0.
    std::vector<std::u16string> entries(WidgetID id) {
        InterfacePtr<IStringListControlData> list(panel->FindWidget(id), IID_ISTRINGLISTCONTROLDATA);
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < list->Length(); ++i) texts.push_back(list->GetString(i).GetText());
        return texts;
    }

    // Must stay declared before the installation, which is constructed from it: members are built
    // in this order and destroyed in reverse, so the session outlives its installation.
    ServerLists logic;
    FakeLogicSession::Installation installation{logic};
};

TEST_F(DropDowns, ContextsAreSortedByCodeUnitsWithTheCurrentOneSelectedSilently) {
    makeCurrent(u"C-a", u"W-main");
    CountingObserver counter;
    PanelAdaptor adaptor(panel.get(), &counter);
    inVORNContextDropDownWidget contexts(kContexts, u"");
    contexts.attachDefaultObserver(adaptor);
    // Comparing code units puts capitals before small letters: A is 0x41, a is 0x61 and b is 0x62.
    // A comparison that ignored case would see A and a as equal.
    EXPECT_EQ(entries(kContexts), (std::vector<std::u16string>{u"A", u"a", u"b"}));
    EXPECT_EQ(contexts.getString(), u"a");
    EXPECT_EQ(contexts.getSelectedContextID(), dtpContextID(u"C-a"));
    // Attaching has filled the list and selected "a" by now, yet the observer handed to the
    // adaptor has counted no change: the initial selection must not look like a choice made by the
    // user.
    EXPECT_EQ(counter.changes, 0);
    contexts.selectContext(dtpContextID(u"C-b"), false);
    EXPECT_EQ(contexts.getString(), u"b");
    // An ID that is not in the list clears the selection; the "b" chosen just before does not stay
    // selected.
    contexts.selectContext(dtpContextID(u"C-none"), false);
    EXPECT_EQ(contexts.getSelection(), -1);
    contexts.detachDefaultObserver(adaptor);
}

TEST_F(DropDowns, AnUnknownCurrentContextSelectsTheExtraFirstEntry) {
    makeCurrent(u"C-gone", u"W-main");
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNContextDropDownWidget contexts(kContexts, u"(none)");
    contexts.activate(adaptor);
    EXPECT_EQ(entries(kContexts), (std::vector<std::u16string>{u"(none)", u"A", u"a", u"b"}));
    // C-gone matches none of the three contexts, so the selection falls back to the extra entry at
    // index 0. That entry stands for no context, which is why the ID read back is empty.
    EXPECT_EQ(contexts.getSelection(), 0);
    EXPECT_TRUE(contexts.getSelectedContextID().isEmpty());
}

TEST_F(DropDowns, EqualNamesAreOrderedByIDAndAnswerTheFirstOfTheServersOrder) {
    // Here the server's order, C-2 before C-1, is the reverse of the order by ID, so the two
    // orders can be told apart.
    logic.contexts = {context(u"C-2", u"Same"), context(u"C-1", u"Same"), context(u"C-0", u"Other")};
    makeCurrent(u"C-1", u"W-main");
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNContextDropDownWidget contexts(kContexts, u"");
    contexts.activate(adaptor);
    EXPECT_EQ(entries(kContexts), (std::vector<std::u16string>{u"Other", u"Same", u"Same"}));
    EXPECT_EQ(contexts.getString(), u"Same");
    // The answer is C-2 although C-1 is the current context. Both entries read "Same", and the ID
    // returned is that of the first context with this name in logic.contexts. Code that needs an
    // exact context cannot rely on this getter when names repeat.
    EXPECT_EQ(contexts.getSelectedContextID(), dtpContextID(u"C-2"));
}

TEST_F(DropDowns, WorkspacesKeepTheServersOrderAndHideTerminatedOnesWhenAsked) {
    makeCurrent(u"C-a", u"W-old");
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNWorkspaceDropDownWidget workspaces(kWorkspaces, u"");
    workspaces.activate(adaptor);
    EXPECT_EQ(entries(kWorkspaces), (std::vector<std::u16string>{u"Main", u"Catalogue 2023", u"Draft"}));
    // Terminated workspaces are listed unless hiding is switched on, and one of them can be the
    // current selection.
    EXPECT_EQ(workspaces.getSelectedWorkspaceID(), dtpWorkspaceID(u"W-old"));

    workspaces.setHideTerminated(true);
    // The list is built again after the switch, and the entries are read only then.
    workspaces.buildList();
    EXPECT_EQ(entries(kWorkspaces), (std::vector<std::u16string>{u"Main", u"Draft"}));
    // W-old is still the current workspace but has no entry any more. Without an extra entry there
    // is nothing to fall back to, so the selection is -1 and no live workspace is chosen in its
    // place.
    EXPECT_EQ(workspaces.getSelection(), -1);

    // A second object over the same panel widget. Hiding is set before activate(), so its first
    // fill already leaves W-old out, and the selection falls back to "(all)".
    inVORNWorkspaceDropDownWidget withExtra(kWorkspaces, u"(all)");
    withExtra.setHideTerminated(true);
    withExtra.activate(adaptor);
    EXPECT_EQ(entries(kWorkspaces), (std::vector<std::u16string>{u"(all)", u"Main", u"Draft"}));
    EXPECT_EQ(withExtra.getString(), u"(all)");
}

TEST_F(DropDowns, AConnectionChangeRefillsAnOpenDropDownAndLeavesAClosedOne) {
    makeCurrent(u"C-a", u"W-main");
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNContextDropDownWidget open(kContexts, u"");
    open.activate(adaptor);
    inVORNWorkspaceDropDownWidget closed(kWorkspaces, u"");
    closed.activate(adaptor);
    // Deactivating ends the refills but leaves the entries in the widget, so the old three can
    // still be compared below.
    closed.deactivate();
    logic.contexts.push_back(context(u"C-c", u"c"));
    logic.workspaces.push_back(workspace(u"W-new", u"New", false));
    // The refill happens within notify(), as the entries are checked straight after it. The open
    // list gains "c" (0x63, after b), while the closed one does not gain "New".
    DbConnectionChange::instance().notify();
    EXPECT_EQ(entries(kContexts), (std::vector<std::u16string>{u"A", u"a", u"b", u"c"}));
    EXPECT_EQ(entries(kWorkspaces), (std::vector<std::u16string>{u"Main", u"Catalogue 2023", u"Draft"}));
    // Another subject is not a connection change.
    logic.contexts.clear();
    // The contexts were emptied first so that a wrong refill would show: four entries left mean
    // that this subject did not trigger one.
    DbContextWorkspaceChange::instance().notify();
    EXPECT_EQ(entries(kContexts).size(), 4u);
}

TEST_F(DropDowns, WithoutServerAnswersOnlyTheExtraEntryIsListedAndSelected) {
    // No version is made current here either, so the fill has neither contexts nor a current ID to
    // work with.
    logic.contexts.clear();
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNContextDropDownWidget contexts(kContexts, u"(none)");
    contexts.activate(adaptor);
    EXPECT_EQ(entries(kContexts), (std::vector<std::u16string>{u"(none)"}));
    EXPECT_EQ(contexts.getSelection(), 0);
}

TEST_F(DropDowns, ParagraphStylesOfTheFrontDocumentIncludeThoseInGroupsButNotTheGroups) {
    IDataBase* db = NewFrontDocument();
    // The character U+E00B separates group names from the style's name: this is Title in the group
    // Heads, and Small below lies in Sub within Heads.
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Heads\uE00BTitle", kInvalidUID, {});
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Heads\uE00BSub\uE00BSmall", kInvalidUID, {});
    TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Emphasis", kInvalidUID, {});
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNParaStyleDropDownWidget styles(kStyles);
    styles.activate(adaptor);
    styles.buildList();
    const std::vector<std::u16string> listed = entries(kStyles);
    // Three created paragraph styles and the default one make four; the character style Emphasis
    // is not counted. The assertion also guards the index and the begin() + 1 that follow.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], TextStyles::kDefaultParagraphStyleName);
    // The tree is walked depth first: Heads comes first because its first style was created before
    // Body, and both of its styles are listed before the walk goes on. Small therefore precedes
    // Body although it was created later. Each entry shows only the last part of the full name.
    EXPECT_EQ(std::vector<std::u16string>(listed.begin() + 1, listed.end()),
              (std::vector<std::u16string>{u"Title", u"Small", u"Body"}));
}

TEST_F(DropDowns, WithoutAFrontDocumentTheApplicationsStylesAreListed) {
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNParaStyleDropDownWidget styles(kStyles);
    styles.activate(adaptor);
    styles.buildList();
    EXPECT_TRUE(entries(kStyles).empty());
    // Falling back to the application is an ordinary case, so nothing mentioning a workspace may
    // reach the log.
    EXPECT_EQ(countOf(ReadFile(mainLog()), "workspace"), 0);
}

// The stand-in's group tree alone: groups made once per name, in the order of their first style.
TEST_F(DropDowns, TheStyleGroupTreeFollowsTheFullNames) {
    IDataBase* db = NewFrontDocument();
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"G\uE00BOne", kInvalidUID, {});
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Plain", kInvalidUID, {});
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"G\uE00BTwo", kInvalidUID, {});
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<IParaStyleGroupManager> manager(db, document->GetDocWorkSpace(), IID_IPARASTYLEGROUPMANAGER);
    ASSERT_TRUE(manager);
    InterfacePtr<IStyleGroupHierarchy> root(manager->QueryRootHierarchy());
    ASSERT_EQ(root->GetChildCount(), 3);  // the default style, G and Plain
    InterfacePtr<IStyleGroupHierarchy> group(root->QueryChild(1));
    EXPECT_EQ(group->GetName(), u"G");
    // A group has no IStyleInfo, while a style's node has one; this is how the two kinds of node
    // are told apart.
    EXPECT_FALSE(InterfacePtr<IStyleInfo>(group, IID_ISTYLEINFO));
    ASSERT_EQ(group->GetChildCount(), 2);
    InterfacePtr<IStyleGroupHierarchy> two(group->QueryChild(1));
    InterfacePtr<IStyleInfo> info(two, IID_ISTYLEINFO);
    ASSERT_TRUE(info);
    // The style info keeps the full name with its group, unlike the drop-down's entry, which would
    // read "Two".
    EXPECT_EQ(info->GetName(), u"G\uE00BTwo");
    // The root's children have the indexes 0 to 2; asking past the end gives null.
    EXPECT_FALSE(root->QueryChild(3));

    InterfacePtr<IWorkspace> appWorkspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IParaStyleGroupManager> appManager(appWorkspace, IID_IPARASTYLEGROUPMANAGER);
    ASSERT_TRUE(appManager);
    // The application's manager still provides a root, only without children, which matches the
    // empty drop-down of the test without a front document.
    EXPECT_EQ(InterfacePtr<IStyleGroupHierarchy>(appManager->QueryRootHierarchy())->GetChildCount(), 0);
}

TEST_F(DropDowns, TheColourListNamesTheHostsColoursInItsOrder) {
    Utils<IUIColorListUtils> colours;
    ASSERT_TRUE(colours);
    const std::vector<std::u16string>& names = colours->GetColorNames();
    // Guards front() and names[1] below; the host may list more than three colours.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), u"Light Blue");
    EXPECT_EQ(names[1], u"Red");
}

// The test server's contexts and workspaces side by side, the terminated workspace hidden: a
// person reads both lists in the snapshot (the entries are the drop-downs' tips in the page).
class DropDownSnapshot : public DropDowns {
protected:
    // Replaces the base panel with one whose drop-downs have frames side by side, so that they can
    // be seen in the picture. The styles drop-down is left out.
    WidgetSpec panelSpec() const override {
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x98b00), .frame = {0, 0, 260, 60}};
        root.children = {{.kind = WidgetKind::kDropDown, .id = kContexts, .frame = {10, 10, 120, 30}, .value = -1},
                         {.kind = WidgetKind::kDropDown, .id = kWorkspaces, .frame = {130, 10, 250, 30}, .value = -1}};
        return root;
    }
};

TEST_F(DropDownSnapshot, ShowsTheContextsAndTheLiveWorkspaces) {
    logic.contexts = {context(u"ctx-en", u"English"), context(u"ctx-de", u"Deutsch")};
    logic.workspaces = {workspace(u"ws-main", u"Main", false), workspace(u"ws-2023", u"Catalogue 2023", true),
                        workspace(u"ws-draft", u"Draft", false)};
    makeCurrent(u"ctx-en", u"ws-main");
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNContextDropDownWidget contexts(kContexts, u"");
    inVORNWorkspaceDropDownWidget workspaces(kWorkspaces, u"");
    workspaces.setHideTerminated(true);
    contexts.activate(adaptor);
    workspaces.activate(adaptor);
    const std::string html = UISnapshot::HTML(panelView);
    // Entries are joined by &#10;, a line break within the attribute. The server gave English
    // first, so this text also proves the sorting; in the next check Main is followed directly by
    // Draft, so the terminated workspace is gone.
    EXPECT_NE(html.find("title=\"Deutsch&#10;English\""), std::string::npos) << html;
    EXPECT_NE(html.find("title=\"Main&#10;Draft\""), std::string::npos) << html;
    const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
    // The picture goes to the folder named by the environment variable, or to the system's
    // temporary folder when it is unset.
    const std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
    EXPECT_TRUE(UIPainter::WritePNG(panelView, (folder / "server-drop-downs.png").string()));
}

}  // namespace
