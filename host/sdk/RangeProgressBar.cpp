// The headless host's progress bars: recorded, and cancelled from a script.
#include "RangeProgressBar.h"

#include "HostApp.h"

#include <algorithm>

// Each bar adds one record to the current host's recorder and keeps its index, through which it
// later notes positions, cancellation and closing. The queued cancel positions are handed out one
// per bar, in order of construction.
RangeProgressBar::RangeProgressBar(const PMString& title, int32_t minimum, int32_t maximum, bool, bool cancellable,
                                   IPMUnknown*, int32_t)
    : minimum_(minimum), maximum_(std::max(minimum, maximum)), cancellable_(cancellable) {
    ProgressRecorder& recorder = HostApp::Current()->ProgressBars();
    record_ = recorder.records_.size();
    recorder.records_.push_back({title.Translated().GetText(), {minimum_}, false, false});
    int32_t cancelAt = -1;
    if (!recorder.cancels_.empty()) {
        cancelAt = recorder.cancels_.front();
        recorder.cancels_.pop_front();
    }
    // One value is pushed for each bar, -1 for no cancelling, so that record_ indexes this list as
    // well as records_.
    recorder.cancelAt_.push_back(cancelAt);
}

RangeProgressBar::~RangeProgressBar() { HostApp::Current()->ProgressBars().records_[record_].closed = true; }

void RangeProgressBar::SetPosition(int32_t position) {
    ProgressRecorder& recorder = HostApp::Current()->ProgressBars();
    // The constructor raises the maximum to at least the minimum, as std::clamp requires. With a
    // maximum of 10, a cancel position of 12 is not reached.
    position = std::clamp(position, minimum_, maximum_);
    ProgressRecord& record = recorder.records_[record_];
    record.positions.push_back(position);
    int32_t cancelAt = recorder.cancelAt_[record_];
    if (cancellable_ && cancelAt >= 0 && position >= cancelAt) record.cancelled = true;
}

bool RangeProgressBar::WasCancelled() const { return HostApp::Current()->ProgressBars().records_[record_].cancelled; }
