// The headless host's task progress bars, recorded beside the range bars.
#include "TaskProgressBar.h"

#include "HostApp.h"

#include <algorithm>

// Writes the life of a task bar into the application's progress recorder, where each call finds
// the bar again by the record number obtained on opening; a negative task count becomes 0.
TaskProgressBar::TaskProgressBar(const PMString& title, int32_t numberOfTasks, bool, bool cancellable)
    : tasks_(std::max(0, numberOfTasks)), cancellable_(cancellable) {
    record_ = HostApp::Current()->ProgressBars().Open(title, 0);
}

TaskProgressBar::~TaskProgressBar() { HostApp::Current()->ProgressBars().Record(record_).closed = true; }

void TaskProgressBar::SetTaskText(const PMString& text) {
    ProgressRecorder& recorder = HostApp::Current()->ProgressBars();
    recorder.Record(record_).tasks.push_back(text.Translated().GetText());
    // Stops at the task count: with 3 tasks, a fourth text is still recorded but the bar stays at
    // 3.
    begun_ = std::min(begun_ + 1, tasks_);
    recorder.Move(record_, begun_, cancellable_);
}

void TaskProgressBar::Abort() { HostApp::Current()->ProgressBars().Record(record_).aborted = true; }

bool TaskProgressBar::WasCancelled() const { return HostApp::Current()->ProgressBars().Record(record_).cancelled; }
