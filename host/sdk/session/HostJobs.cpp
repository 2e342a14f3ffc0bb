// The plug-ins' jobs and flow steps, found among the loaded plug-ins' resources.
#include "HostJobs.h"

#include "HostApp.h"
#include "IPlugIn.h"

#include <cstdlib>
#include <cstring>

// Gathers what the loaded plug-ins offer the host program: jobs, flow steps, help text and log
// counts. The functions in HostJobs keep no state; each walks the plug-ins in load order and reads
// their resources afresh, so a plug-in loaded later is seen by the next call. The request built
// here is what a job's runner is given.
HostJobRequest HostJobRequest::FromEnvironment(std::vector<std::string> arguments, std::string server,
                                               std::string user) {
    const char* password = std::getenv("VORN_DB_PASSWORD");
    // An unset variable becomes an empty password, as a string must not be built from null.
    return {std::move(arguments), std::move(server), std::move(user), password ? password : ""};
}

namespace HostJobs {

// The first match in load order wins, so a job of the same name in a later plug-in is not reached.
// The answer points at the plug-in's own entry.
const HostJobDefinition* FindJob(const HostApp& app, const std::string& name) {
    for (IPlugIn* plugIn : app.PlugIns())
        for (const HostJobDefinition& job : plugIn->GetResources().jobs)
            if (name == job.name) return &job;
    return nullptr;
}

const HostFlowStepDefinition* FindFlowStep(const HostApp& app, const std::string& verb) {
    for (IPlugIn* plugIn : app.PlugIns())
        for (const HostFlowStepDefinition& step : plugIn->GetResources().flowSteps)
            if (verb == step.verb) return &step;
    return nullptr;
}

std::string Usage(const HostApp& app) {
    std::string text;
    for (IPlugIn* plugIn : app.PlugIns()) {
        const PlugInResources& resources = plugIn->GetResources();
        if (resources.jobs.empty() && resources.flowSteps.empty()) continue;
        text += std::string("\nJobs and flow steps of the plug-in ") + plugIn->GetName() + ":\n";
        for (const HostJobDefinition& job : resources.jobs) text += std::string("  ") + job.usage + "\n";
        for (const HostFlowStepDefinition& step : resources.flowSteps)
            text += std::string("    (flow) ") + step.usage + "\n";
    }
    return text;
}

HostLogTally LogTally(const HostApp& app) {
    HostLogTally sum;
    for (IPlugIn* plugIn : app.PlugIns()) {
        if (!plugIn->GetResources().logTally) continue;
        // Asked once per plug-in, so its counts and texts come from the same answer.
        const HostLogTally tally = plugIn->GetResources().logTally();
        sum.errors += tally.errors;
        sum.warnings += tally.warnings;
        // Texts are joined plug-in by plug-in, not by time, and not cut to a limit.
        sum.firstErrors.insert(sum.firstErrors.end(), tally.firstErrors.begin(), tally.firstErrors.end());
        sum.firstWarnings.insert(sum.firstWarnings.end(), tally.firstWarnings.begin(), tally.firstWarnings.end());
    }
    return sum;
}

}  // namespace HostJobs
