#pragma once
// The time limit of the host program's job (vornhost --timeout S). Past its deadline no script
// starts and a running one stops (ScriptManager keeps every run to it, event handlers included),
// and the jobs' outputs are refused (JobOutput), so that a job stopped part-way writes no half-done
// document; the program then fails the job, saying so, and closes its documents without saving.
//
//     JobDeadline::Start(30);          // the job has 30 seconds from now
//     if (JobDeadline::Passed()) JobOutcome::Fail(JobDeadline::Overrun());

#include <chrono>
#include <optional>
#include <string>

namespace JobDeadline {

using Clock = std::chrono::steady_clock;

// How long a job may take to come back after its deadline before the program ends it: enough to
// stop its scripts, close its documents and tell its account, all of which follow the deadline at
// once; native work that never looks at the deadline (a server call waiting out its own time-out)
// is what it cuts short.
constexpr double kGraceSeconds = 3;

// The job has that many seconds from now; replaces an earlier deadline.
void Start(double seconds);
// No deadline any more.
void Clear();
// The deadline; none when no time limit was given.
std::optional<Clock::time_point> When();
bool Passed();
// Why a job past its deadline failed: "the job ran past its time limit of 5 seconds".
std::string Overrun();

}  // namespace JobDeadline
