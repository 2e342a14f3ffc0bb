#pragma once
// The host's progress bar over a range. The headless host shows nothing: every bar is recorded with
// the positions it was set to, and the user's cancel comes from a script (cancel once a bar reaches
// a position).

#include "PMString.h"

#include <deque>
#include <string>
#include <vector>

class IPMUnknown;

class RangeProgressBar {
public:
    // The bar opens at the minimum; the options after the range are taken for the callers' form.
    RangeProgressBar(const PMString& title, int32_t minimum, int32_t maximum, bool = false, bool cancellable = true,
                     IPMUnknown* = nullptr, int32_t = 0);
    ~RangeProgressBar();
    RangeProgressBar(const RangeProgressBar&) = delete;
    RangeProgressBar& operator=(const RangeProgressBar&) = delete;

    // Clamped to the range.
    void SetPosition(int32_t position);
    // True once the user cancelled a cancellable bar.
    bool WasCancelled() const;

private:
    size_t record_;
    int32_t minimum_, maximum_;
    bool cancellable_;
};

struct ProgressRecord {
    std::u16string title;
    std::vector<int32_t> positions;
    std::vector<std::u16string> tasks{};  // of a task bar, in the order they began
    bool cancelled = false;
    bool aborted = false;
    bool closed = false;
};

// Every kind of bar records here.
class ProgressRecorder {
public:
    // The next bar opened is cancelled once it is set to this position or beyond.
    void QueueCancelAt(int32_t position) { cancels_.push_back(position); }
    const std::vector<ProgressRecord>& Records() const { return records_; }
    size_t PendingCancels() const { return cancels_.size(); }

    // For the bars: a new record at its first position, which takes the next queued cancel.
    size_t Open(const PMString& title, int32_t position);
    // Records the position; a cancellable bar is cancelled once it reaches its queued position.
    void Move(size_t record, int32_t position, bool cancellable);
    ProgressRecord& Record(size_t record) { return records_[record]; }

private:
    std::deque<int32_t> cancels_;
    std::vector<ProgressRecord> records_;
    std::vector<int32_t> cancelAt_;  // per record; -1 when the bar is not to be cancelled
};
