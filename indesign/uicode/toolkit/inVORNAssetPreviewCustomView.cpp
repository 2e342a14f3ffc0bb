// The asset preview: a file rendered by the import previews, or the fallback icon.
#include "inVORNAssetPreviewCustomView.h"

#include "AcquireWaitCursor.h"
#include "IGraphicsPort.h"
#include "IImportPreview.h"
#include "ISysFileData.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"
#include "dtpLog.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIID.h"
#include "inVORNViewDrawing.h"

#include <algorithm>
#include <cmath>

// Draws the preview of the file named in the widget's system-file data, keeping the rendered
// pixels between draws. Draw compares that name with lastFile_: a new name goes through
// createPreview, the same name reuses record_, and whatever cannot be shown falls through to the
// icon or the cross-out. record_ describes the memory of pixels_, so the two are dropped and
// rebuilt together. An empty lastFile_ beside a set record_ means that the pixels are the icon's.
void inVORNAssetPreviewCustomView::releasePreview() {
    record_.reset();
    pixels_.clear();
    pixels_.shrink_to_fit();
}

// The stream and the previewer are obtained before the buffer is touched, so a return of 1 leaves
// the picture held so far, with its lastFile_, as it was.
int32_t inVORNAssetPreviewCustomView::createPreview(const std::u16string& file, int32_t width, int32_t height,
                                                    uint8_t fill) {
    // A view larger than the previews can render gets none.
    if (width <= 0 || height <= 0 || int64_t(width) * height > ImageSurface::kMaxPixels) return 1;
    std::unique_ptr<IPMStream> stream = StreamUtil::CreateFileStreamRead(dtpVORNStringUtils::toUTF8(file));
    if (!stream) return 1;
    InterfacePtr<IImportPreview> previewer = inVORNViewDrawing::previewerFor(stream.get());
    if (!previewer) return 1;
    // The buffer is reused only when it holds a rendered file of exactly this size; icon pixels,
    // marked by the empty lastFile_, are always replaced.
    if (!(record_ && width_ == width && height_ == height && !lastFile_.empty())) {
        releasePreview();
        // Three bytes a pixel, rows without padding: 200 by 100 takes 60000 bytes. The buffer gets
        // its size before the record is built on its address; resizing it later would leave the
        // record pointing at freed memory.
        pixels_.assign(size_t(width) * 3 * size_t(height), 0);
        record_ = inVORNViewDrawing::imageRecord(uint32_t(width), uint32_t(height), pixels_.data());
        width_ = width;
        height_ = height;
    }
    // A reused buffer still holds the previous file, so it is painted over first; pixels the
    // provider leaves alone then show the background grey.
    std::fill(pixels_.begin(), pixels_.end(), fill);
    {
        AcquireWaitCursor waiting;
        previewer->Create24bitRGBPreview(pixels_.data(), width, height, stream.get(), true);
    }
    ++renders_;
    // Set only after the render, so that the next Draw with this name takes the stored record.
    lastFile_ = file;
    return 0;
}

void inVORNAssetPreviewCustomView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> gPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(gPort)) return;
    // Each return below this point must restore the graphics state saved here.
    gPort->gsave();
    const RealAGMColor previewColour = inVORNViewDrawing::interfaceColour(kPreviewColour);
    const RealAGMColor fallbackColour = inVORNViewDrawing::interfaceColour(kFallbackColour);
    const PMRect frame{0, 0, GetFrame().Width(), GetFrame().Height()};
    InterfacePtr<ISysFileData> iImageSysFile(this, IID_ISYSFILEDATA);
    if (!DTP_ASSERT(iImageSysFile)) {
        gPort->grestore();
        return;
    }
    const std::u16string file = iImageSysFile->GetSysFile().GetText();
    if (!file.empty()) {
        bool shown = false;
        if (file != lastFile_) {
            // The grey nearest the mean of the three components: 0.2, 0.4 and 0.6 sum to 1.2,
            // times 255 / 3 gives 102, and adding 0.5 before the floor rounds to nearest.
            const uint8_t fill = uint8_t(
                std::floor((previewColour.red + previewColour.green + previewColour.blue) * 255 / 3 + 0.5));
            shown = createPreview(file, int32_t(frame.Width()), int32_t(frame.Height()), fill) == 0;
        } else {
            shown = record_.has_value();
        }
        if (shown) {
            inVORNViewDrawing::fill(gPort.get(), frame, previewColour);
            inVORNViewDrawing::drawCentred(gPort.get(), frame, *record_);
            gPort->grestore();
            return;
        }
    }
    // The fallback: the icon "noimage.gif", kept as a copy of its normal pixels.
    if (!lastFile_.empty() || !record_) {
        // Reached when a file's pixels are held or nothing is; an icon already held is drawn again
        // without being fetched.
        releasePreview();
        dtpVORNIconUtils::dtpVORNUIData* icon = nullptr;
        // Components from 0 to 1 become 0 to 255, cut off rather than rounded: 0.5 gives 127.
        const dtpVORNIconUtils::dtpIconColour background{uint16_t(fallbackColour.red * 255),
                                                         uint16_t(fallbackColour.green * 255),
                                                         uint16_t(fallbackColour.blue * 255)};
        if (dtpVORNIconUtils::getNoImage(background, icon)) {
            // Marks the pixels as the icon's, so a file name found at the next draw counts as new
            // and is tried.
            lastFile_.clear();
            pixels_.assign(icon->getNormalPixels(), icon->getNormalPixels() + size_t(icon->getWidth()) * icon->getHeight() * 3);
            record_ = inVORNViewDrawing::imageRecord(icon->getWidth(), icon->getHeight(), pixels_.data());
            width_ = int32_t(icon->getWidth());
            height_ = int32_t(icon->getHeight());
        }
    }
    if (record_) {
        inVORNViewDrawing::fill(gPort.get(), frame, fallbackColour);
        inVORNViewDrawing::drawCentred(gPort.get(), frame, *record_);
    } else {
        inVORNViewDrawing::crossOut(gPort.get(), frame, fallbackColour);
    }
    gPort->grestore();
}

CREATE_PMINTERFACE(inVORNAssetPreviewCustomView, kinVORNAssetPreviewCustomViewImpl);
