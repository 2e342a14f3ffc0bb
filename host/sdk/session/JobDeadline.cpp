// The job's deadline, kept for the whole process.
#include "JobDeadline.h"

#include <cstdio>

namespace JobDeadline {
namespace {

// Keeps one optional deadline for the whole process. Starting a limit stores both its end moment
// on the steady clock and the seconds asked for, so the check compares times while the overrun
// message quotes the limit as given.
struct Limit {
    Clock::time_point when;
    double seconds = 0;
};
std::optional<Limit> gLimit;

}  // namespace

void Start(double seconds) {
    gLimit = Limit{Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
                   seconds};
}

void Clear() { gLimit.reset(); }

std::optional<Clock::time_point> When() {
    if (!gLimit) return std::nullopt;
    return gLimit->when;
}

bool Passed() { return gLimit && Clock::now() >= gLimit->when; }

std::string Overrun() {
    char text[96];
    // %g drops trailing zeros: 1 reads "1 second", 2.5 reads "2.5 seconds".
    std::snprintf(text, sizeof text, "the job ran past its time limit of %g second%s", gLimit ? gLimit->seconds : 0.0,
                  gLimit && gLimit->seconds == 1 ? "" : "s");
    return text;
}

}  // namespace JobDeadline
