// The host loop on a test clock: idle tasks due on it, yields that let the flow and scheduled
// commands go on, the user's busy flags, shutdown during a yield; and the host program's loop: the
// start-up command in the first round, menus and shortcuts kept in the workspace, the watchdog.
#include "UITestSupport.h"

#include "CIdleTaskThread.h"
#include "CmdUtils.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "HostLoop.h"
#include "LoopScript.h"
#include "ManualClock.h"
#include "ProgramRun.h"

#include <deque>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Puts a manual clock under the event loop, so that time moves only when a step idles and the
// recorded times can be compared exactly.
class Loop : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        app.Events().SetClock(&clock);
    }
    // The loop holds a bare pointer to the clock, which is a member of this fixture, so it is
    // taken back before the fixture is destroyed.
    void TearDown() override { app.Events().SetClock(nullptr); }
    // Plays the flow with its job (none) through the host loop.
    bool Play(const std::string& text) {
        // A flow that does not parse is reported here, at the flow's text, before the loop runs.
        UIFlow flow;
        std::string error;
        EXPECT_TRUE(flow.Parse(text, error)) << error;
        HostLoop loop(flow, [] { return true; });
        bool played = loop.Run();
        // Finish stands first so that it is called even when the loop failed; the other way round,
        // && would skip it.
        return flow.Finish() && played;
    }
    // Runs the loop with the given steps as its driver. Work that one step starts, such as a
    // scheduled command or a task that came due, is therefore checked in a later step. The driver
    // is a local, so the loop must let go of it before this returns.
    void Drive(std::deque<std::function<void()>> steps) {
        ScriptDriver driver(std::move(steps));
        app.Events().SetDriver(&driver);
        app.Events().Run();
        app.Events().SetDriver(nullptr);
    }
    // What the fixture recorded after start-up and its start-up command, the thread's hash replaced.
    std::u16string Recorded() {
        // Only the hash of the thread that runs the test becomes "main". A body run on another
        // thread keeps its number, and the comparison with the expected text fails.
        std::u16string text = Events();
        std::u16string thread = u"thread=" + number(std::hash<std::thread::id>()(std::this_thread::get_id()));
        if (size_t at = text.find(thread); at != std::u16string::npos) text.replace(at, thread.size(), u"thread=main");
        std::u16string start = u"started;startup command;";
        // The call to rfind with position 0 tests for a prefix. The prefix ends in a semicolon, so
        // when nothing followed the start-up command it does not match and the text comes back
        // whole.
        return text.rfind(start, 0) == 0 ? text.substr(start.size()) : text;
    }
    // Widening character by character is enough because decimal digits are plain ASCII.
    static std::u16string number(size_t value) {
        std::string text = std::to_string(value);
        return std::u16string(text.begin(), text.end());
    }
    ManualClock clock;
};

void perform(ActionID action) {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IActionManager> actions(application->QueryActionManager());
    actions->PerformAction(nullptr, action);
}

// The InterfacePtr gives up its reference on return, so the bare pointer is good only as long as
// the session lives.
IIdleTask* fixtureTask() {
    InterfacePtr<IIdleTask> task(GetExecutionContextSession(), PMIID(0x98011));
    return task.get();  // the session keeps it
}

// Idles to 149999 ms, one short of the due time, and then the last millisecond, which pins the
// limit from both sides. The 623365 in the record is the action ID 0x98305 in decimal.
TEST_F(Loop, ATaskRunsOnceWhenDueOnTheMainThreadAndNotBefore) {
    Drive({
        [&] { perform(UIFixture::kInstallTaskAction); },
        [&] { app.Events().Idle(149999); },
        [&] { EXPECT_EQ(Recorded(), u"DoAction 623365"); },
        [&] { app.Events().Idle(1); },
        // The round after the idle step ran the body, which now waits in its yield.
        [&] {
            EXPECT_EQ(Recorded(), u"DoAction 623365;run@150000;thread=main;renew@150000");
            // The body has not returned: it is still inside its yield, and this step runs in a
            // round which that yield keeps going.
            EXPECT_EQ(app.Events().YieldDepth(), 1);
        },
    });
    // The loop's end stopped the body.
    EXPECT_EQ(Recorded(), u"DoAction 623365;run@150000;thread=main;renew@150000;ended@150000");
    // A body that ended leaves the list of installed tasks, so it would not run again by itself.
    EXPECT_FALSE(app.Events().IsInstalled(fixtureTask()));
}

TEST_F(Loop, ACommandScheduledAtStartUpRunsInTheFirstRound) {
    // The check sits in the very first step, so the command must have run by then and not merely
    // some time before the loop ends.
    Drive({[&] { EXPECT_EQ(Events(), u"started;startup command"); }});
    EXPECT_EQ(app.Commands().ScheduledCount(), 0u);
}

// The idle steps add up to 150, 180, 210 and 225 seconds. The body renews at the first three; the
// next renewal would be due at 240, so at 225 it is the end of the flow that stops it.
TEST_F(Loop, YieldsOfThirtySecondsRenewEveryThirtySecondsWhileTheFlowGoesOn) {
    EXPECT_TRUE(Play("action 0x98305\nidle 150\nidle 30\nidle 30\nidle 15\n"));
    EXPECT_EQ(Recorded(), u"DoAction 623365;run@150000;thread=main;renew@150000;renew@180000;renew@210000;ended@225000");
    EXPECT_EQ(clock.NowMs(), 225000);
}

TEST_F(Loop, ScheduledCommandsRunWhileABodyWaits) {
    // The history has to be switched on before the command runs, or the check on its last entry
    // has nothing to look at.
    app.Commands().KeepHistory(true);
    Drive({
        [&] { perform(UIFixture::kInstallTaskAction); },
        [&] { app.Events().Idle(150000); },
        [&] {
            // The command is only scheduled here. It runs after this step, while the body is still
            // waiting for its 30 seconds, which the next step confirms before any time passes.
            InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetUIPrefsCmdBoss));
            CmdUtils::ScheduleCommand(command.get(), CmdUtils::kLowestPriority);
        },
        [&] {
            EXPECT_EQ(app.Commands().History().back(), u"Set UserInterface Prefs");
            EXPECT_EQ(app.Events().YieldDepth(), 1);  // the body still waits
        },
        [&] { app.Events().Idle(30000); },
    });
    // The renewal at 180000 shows that the command in between neither woke the body early nor cost
    // it its place.
    EXPECT_EQ(Recorded(), u"DoAction 623365;run@150000;thread=main;renew@150000;renew@180000;ended@180000");
}

// The body comes due at 150000, finds flags 4 set and notes that the user is busy. Ten seconds
// later the flags go to 0 and it renews at that moment, 160000, with no further idle step needed.
TEST_F(Loop, ABusyUserHoldsTheBodyUntilTheFlagsChange) {
    EXPECT_TRUE(Play("action 0x98305\nidle flags 4\nidle 150\nidle 10\nidle flags 0\nidle 5\n"));
    EXPECT_EQ(Recorded(), u"DoAction 623365;run@150000;thread=main;busy@150000;renew@160000;ended@165000");
}

TEST_F(Loop, ShutdownDuringAYieldEndsTheBodyBeforeThePlugInsGo) {
    // The shutdown is called from a step that runs inside the body's yield, so the body is still
    // on the stack below it and can end only once the step has returned.
    Drive({
        [&] { perform(UIFixture::kInstallTaskAction); },
        [&] { app.Events().Idle(150000); },
        [&] { app.Shutdown(); },
    });
    // The fixture's shutdown wrote "stopped"; the body ended after it, told by negative flags.
    EXPECT_EQ(Events(), u"stopped;ended@150000");
    // The flags are unsigned; read as a signed number, a set top bit makes them negative, which is
    // how a body learns that it must stop.
    EXPECT_LT(static_cast<int32_t>(app.Events().Flags()), 0);
}

// The task was never installed, so the yield comes from an ordinary step. It runs one round, in
// which the second step goes by, and then returns to the first; the clock at 0 shows that the 30
// seconds were not waited for.
TEST_F(Loop, AYieldOutsideABodyRunsOneRoundAndNeverWaits) {
    std::vector<std::string> order;
    Drive({
        [&] {
            order.push_back("yield");
            uint32_t flags = static_cast<CIdleTaskThread*>(fixtureTask())->YieldToEventLoop(30000);
            EXPECT_EQ(flags, 0u);
            order.push_back("returned");
        },
        [&] { order.push_back("next step"); },
    });
    EXPECT_EQ(order, (std::vector<std::string>{"yield", "next step", "returned"}));
    EXPECT_EQ(clock.NowMs(), 0);
}

// Installs its successor to run at once, then yields a second; not in a boss, counted by nobody.
class NestingTask : public IIdleTask {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    // Counting does nothing because the tasks live in the test's vector, which has to outlast the
    // loop run.
    void AddRef() const override {}
    void Release() const override {}
    void RunThread(uint32_t) override {
        EventLoop& loop = HostApp::Current()->Events();
        // With a delay of 0 the successor is due at once, so it starts inside the yield on the
        // next line and the bodies nest instead of following one another.
        if (next) loop.Install(next, 0);
        answer = loop.Yield(this, 1000);
        answeredAt = loop.Clock().NowMs();
    }
    const char* TaskName() const override { return "NestingTask"; }
    NestingTask* next = nullptr;
    uint32_t answer = 0;
    // The value -1 means not answered yet, since 0 is a real time on the manual clock.
    int64_t answeredAt = -1;
};

TEST_F(Loop, AYieldNestedPastTheLimitIsToldToStopAtOnce) {
    // One task more than the limit, so that exactly the last one yields too deep. The vector gets
    // its full size here, before pointers into it are taken, and must not grow afterwards.
    std::vector<NestingTask> tasks(EventLoop::kMaxYieldDepth + 1);
    // The last task keeps a null successor, which ends the chain.
    for (size_t i = 0; i + 1 < tasks.size(); ++i) tasks[i].next = &tasks[i + 1];
    Drive({[&] { app.Events().Install(&tasks[0], 0); }, [&] { app.Events().Idle(1000); }});
    // The deepest was told to stop at once; the others waited their second.
    EXPECT_LT(static_cast<int32_t>(tasks.back().answer), 0);
    EXPECT_EQ(tasks.back().answeredAt, 0);
    for (size_t i = 0; i + 1 < tasks.size(); ++i) EXPECT_EQ(tasks[i].answeredAt, 1000) << i;
    // All the yields have returned, the refused one included, so the depth is back where it began.
    EXPECT_EQ(app.Events().YieldDepth(), 0);
}

// Needs no host application: a flow that fails to parse is never handed to a loop.
TEST(LoopSyntax, AWrongStepLineIsNamedAndNothingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The blank first line in one case shows that empty lines are counted. 86401 lies just past
    // the longest idle time, and 0 just below the smallest limit.
    const Case cases[] = {
        {"action", "flow line 1: action takes an action ID"},
        {"action toggle", "flow line 1: action takes an action ID"},
        {"menu", "flow line 1: menu takes a path and an optional HTML file"},
        {"key Shift+Ctrl+", "flow line 1: not a shortcut: Shift+Ctrl+"},
        {"\nclick 0x98204 10", "flow line 2: click takes a widget and an optional point X Y"},
        {"rclick banana", "flow line 1: rclick takes a widget and an optional point X Y"},
        {"tip", "flow line 1: tip takes a widget and an optional point X Y"},
        {"tip 0x98302 4", "flow line 1: tip takes a widget and an optional point X Y"},
        {"idle -1", "flow line 1: idle takes seconds from 0 to 86400, or flags N"},
        {"idle 86401", "flow line 1: idle takes seconds from 0 to 86400, or flags N"},
        {"idle flags -4", "flow line 1: idle takes seconds from 0 to 86400, or flags N"},
        {"command quit", "flow line 1: command takes set-ui-prefs"},
        {"limit 0", "flow line 1: limit takes seconds from 1 to 86400"},
    };
    for (const Case& c : cases) {
        UIFlow flow;
        std::string error;
        EXPECT_FALSE(flow.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

using Outcome = ProgramOutcome;

// Runs the real program with the fixture plug-in loaded, so these tests see only its exit status
// and its output.
Outcome run(const std::string& arguments) {
    return RunProgram(std::string(VORNHOST_PROGRAM) + " --plugins " + FIXTURE_PLUGIN_DIR + " " + arguments);
}

TEST(LoopProgram, TheStartUpCommandRunsOnceInTheFirstRoundBeforeTheJob) {
    Outcome listed = run("plugins");
    ASSERT_EQ(listed.status, 0) << listed.output;
    const std::string ran = "fixture: the start-up command runs";
    size_t at = listed.output.find(ran);
    ASSERT_NE(at, std::string::npos) << listed.output;
    // Searching on from just past the first hit shows that the line was printed only once.
    EXPECT_EQ(listed.output.find(ran, at + 1), std::string::npos) << listed.output;
    EXPECT_LT(at, listed.output.find("plug-in Fixture (0x98000)"));
}

TEST(LoopProgram, TheMenuIsWrittenAsHTMLWithShortcutsKeptFromRunToRun) {
    std::filesystem::path dir = TestFolder();
    std::string workspace = (dir / "workspace.vdoc").string(), flow = (dir / "bind.flow").string();
    std::ofstream(flow) << "action 0x98304\nmenu Main:Fixture\n";
    Outcome first = run("--workspace " + workspace + " --ui-flow " + flow + " menu Main:Fixture " + (dir / "first.html").string());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("user:   Toggle off [enabled] Shift+Ctrl+1"), std::string::npos) << first.output;
    // This run has the workspace but no flow, so the shortcut in its menu can come only from what
    // the first run stored. That is why the two HTML files must be equal.
    Outcome second = run("--workspace " + workspace + " menu Main:Fixture " + (dir / "second.html").string());
    ASSERT_EQ(second.status, 0) << second.output;
    std::string html = ReadFile(dir / "second.html");
    EXPECT_EQ(html, ReadFile(dir / "first.html"));
    EXPECT_NE(html.find("<td class=\"shortcut\">Shift+Ctrl+1</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr class=\"disabled\">"), std::string::npos) << html;
    Outcome none = run("menu Main:Nothing " + (dir / "none.html").string());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("vornhost: the menu Main:Nothing has no item"), std::string::npos) << none.output;
}

// The tip of a widget at its middle and at a point; a widget without a tip fails the step.
TEST(LoopProgram, TheTipStepPrintsWhatTheWidgetsTipSays) {
    std::filesystem::path dir = TestFolder();
    std::string flow = (dir / "tip.flow").string();
    // The first tip names no point and is answered for the widget's middle, 115 10; the second
    // gives its own. The last widget has no tip, which makes the whole run end with 1 although the
    // earlier tips were printed.
    std::ofstream(flow) << "show panel 0x98300\ntip 0x98302\ntip 0x98302 3 4\ntip 0x98303\n";
    Outcome tips = run("--ui-flow " + flow + " plugins");
    EXPECT_EQ(tips.status, 1) << tips.output;
    EXPECT_NE(tips.output.find("user: line 2: tip 0x98302 at 115 10: \"coloured text at 115 10\""), std::string::npos)
        << tips.output;
    EXPECT_NE(tips.output.find("user: line 3: tip 0x98302 at 3 4: \"coloured text at 3 4\""), std::string::npos);
    EXPECT_NE(tips.output.find("line 4: tip: the widget 0x98303 has no tip"), std::string::npos) << tips.output;
}

// On the manual clock three minutes of idle steps take no real time (the watchdog's limit is real):
// the steps see the clock at exactly the idle time, while the fixture's task waits in its yields.
TEST(LoopProgram, OnTheManualClockIdleStepsTakeNoRealTime) {
    std::string flow = (TestFolder() / "idle.flow").string();
    // The limit is 30 real seconds while the steps idle for 180, so the run can succeed only if
    // idling does not really wait.
    std::ofstream(flow) << "limit 30\naction 0x98305\nidle 150\nfixture-note due\nidle 30\nfixture-note renewed\n";
    Outcome idled = run("--clock manual --ui-flow " + flow + " plugins");
    ASSERT_EQ(idled.status, 0) << idled.output;
    EXPECT_NE(idled.output.find("fixture note due at 150000 ms\n"), std::string::npos) << idled.output;
    EXPECT_NE(idled.output.find("fixture note renewed at 180000 ms\n"), std::string::npos) << idled.output;
}

TEST(LoopProgram, TheWatchdogEndsAFlowThatRunsOverItsLimit) {
    std::filesystem::path dir = TestFolder();
    std::string flow = (dir / "spin.flow").string();
    std::ofstream(flow) << "limit 1\naction 0x98307\n";
    Outcome spun = run("--ui-flow " + flow + " plugins");
    EXPECT_EQ(spun.status, 1) << spun.output;
    // Other failures end with status 1 too, so the watchdog's own text is what tells that it ended
    // the flow.
    EXPECT_NE(spun.output.find(HostLoop::kWatchdogError), std::string::npos) << spun.output;
}

}  // namespace
