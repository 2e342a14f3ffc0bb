#pragma once
// Jobs and UI-flow steps that plug-ins add to the host program: each has a name, a usage line for
// the program's help and a runner. A plug-in lists them in its resources (PlugInResources::jobs,
// ::flowSteps); the program finds them among the loaded plug-ins. Runners get the job's arguments
// and the log-in of the program's options (--db-server, --db-user, the password from the
// environment variable VORN_DB_PASSWORD, never from the command line).
//
//   const HostJobDefinition kJobs[] = {{"my-job", "my-job FILE   what it does", runMyJob}};
//   int runMyJob(const HostJobRequest& request);  // an exit status: 0 done, 1 failed, 2 wrong arguments

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HostApp;

struct HostJobRequest {
    std::vector<std::string> arguments;  // after the job's name
    std::string dbServer;                // empty: no log-in asked for
    std::string dbUser;
    std::string dbPassword;  // a secret: never printed or logged

    // The request of the options and arguments given, the password read from VORN_DB_PASSWORD.
    static HostJobRequest FromEnvironment(std::vector<std::string> arguments, std::string server, std::string user);
};

// Exit statuses of a job runner, as the host program's.
enum HostJobStatus : int { kHostJobSucceeded = 0, kHostJobFailed = 1, kHostJobWrongArguments = 2 };

struct HostJobDefinition {
    const char* name;
    // The job's lines in the help, the name first ("name ARGS   what it does").
    const char* usage;
    int (*run)(const HostJobRequest& request);
    // Checks the arguments before the plug-ins start; false with the reason, and the program stops
    // as for a wrong command line, nothing run. Null: the runner checks them.
    bool (*check)(const std::vector<std::string>& arguments, std::string& error) = nullptr;
    // The job runs as the server edition (as with --server), as the jobs a server sends do.
    bool serverEdition = false;
};

// What a plug-in's log took so far in the run, for the job's account: counts, and the first texts
// of each level (UTF-8).
struct HostLogTally {
    uint64_t errors = 0;
    uint64_t warnings = 0;
    std::vector<std::string> firstErrors;
    std::vector<std::string> firstWarnings;
};

// A flow step acts when the flow reaches it; where names its line for messages ("line 3: ").
using HostFlowStepRun = std::function<bool(const std::string& where)>;

struct HostFlowStepDefinition {
    const char* verb;
    const char* usage;
    // Reads the step's words (the verb first) into the step that runs later; false with the reason
    // when the line is wrong.
    bool (*read)(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
};

namespace HostJobs {
// The job or step of that name among the app's plug-ins; null when none has it.
const HostJobDefinition* FindJob(const HostApp& app, const std::string& name);
const HostFlowStepDefinition* FindFlowStep(const HostApp& app, const std::string& verb);
// The help text of the plug-ins' jobs and steps, one block per plug-in that has any.
std::string Usage(const HostApp& app);
// What the logs of the app's plug-ins took, summed (PlugInResources::logTally).
HostLogTally LogTally(const HostApp& app);
}  // namespace HostJobs
