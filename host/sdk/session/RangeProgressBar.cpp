// The headless host's progress bars: recorded, and cancelled from a script.
#include "RangeProgressBar.h"

#include "HostApp.h"

#include <algorithm>

// Records progress bars in the application's recorder: a bar opens a record at its minimum, keeps
// the index, sends its clamped positions there and marks the record closed when destroyed. Queued
// cancels are handed out one per opened bar, oldest first, and take effect as positions arrive.
size_t ProgressRecorder::Open(const PMString& title, int32_t position) {
    records_.push_back({title.Translated().GetText(), {position}});
    int32_t cancelAt = -1;
    if (!cancels_.empty()) {
        cancelAt = cancels_.front();
        cancels_.pop_front();
    }
    // Pushed for every record, -1 included, so that one index serves both vectors.
    cancelAt_.push_back(cancelAt);
    return records_.size() - 1;
}

void ProgressRecorder::Move(size_t record, int32_t position, bool cancellable) {
    records_[record].positions.push_back(position);
    // With 50 queued, moves to 20 and then 60 cancel the bar at 60; moving back below 50 leaves it
    // cancelled.
    if (cancellable && cancelAt_[record] >= 0 && position >= cancelAt_[record]) records_[record].cancelled = true;
}

RangeProgressBar::RangeProgressBar(const PMString& title, int32_t minimum, int32_t maximum, bool, bool cancellable,
                                   IPMUnknown*, int32_t)
    : minimum_(minimum), maximum_(std::max(minimum, maximum)), cancellable_(cancellable) {
    record_ = HostApp::Current()->ProgressBars().Open(title, minimum_);
}

RangeProgressBar::~RangeProgressBar() { HostApp::Current()->ProgressBars().Record(record_).closed = true; }

void RangeProgressBar::SetPosition(int32_t position) {
    HostApp::Current()->ProgressBars().Move(record_, std::clamp(position, minimum_, maximum_), cancellable_);
}

bool RangeProgressBar::WasCancelled() const { return HostApp::Current()->ProgressBars().Record(record_).cancelled; }
