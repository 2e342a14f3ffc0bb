// The page preview's drawing and its decode cache.
#include "inVORNPagePreviewView.h"

#include "AcquireWaitCursor.h"
#include "HostSession.h"
#include "IGraphicsPort.h"
#include "IInterfaceColors.h"
#include "IWidgetParent.h"
#include "IinVORNPagePreviewData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"
#include "dtpLog.h"
#include "dtpPublicationViewGeometry.h"
#include "dtpVORNStringUtils.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIPublicationViewID.h"

#include <algorithm>

// Draws the actual page's picture from a cached decode. Draw takes the page rectangle from the
// data, forgets the cache keys when the data reports a change, and lets preparePicture decide
// whether createPreview has to decode. Success and failure have separate keys of file and size, so
// an unreadable file costs one attempt, not one per draw. The image record is built over the
// memory of pixels_, so the two have to be replaced together.
bool inVORNPagePreviewView::createPreview(const std::u16string& file, int32_t w, int32_t h, uint8_t grey) {
    ++decodes_;
    std::unique_ptr<IPMStream> stream = StreamUtil::CreateFileStreamRead(dtpVORNStringUtils::toUTF8(file));
    if (!stream) return true;
    InterfacePtr<IImportPreview> reader = inVORNViewDrawing::previewerFor(stream.get());
    if (!reader) return true;
    // The record is dropped before assign, which may move the pixel memory it was built on. Rows
    // are packed at three bytes a pixel: 100 by 50 needs 15000 bytes.
    if (!image_ || w != width_ || h != height_) {
        image_.reset();
        pixels_.assign(size_t(w) * 3 * size_t(h), 0);
        image_ = inVORNViewDrawing::imageRecord(uint32_t(w), uint32_t(h), pixels_.data());
        width_ = w;
        height_ = h;
    }
    // At an unchanged size the buffer still holds the previous picture; pixels the reader leaves
    // alone show the grey instead.
    std::fill(pixels_.begin(), pixels_.end(), grey);
    bool rendered = false;
    {
        AcquireWaitCursor waiting;
        rendered = reader->Create24bitRGBPreview(pixels_.data(), w, h, stream.get(), true);
    }
    if (!rendered) {
        // The buffer may be partly written. Without a record the next call sets up buffer and
        // record again, even at the same size.
        image_.reset();
        return true;
    }
    decodedFile_ = file;
    return false;
}

bool inVORNPagePreviewView::preparePicture(const std::u16string& file, const PMRect& r, uint8_t grey) {
    // Cleared keys are empty strings, so an empty name has to be turned away before it is compared
    // with them.
    if (file.empty()) return false;
    // Fractions are cut off: a rectangle 120.7 wide asks for 120 pixels, and a resize within the
    // same whole pixel reuses the picture.
    const int32_t w = int32_t(r.Width()), h = int32_t(r.Height());
    const bool sameAsDecoded = file == decodedFile_ && w == width_ && h == height_;
    if (sameAsDecoded) return image_.has_value();
    if (file == failedFile_ && w == failedWidth_ && h == failedHeight_) return false;
    if (!dtpPublicationViewGeometry::isDecodableSize(w, h)) return false;
    if (createPreview(file, w, h, grey)) {
        // Remembered until the data changes or names another file.
        decodedFile_.clear();
        failedFile_ = file;
        failedWidth_ = w;
        failedHeight_ = h;
        DTP_LOG(dtpLog::kWarning, "The page preview cannot read %s\n", dtpVORNStringUtils::toUTF8(file).c_str());
        return false;
    }
    failedFile_.clear();
    return true;
}

void inVORNPagePreviewView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> grPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(grPort)) return;
    InterfacePtr<IInterfaceColors> colors(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    if (!DTP_ASSERT(colors)) return;
    InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(parent)) return;
    InterfacePtr<IinVORNPagePreviewData> pageData(this, IID_IINVORNPAGEPREVIEWDATA);
    if (!DTP_ASSERT(pageData)) return;

    const PMRect frame{0, 0, GetFrame().Width(), GetFrame().Height()};
    const PMRect r = pageData->getPageRect({frame.Width(), frame.Height()});
    grPort->gsave();
    // takeChanged answers true once, so both keys have to be cleared here. Otherwise a file with
    // new content under the same name and size would keep its old picture or its old failure.
    if (pageData->takeChanged()) {
        decodedFile_.clear();
        failedFile_.clear();
    }
    RealAGMColor background, picture, outline;
    colors->GetRealRGBForColor(kBackgroundColour, background);
    colors->GetRealRGBForColor(kPictureColour, picture);
    colors->GetRealRGBForColor(kOutlineColour, outline);
    inVORNViewDrawing::fill(grPort.get(), frame, background);
    const uint8_t grey = dtpPublicationViewGeometry::fillGrey({picture.red, picture.green, picture.blue});
    // preparePicture has to come last in the condition and succeed, because the image record is
    // dereferenced below.
    if (pageData->hasPreview() && preparePicture(pageData->getFile(), r, grey)) {
        inVORNViewDrawing::fill(grPort.get(), r, picture);
        // The inner save confines the shift to the image; the outline below uses r, which is
        // already in view coordinates.
        grPort->gsave();
        grPort->translate(r.left, r.top);
        grPort->image(&*image_);
        grPort->grestore();
        grPort->setrgbcolor(outline.red, outline.green, outline.blue);
        grPort->rectangle(r);
        grPort->stroke();
    } else {
        inVORNViewDrawing::drawNoImage(grPort.get(), frame, background);
    }
    grPort->grestore();
}

CREATE_PMINTERFACE(inVORNPagePreviewView, kinVORNPagePreviewViewImpl);
