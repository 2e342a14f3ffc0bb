#pragma once
// A progress bar of the host over the range 0 to 100, shown while the generic code waits for
// the server; destroying it closes the bar.

#include <cstdint>

class dtpVORNProgressBar {
public:
    virtual ~dtpVORNProgressBar() = default;
    virtual void setPosition(int32_t position) = 0;
    // True once the user cancelled the wait.
    virtual bool wasCancelled() = 0;
};
