#pragma once
// Snapshots of a page or of an area of a spread: drawn into a display list, then rendered with
// cairo at a scale and resolution and exported as a JPEG image into a byte sink.
//
//   SnapshotUtilsEx snapshot(pageRef, 0.5, 0.5, 150, 72, true);
//   if (snapshot.Draw(kDrawFlags) == kSuccess && snapshot.ExportImageToJPEG(sink, 0, 2) == kSuccess) ...

#include "GraphicsPort.h"
#include "HostTypes.h"
#include "IXferBytes.h"
#include "UIDRef.h"

#include <cstdint>

class SnapshotUtilsEx {
public:
    // JPEG qualities of the export.
    enum Quality : int32_t { kLow = 0, kMedium = 1, kHigh = 2, kMaximum = 3 };

    // The whole page.
    SnapshotUtilsEx(const UIDRef& page, double xScale, double yScale, double resolution, double minResolution,
                    bool fullResolutionImages);
    // The area of the spread, in the spread's inner coordinates.
    SnapshotUtilsEx(const UIDRef& spread, const PMRect& area, double xScale, double yScale, double resolution,
                    double minResolution, bool fullResolutionImages);

    // Draws the area's items over a white ground; kFailure when there is nothing to draw from.
    ErrorCode Draw(int32_t drawFlags);
    // Renders what was drawn and writes it as a baseline JPEG; kFailure for an empty image or a sink
    // that takes less than all bytes.
    ErrorCode ExportImageToJPEG(IXferBytes& out, int32_t encoding, int32_t quality);

    // What a test may check: the area on the pasteboard, the image size and settings, the display list.
    const PMRect& GetArea() const { return area_; }
    int32_t GetPixelWidth() const;
    int32_t GetPixelHeight() const;
    double GetResolution() const { return resolution_; }
    double GetMinResolution() const { return minResolution_; }
    bool GetFullResolutionImages() const { return fullResolutionImages_; }
    const std::vector<DisplayItem>& GetDisplayList() const { return port_.Items(); }

private:
    UIDRef spread_;
    PMRect area_;
    double xScale_, yScale_, resolution_, minResolution_;
    bool fullResolutionImages_;
    bool grounded_ = false;  // the list starts with the white ground over the whole area
    GraphicsPort port_;
};
