#pragma once
// An import provider's previewer: the picture of a stream rendered into a caller's 24-bit RGB
// buffer of width x height pixels (3 bytes per pixel, rows without gaps), fitted and centred on
// what the buffer holds.

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "ImportPreviewIDs.h"

class IImportPreview : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIMPORTPREVIEW.value };
    // enlarge: a picture smaller than the buffer is scaled up to fit (else drawn at its own size).
    // False, the buffer as it was, for a stream that is no picture, a picture or buffer larger than
    // ImageSurface::kMaxPixels, or no buffer.
    virtual bool Create24bitRGBPreview(uint8_t* rgb, int32_t width, int32_t height, IPMStream* stream,
                                       bool enlarge) = 0;
};
