// Jobs and flow steps that a plug-in adds to the host program: listed by the help, run with the
// log-in options, checked before anything starts.
#include "ProgramRun.h"
#include "TestFolder.h"

#include "DocumentModel.h"
#include "HostApp.h"
#include "JobDeadline.h"
#include "JobOutcome.h"
#include "JobOutput.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

ProgramOutcome runWithFixture(const std::string& arguments, const std::string& environment = "") {
    return RunProgram(environment + " " + VORNHOST_PROGRAM + " --plugins " + FIXTURE_PLUGIN_DIR + " " + arguments);
}

TEST(HostJobs, TheHelpListsThePlugInsJobsAndSteps) {
    const ProgramOutcome help = runWithFixture("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Jobs and flow steps of the plug-in Fixture:"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("fixture-job [ARGS]  print the arguments and the log-in"), std::string::npos);
    EXPECT_NE(help.output.find("(flow) fixture-note WORD"), std::string::npos);
    EXPECT_EQ(help.output.find("loaded 1 plug-in(s)"), std::string::npos);  // listed, not started
}

TEST(HostJobs, AJobGetsItsArgumentsAndTheLogInButShowsNoPassword) {
    const ProgramOutcome done = runWithFixture("--db-server http://vorn.invalid --db-user demo fixture-job a b",
                                               "VORN_DB_PASSWORD=s3cret-word");
    EXPECT_EQ(done.status, 0) << done.output;
    EXPECT_NE(done.output.find("fixture job: a b\nlog-in: http://vorn.invalid demo, password given"), std::string::npos)
        << done.output;
    EXPECT_EQ(done.output.find("s3cret-word"), std::string::npos);

    const ProgramOutcome failed = runWithFixture("fixture-job fail", "env -u VORN_DB_PASSWORD");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.output.find("password not given"), std::string::npos) << failed.output;
}

TEST(HostJobs, AJobNoPlugInHasIsAWrongCommandLine) {
    const ProgramOutcome outcome = runWithFixture("frobnicate");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("unknown job frobnicate"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("fixture job"), std::string::npos);
}

// A job's own check refuses its arguments before the plug-ins start; a job may ask for the server
// edition.
TEST(HostJobs, AJobsCheckRunsBeforeStartUpAndItsEditionIsSet) {
    const ProgramOutcome wrong = runWithFixture("fixture-edition a b");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("vornhost: fixture-edition takes one word"), std::string::npos) << wrong.output;
    EXPECT_EQ(wrong.output.find("edition:"), std::string::npos) << wrong.output;
    EXPECT_EQ(wrong.output.find("result:"), std::string::npos) << "nothing ran: " << wrong.output;

    const ProgramOutcome server = runWithFixture("fixture-edition a");
    EXPECT_EQ(server.status, 0) << server.output;
    EXPECT_NE(server.output.find("edition: server"), std::string::npos) << server.output;
}

// --timeout bounds the whole job. A script without a deadline of its own stops at the job's, the
// job fails saying so, and what it left open is closed unsaved; work that never looks at the
// deadline is ended once the grace after it has passed. A job within its time is not touched.
// Whether a job was stopped or ended shows in what it printed; the bounds on the wall clock keep
// the margins a loaded machine needs to start the host.
TEST(HostJobs, TheJobsTimeLimitStopsScriptsAndEndsWorkThatDoesNotStop) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
    const std::filesystem::path script = TestFolder() / "endless.jsx";
    std::ofstream(script) << "var doc = app.fixture.newDocument(1);\nwhile (true) {}\n";

    const ProgramOutcome stopped = runWithFixture("--timeout 0.5 run " + script.string());
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    // Stopped at the deadline, not ended after it.
    for (const char* line : {"closed Untitled-1\n",
                             "failed: the job ran past its time limit of 0.5 seconds\n",
                             "result: failed (2 failed steps)\n"})
        EXPECT_NE(stopped.output.find(line), std::string::npos) << line << stopped.output;

    const Clock::time_point start = Clock::now();
    const ProgramOutcome ended = runWithFixture("--timeout 0.5 fixture-wait 30");
    EXPECT_LT(seconds(start), 20) << "not the job's 30 s";
    EXPECT_GE(seconds(start), 0.5 + JobDeadline::kGraceSeconds);
    EXPECT_EQ(ended.status, 1) << ended.output;
    EXPECT_EQ(ended.output.find("waited"), std::string::npos) << ended.output;
    EXPECT_TRUE(ended.output.ends_with("failed: the job ran past its time limit of 0.5 seconds, and it was ended when "
                                       "it did not stop\nresult: failed (1 failed step)\n"))
        << ended.output;

    const ProgramOutcome inTime = runWithFixture("--timeout 60 fixture-wait 0.1");
    EXPECT_EQ(inTime.status, 0) << inTime.output;
    EXPECT_TRUE(inTime.output.ends_with("waited\nresult: done\n")) << inTime.output;
}

// Past the deadline a job's document is neither saved nor drawn: the job was stopped part-way.
TEST(JobDeadline, PastItTheJobsOutputsAreLeftOut) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    const std::filesystem::path saved = TestFolder() / "stopped.vdoc";
    const std::filesystem::path drawn = TestFolder() / "stopped.pdf";
    JobDeadline::Start(1e-3);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(JobOutput::Save(db, saved.string()));
    EXPECT_FALSE(JobOutput::DrawPDF(db, drawn.string()));
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(drawn));
    const std::vector<std::string>& failed = JobOutcome::FailedSteps();
    EXPECT_NE(std::find(failed.begin(), failed.end(),
                        "the document's save to " + saved.string() +
                            " left out: the job ran past its time limit of 0.001 seconds"),
              failed.end());
    JobDeadline::Clear();
    EXPECT_TRUE(JobOutput::Save(db, saved.string()));
}

TEST(HostJobs, APlugInsFlowStepRunsWhereTheFlowHasIt) {
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path flow = folder / "flow.txt";
    std::ofstream(flow) << "fixture-note before\njob\nfixture-note after\n";
    const ProgramOutcome outcome = runWithFixture("--ui-flow " + flow.string() + " fixture-job middle");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    const size_t before = outcome.output.find("fixture note before");
    const size_t job = outcome.output.find("fixture job: middle");
    const size_t after = outcome.output.find("fixture note after");
    ASSERT_NE(after, std::string::npos) << outcome.output;
    EXPECT_LT(before, job);
    EXPECT_LT(job, after);

    std::ofstream(flow) << "fixture-note\n";
    const ProgramOutcome wrong = runWithFixture("--ui-flow " + flow.string() + " plugins");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("flow line 1: fixture-note takes one word"), std::string::npos) << wrong.output;
}

}  // namespace
