#pragma once
// What a job of the host program came to, told in its last lines: each step that failed (a step of
// the job, an error alert, an error the log took), the warnings summed up, and "result: ..." only
// when nothing failed; the exit status follows from it.
//
//     JobOutcome::Account account;
//     account.failedSteps.push_back("log-in to https://vorn.invalid as demo: no password given");
//     const JobOutcome::Report report = JobOutcome::Summarise(account);  // report.lines, report.failed

#include <cstdint>
#include <string>
#include <vector>

namespace JobOutcome {

struct Account {
    // Steps the job itself found failing, each named with its reason.
    std::vector<std::string> failedSteps;
    // The texts of the error and warning alerts shown during the run.
    std::vector<std::string> errorAlerts;
    std::vector<std::string> warningAlerts;
    // The errors and warnings the plug-in's log took (counts, and the first texts).
    uint64_t loggedErrors = 0;
    uint64_t loggedWarnings = 0;
    std::vector<std::string> loggedErrorTexts;
    std::vector<std::string> loggedWarningTexts;
    // What the job answers when it succeeds ("done" unless a script's result is given).
    std::string result = "done";
};

struct Report {
    std::vector<std::string> lines;  // the job's last lines, in order; the last says the outcome
    bool failed = false;
};

// An error the log took that repeats an alert or a failed step already listed is not listed again
// (the alerts and refusals are logged as well), but it is counted.
Report Summarise(const Account& account);

// Whether an action's or a request's reply carries an error entry of the log ("<Log error=...").
bool ReplyLoggedAnError(const std::u16string& reply);

// The steps failed so far in this process, for the runner's account. Every job names its own.
void Fail(const std::string& step);
const std::vector<std::string>& FailedSteps();

}  // namespace JobOutcome
