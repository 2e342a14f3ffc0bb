// The last lines of a job: its failed steps, its warnings summed up, and its result.
#include "JobOutcome.h"

#include <algorithm>
#include <cctype>

namespace JobOutcome {
namespace {

// One line of text: trailing white space dropped, line breaks inside as spaces.
std::string oneLine(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // Each character is replaced on its own, so a "\r\n" inside the text becomes two spaces.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Containment counts in either direction, so a short reason matches the longer alert that quotes
// it and the other way round. An empty text never counts as a repeat.
bool repeats(const std::string& text, const std::vector<std::string>& listed) {
    return std::any_of(listed.begin(), listed.end(), [&text](const std::string& line) {
        return !text.empty() && (line.find(text) != std::string::npos || text.find(line) != std::string::npos);
    });
}

std::string plural(uint64_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Built on first use and kept for the life of the process, so steps add up across calls.
std::vector<std::string>& steps() {
    static std::vector<std::string> failed;
    return failed;
}

}  // namespace

Report Summarise(const Account& account) {
    Report report;
    std::vector<std::string> failures;  // the texts already listed, without their prefix
    // Keeps the bare text for comparison: with its prefix, a listed line would no longer be found
    // inside a longer text.
    const auto fail = [&](const std::string& prefix, const std::string& text) {
        failures.push_back(oneLine(text));
        report.lines.push_back("failed: " + prefix + failures.back());
    };
    // Listed first and without a repeat check, so that the alerts and log errors below are
    // measured against them.
    for (const std::string& step : account.failedSteps) fail("", step);
    // An alert that shows the reason of a failed step already listed is not listed again.
    for (const std::string& alert : account.errorAlerts)
        if (!repeats(oneLine(alert), failures))
            fail("error alert: ", alert);
    // Counts down once per kept text, whether that text is listed or skipped as a repeat. With 5
    // logged errors and 3 texts, one of them a repeat, two lines are listed and "2 more errors"
    // follows.
    uint64_t unlisted = account.loggedErrors;
    for (const std::string& text : account.loggedErrorTexts) {
        if (!repeats(oneLine(text), failures)) fail("error in the log: ", text);
        if (unlisted) --unlisted;
    }
    size_t failedLines = failures.size();
    if (unlisted) {
        report.lines.push_back("failed: " + plural(unlisted, "more error") + " in the log (see the log file)");
        // The summary line counts as one failed step, however many errors it stands for.
        ++failedLines;
    }

    const uint64_t warnings = account.warningAlerts.size() + account.loggedWarnings;
    if (warnings) {
        // An alert is quoted before a log text; with neither text at hand only the counts are
        // given.
        std::string first = !account.warningAlerts.empty()     ? "alert: " + account.warningAlerts.front()
                            : !account.loggedWarningTexts.empty() ? "log: " + account.loggedWarningTexts.front()
                                                                  : std::string();
        report.lines.push_back("warnings: " + std::to_string(warnings) + " (" +
                               plural(account.warningAlerts.size(), "alert") + ", " +
                               std::to_string(account.loggedWarnings) + " in the log)" +
                               (first.empty() ? "" : ", the first: " + oneLine(first)));
    }
    report.failed = failedLines > 0;
    // The account's own result is used only here, when no failure line was written; warnings alone
    // do not fail the job.
    report.lines.push_back(report.failed ? "result: failed (" + plural(failedLines, "failed step") + ")"
                                         : "result: " + account.result);
    return report;
}

bool ReplyLoggedAnError(const std::u16string& reply) { return reply.find(u"<Log error=") != std::u16string::npos; }

void Fail(const std::string& step) { steps().push_back(step); }

const std::vector<std::string>& FailedSteps() { return steps(); }

}  // namespace JobOutcome
