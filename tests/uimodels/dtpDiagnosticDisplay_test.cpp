// The diagnostic display: stages entered and left as a traced run goes, breaks, the rolling log, the
// column toggles and what the observers are told; and the change subjects, one of each.
#include "dtpDiagnosticDisplay.h"
#include "dtpDiagnosticInfo.h"
#include "dtpLogTestSupport.h"
#include "dtpProcessFolderChange.h"
#include "dtpUIChangeSubjects.h"
#include "uiModelFakes.h"

#include "Observer.h"

#include <gtest/gtest.h>

namespace {

using namespace dtpDiagnosticDisplay;

// Counts the notifications it gets and remembers who sent the last one. Tests set told to zero
// just before a step, so the value afterwards belongs to that step alone.
class DisplayObserver : public Observer {
public:
    // Attaching happens at construction, before SetUp runs, so anything the model tells while it
    // is being reset is counted too.
    explicit DisplayObserver(Subject* subject) { attach(subject); }
    void update(Subject* subject) override {
        ++told;
        lastSubject = subject;
    }
    int told = 0;
    Subject* lastSubject = nullptr;
};

class DiagnosticDisplay : public dtpLogTest {
protected:
    // The model is one instance shared by all the tests, so it is reset here and again in TearDown
    // to keep stages, flags and log lines from carrying over.
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        model().reset();
    }
    void TearDown() override {
        model().reset();
        dtpLogTest::TearDown();
    }
    static Model& model() { return Model::getInstance(); }
    static void enter(const std::u16string& title) { Controller::diagnosticInfo(dtpDiagnosticInfo(title), kEnter); }
    static void leave(const std::u16string& title) { Controller::diagnosticInfo(dtpDiagnosticInfo(title), kExit); }
    // Needs at least one logged line, since back() on an empty log is undefined.
    static std::u16string lastLine() { return model().getLogLines().back(); }
    // Reads the log file afresh on each call, so the count is cumulative and not limited to the
    // latest step.
    int logged(const std::string& text) { return countOf(ReadFile(mainLog()), text); }
    DisplayObserver observer{&model()};
};

TEST_F(DiagnosticDisplay, ATracedRunBuildsItsStagesOnceEachAndBreaksWhereTheFlagsSay) {
    // Each step: what it does, then the current path, the last line, break pending, notified since.
    struct Case {
        const char* step;
        std::function<void()> act;
        // Child indexes from the root down: {} is the root itself, and {1, 0} is the first child
        // of the root's second stage.
        dtpIntPath current;
        // The number in brackets is the depth of the stage the line belongs to. An exit line is
        // numbered before the stage is left, so leaving A at {1, 0} logs (2) although the path is
        // then {1}.
        const char16_t* line;
        bool pending;
        int told;
    };
    // The steps run on one model and depend on their order: the second "enter A" reuses [0] only
    // because the first created it, and stays quiet only because its enter flag was cleared in
    // between.
    const Case cases[] = {
        {"enter A: a new stage [0] breaks", [] { enter(u"A"); }, {0}, u"(1) A enter", true, 1},
        {"continue", [] { Controller::continueAfterBreak(); }, {0}, u"(1) A enter", false, 1},
        {"leave A: back at the root, told", [] { leave(u"A"); }, {}, u"(1) A exit", false, 1},
        {"[0] no longer breaks on entering: not told", [] { Controller::setBreak(kBreakOnEnter, {0}, false); }, {},
         u"(1) A exit", false, 0},
        {"enter A again: [0] reused, no break", [] { enter(u"A"); }, {0}, u"(1) A enter", false, 0},
        {"leave A", [] { leave(u"A"); }, {}, u"(1) A exit", false, 1},
        {"enter B: [1]", [] { enter(u"B"); }, {1}, u"(1) B enter", true, 1},
        {"continue", [] { Controller::continueAfterBreak(); }, {1}, u"(1) B enter", false, 1},
        {"enter A below B: [1, 0]", [] { enter(u"A"); }, {1, 0}, u"(2) A enter", true, 1},
        {"a message breaks in a new stage", [] { Controller::diagnosticMessage(u"x"); }, {1, 0}, u"(2) x", true, 1},
        {"continue", [] { Controller::continueAfterBreak(); }, {1, 0}, u"(2) x", false, 1},
        {"leave A: back at [1], not told", [] { leave(u"A"); }, {1}, u"(2) A exit", false, 0},
        {"leave B: the run ended, told without a break", [] { leave(u"B"); }, {}, u"(1) B exit", false, 1},
        {"leave at the root: stays there", [] { leave(u"C"); }, {}, u"(0) C exit", false, 1},
    };
    for (const Case& c : cases) {
        observer.told = 0;
        c.act();
        EXPECT_EQ(model().getCurrentPath(), c.current) << c.step;
        EXPECT_EQ(lastLine(), c.line) << c.step;
        EXPECT_EQ(model().isBreakPending(), c.pending) << c.step;
        EXPECT_EQ(observer.told, c.told) << c.step;
    }
    EXPECT_EQ(observer.lastSubject, &model());
    // Stages are matched by title below their parent only, so the A under B is a separate node
    // from the A at {0}.
    EXPECT_EQ(model().getTitle({0}), u"A");
    EXPECT_EQ(model().getTitle({1}), u"B");
    EXPECT_EQ(model().getTitle({1, 0}), u"A");
    // Three stages were entered from the root, but the second A reused the first, which leaves two
    // children.
    EXPECT_EQ(model().getNumChildren({}), 2);
    EXPECT_EQ(model().getNumChildren({1}), 1);
    EXPECT_EQ(model().getNumChildren({0}), 0);
    EXPECT_FALSE(model().hasNode({2}));
    const NodeValue* stage = model().getNode({1, 0});
    // Stops the test here if the node is missing, because the next check dereferences the pointer.
    ASSERT_NE(stage, nullptr);
    // These are the flags a new stage starts with: break on entering and on messages, but not on
    // leaving.
    EXPECT_TRUE(stage->breakOnEnter && stage->breakOnMessage && !stage->breakOnExit);
    EXPECT_EQ(logged("Stage C left while no stage is current"), 1);
    EXPECT_EQ(logged("is invalid"), 0);
}

TEST_F(DiagnosticDisplay, ALeaveBreaksOnAStageMarkedForItAndAMessageOnlyWhereItsFlagIsSet) {
    enter(u"A");
    // Flags can be changed while the break from entering A is still pending; the later message and
    // leave follow the new values.
    Controller::setBreak(kBreakOnExit, {0}, true);
    Controller::setBreak(kBreakOnMessage, {0}, false);
    Controller::continueAfterBreak();
    observer.told = 0;
    Controller::diagnosticMessage(u"quiet");
    EXPECT_FALSE(model().isBreakPending());
    EXPECT_EQ(observer.told, 0);
    EXPECT_EQ(lastLine(), u"(1) quiet");
    leave(u"A");
    EXPECT_TRUE(model().isBreakPending());
    EXPECT_EQ(lastLine(), u"(1) A exit");
    const NodeValue* stage = model().getNode({0});
    EXPECT_TRUE(stage->breakOnEnter && !stage->breakOnMessage && stage->breakOnExit);
}

TEST_F(DiagnosticDisplay, TheLogKeepsTheLastHundredLines) {
    for (int i = 1; i <= 101; ++i)
        Controller::diagnosticMessage(u"line " + dtpVORNStringUtils::fromUTF8(std::to_string(i)));
    ASSERT_EQ(model().getLogLines().size(), Model::kMaxLogLines);
    EXPECT_EQ(model().getLogLines().front(), u"(0) line 2");
    EXPECT_EQ(model().getLogLines().back(), u"(0) line 101");
}

TEST_F(DiagnosticDisplay, AColumnToggleFlipsTheFlagOnEveryNodeAndIsTold) {
    observer.told = 0;
    // The new flag value is taken from the first stage, path {0}. With no stage there is nothing
    // to flip, so the click is logged and the root keeps its flag.
    Controller::titleClick(kBreakOnExit);
    EXPECT_EQ(observer.told, 0) << "no stage yet";
    EXPECT_EQ(logged("titleClick node is invalid - 0"), 1);
    EXPECT_FALSE(model().getNode({})->breakOnExit);

    // Each stage is left before the next is entered, which makes A and B siblings at {0} and {1}.
    for (const char16_t* title : {u"A", u"B"}) {
        enter(title);
        leave(title);
    }
    // B is found again at {1}, so C becomes its child at {1, 0} and the tree is two levels deep.
    enter(u"B");
    enter(u"C");
    // The root is included, since a toggle changes its flag as well.
    const std::vector<dtpIntPath> all{{}, {0}, {1}, {1, 0}};
    observer.told = 0;
    Controller::titleClick(kBreakOnExit);
    for (const dtpIntPath& path : all) EXPECT_TRUE(model().getNode(path)->breakOnExit) << path.toString();
    EXPECT_EQ(observer.told, 1);
    Controller::titleClick(kBreakOnExit);
    for (const dtpIntPath& path : all) EXPECT_FALSE(model().getNode(path)->breakOnExit) << path.toString();
    EXPECT_EQ(observer.told, 2);
    // The enter column follows the first stage's flag, which was set: cleared everywhere.
    Controller::titleClick(kBreakOnEnter);
    for (const dtpIntPath& path : all) EXPECT_FALSE(model().getNode(path)->breakOnEnter) << path.toString();
    // The other columns are untouched by a toggle.
    EXPECT_TRUE(model().getNode({1, 0})->breakOnMessage);
}

TEST_F(DiagnosticDisplay, SetBreakChangesOneFlagOfOneNodeAndRefusesMissingNodes) {
    enter(u"A");
    observer.told = 0;
    Controller::setBreak(kBreakOnMessage, {0}, false);
    const NodeValue* stage = model().getNode({0});
    EXPECT_TRUE(stage->breakOnEnter && !stage->breakOnMessage && !stage->breakOnExit);
    // 7 matches none of the break kinds, so the stage's flags stay as they were.
    Controller::setBreak(7, {0}, false);
    EXPECT_TRUE(stage->breakOnEnter);
    Controller::setBreak(kBreakOnEnter, {3, 1}, false);
    EXPECT_EQ(logged("setBreak node is invalid - 3, 1"), 1);
    // None of the three setBreak calls notified, whether it changed a flag or was refused.
    EXPECT_EQ(observer.told, 0);
    // Continue while running still tells the panel.
    Controller::continueAfterBreak();
    // The first call ended the break from entering A; this one finds nothing pending and notifies
    // all the same.
    Controller::continueAfterBreak();
    EXPECT_EQ(observer.told, 2);
}

// An observer of the change subjects that counts what it is told.
class ChangeSubjectObserver : public Observer {
public:
    // Unlike DisplayObserver, it does not attach itself, so the test picks the subject and can
    // attach twice.
    void update(Subject*) override { ++told; }
    int told = 0;
};

TEST(ChangeSubjects, EachIsOneInstanceThatTellsEachAttachedObserverOncePerNotify) {
    EXPECT_EQ(&DbTemplateTypeChange::instance(), &DbTemplateTypeChange::instance());
    EXPECT_EQ(&dtpProcessFolderChange::instance(), &dtpProcessFolderChange::instance());
    // A set merges equal addresses, so a size of four shows that no two of the subjects share an
    // instance.
    const std::set<const Subject*> subjects{&DbConnectionChange::instance(), &DbContextWorkspaceChange::instance(),
                                            &DbTemplateTypeChange::instance(), &dtpProcessFolderChange::instance()};
    EXPECT_EQ(subjects.size(), 4u);

    ChangeSubjectObserver first, second, elsewhere;
    first.attach(&DbTemplateTypeChange::instance());
    first.attach(&DbTemplateTypeChange::instance());  // twice: still one attachment
    second.attach(&DbTemplateTypeChange::instance());
    // Attached to a different subject, to show that a notify does not reach observers of the
    // others.
    elsewhere.attach(&DbConnectionChange::instance());
    DbTemplateTypeChange::instance().notify();
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(elsewhere.told, 0);
    // After detaching, second stays at 1 while first goes on to 2.
    second.detach(&DbTemplateTypeChange::instance());
    DbTemplateTypeChange::instance().notify();
    EXPECT_EQ(first.told, 2);
    EXPECT_EQ(second.told, 1);
}

}  // namespace
