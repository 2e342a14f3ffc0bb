#pragma once
// The C library allocator's settings of the host program, in one place so that the benches,
// which stand for the host program, measure the plug-ins' code as it runs there.

#include <malloc.h>

// No fast bins: the record model's many small nodes, freed in bulk with a large tree, are served
// slower from them afterwards (reading a 100,000-child XML record cost 2 to 3 times per child what
// a 1,000-child one costs with them, the same without); the document and import benches and the
// client's SOAP work are no slower without.
// Fixed thresholds for mapping blocks and returning free memory: glibc starts with 128 KB for both
// and raises them only once a mapped block is freed, so until then a block of a few hundred KB
// taken and given back over and over (zlib's state per PDF page, the icon rows' pixels, a parse's
// buffers) is mapped or trimmed away each time, and its pages fault in again on the next use. Blocks
// up to 32 MB (glibc's own ceiling for the threshold) come from the heap, and an arena keeps up to
// 8 MB free at its top. A 100-page PDF took 23 to 32 ms with the defaults and takes 5; drawing
// the cached icon rows 15.7 ms and 1.7; the peak memory of the whole-job bench is unchanged.
// Called before the program allocates much.
inline void applyHostAllocatorSettings() {
    mallopt(M_MXFAST, 0);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}
