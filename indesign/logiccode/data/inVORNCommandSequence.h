#pragma once
// The logic plug-in's command sequence: the host sequence, timed under its translated name.

#include "dtpPerformance.h"
#include "inVORNBaseCommandSequence.h"

#include <memory>

class inVORNCommandSequence : public inVORNBaseCommandSequence {
public:
    inVORNCommandSequence(const PMString& name, bool abortable);
    // Ends the timing first, then the sequence.
    ~inVORNCommandSequence() override;

private:
    std::unique_ptr<dtpPerformance::Item> fTiming;
};
