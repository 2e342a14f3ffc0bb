#pragma once
// The C library allocator's settings of the host program, in one place so that the benches,
// which stand for the host program, measure the plug-ins' code as it runs there.

#include <malloc.h>

// No fast bins: the record model's many small nodes, freed in bulk with a large tree, are served
// slower from them afterwards (reading a 100,000-child XML record cost 2 to 3 times per child what
// a 1,000-child one costs with them, the same without); the document and import benches and the
// client's SOAP work are no slower without. Called before the program allocates much.
inline void applyHostAllocatorSettings() { mallopt(M_MXFAST, 0); }
