#pragma once
// The host's progress bar for generic code: a range bar from 0 to 100 with a cancel button,
// closed when the object goes.

#include "RangeProgressBar.h"
#include "dtpVORNProgressBar.h"

#include <string>

class inVORNProgressBar : public dtpVORNProgressBar {
public:
    explicit inVORNProgressBar(const std::u16string& title);
    void setPosition(int32_t position) override;
    bool wasCancelled() override;

private:
    RangeProgressBar fBar;
};
