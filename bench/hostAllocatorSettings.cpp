// Every bench program runs with the host program's allocator settings, taken before main.

#include "HostAllocator.h"

namespace {

const bool applied = (applyHostAllocatorSettings(), true);

}  // namespace
