// Jobs and flow steps that a plug-in adds to the host program: listed by the help, run with the
// log-in options, checked before anything starts.
#include "ProgramRun.h"
#include "TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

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
