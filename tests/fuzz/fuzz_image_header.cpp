// Fuzz target: the pixel size read from an image file's header.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "ImageHeader.h"

VORN_FUZZ_TARGET(image_header) { (void)ImageHeader::ReadSize(FuzzHost::get().file("input.img", data, size)); }
