// The host's progress bar for generic code.
#include "inVORNProgressBar.h"

namespace {

constexpr int32_t kFirstPosition = 0;
constexpr int32_t kLastPosition = 100;

}  // namespace

inVORNProgressBar::inVORNProgressBar(const std::u16string& title)
    : fBar(PMString(title, false), kFirstPosition, kLastPosition, false, true, nullptr, 0) {}

// The position goes to the bar unchanged, without clamping, so callers keep to the constructor's
// scale, where 50 stands half way along.
void inVORNProgressBar::setPosition(int32_t position) { fBar.SetPosition(position); }

bool inVORNProgressBar::wasCancelled() { return fBar.WasCancelled(); }
