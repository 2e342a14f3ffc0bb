// The logic plug-in's command sequence, timed under its translated name.
#include "inVORNCommandSequence.h"

inVORNCommandSequence::inVORNCommandSequence(const PMString& name, bool abortable)
    : inVORNBaseCommandSequence(name, abortable),
      fTiming(std::make_unique<dtpPerformance::Item>(dtpPerformance::kFunctionState, name.Translated().GetPlatformString(), std::u16string())) {}

inVORNCommandSequence::~inVORNCommandSequence() { fTiming.reset(); }
