#pragma once
// The host's progress bar over a number of tasks. The headless host shows nothing: the bar is
// recorded with the text of each task begun, and the user's cancel comes from the queue the
// range bars use (cancel once the bar reaches a number of tasks begun).

#include "PMString.h"

class TaskProgressBar {
public:
    TaskProgressBar(const PMString& title, int32_t numberOfTasks, bool = false, bool cancellable = true);
    ~TaskProgressBar();
    TaskProgressBar(const TaskProgressBar&) = delete;
    TaskProgressBar& operator=(const TaskProgressBar&) = delete;

    // Begins the next task under that text.
    void SetTaskText(const PMString& text);
    // Ends the bar before its tasks are done (a failed step).
    void Abort();
    // True once the user cancelled a cancellable bar.
    bool WasCancelled() const;

private:
    size_t record_;
    int32_t tasks_;
    int32_t begun_ = 0;
    bool cancellable_;
};
