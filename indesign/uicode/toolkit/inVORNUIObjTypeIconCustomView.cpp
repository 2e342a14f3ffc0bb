// The object-type icon view: its icon by name, decoded, rendered or drawn as PNG art.
#include "inVORNUIObjTypeIconCustomView.h"

#include "AcquireWaitCursor.h"
#include "IGraphicsPort.h"
#include "IImportPreview.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"
#include "VecCharXfer.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUIDataFactory.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNViewDrawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

using dtpVORNIconUtils::dtpIconColour;
using dtpVORNIconUtils::dtpVORNUIData;

namespace {

// Draws an icon chosen by the widget's string data. Each Draw reads the name again, prepares PNG
// art when the name differs from the last applied one, and asks getPreview for pixels, with the
// missing icon as fallback. It then paints the background and on it the PNG art, the pixels or a
// cross-out, in that order of preference. The pixel buffers belong to the icon data, and the view
// holds bare pointers to them, one for the normal and one for the highlighted look.
const char* const kIconViewCategory = "inVORNUIObjTypeIconCustomView";

// Scales components from the range 0 to 1 up to 0 to 255. The conversion cuts off the fraction, so
// 0.5 becomes 127.
dtpIconColour toIconColour(const RealAGMColor& colour) {
    return {uint16_t(colour.red * 255), uint16_t(colour.green * 255), uint16_t(colour.blue * 255)};
}

// The caller does not own the result. It is null when the lookup gives nothing or gives data of
// another type, so callers test it before use.
dtpVORNUIData* iconData(const std::u16string& name) {
    dtpVORNIconUtils::dtpVORNUIDataFactory factory;
    return dynamic_cast<dtpVORNUIData*>(getUIDBFacade().getUIData(name, factory));
}

bool isPNG(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size test comes first, so memcmp cannot read past a short buffer. Eight bytes that are
    // just the signature do not count as a PNG.
    return bytes.size() > sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

}  // namespace

// A state other than 1 clears the highlight.
bool inVORNUIObjTypeIconCustomView::Hilite(int32_t state) {
    SetHighlight(state == 1);
    return GetHighlight();
}

// The pixels are not copied, so the icon data must outlive their use in Draw. One image record
// serves both looks, since they share the same width and height.
void inVORNUIObjTypeIconCustomView::setImage(dtpVORNUIData& icon) {
    image_ = inVORNViewDrawing::imageRecord(icon.getWidth(), icon.getHeight(), icon.getNormalPixels());
    normalPixels_ = icon.getNormalPixels();
    highlightedPixels_ = icon.getHighlightedPixels();
}

// The buffer must hold three bytes per pixel in red, green, blue order without row padding: a 2 by
// 2 icon takes 12 bytes. A null previewer or buffer leaves everything untouched.
void inVORNUIObjTypeIconCustomView::renderPreview(IImportPreview* previewer, IPMStream* stream,
                                                  const dtpIconColour& colour, uint8_t* pixels,
                                                  const dtpVORNUIData& icon) {
    if (!previewer || !pixels) return;
    const size_t count = size_t(icon.getWidth()) * icon.getHeight();
    // Filling with the background first gives that colour to pixels the previewer does not write.
    for (size_t i = 0; i < count; ++i)
        pixels[i * 3] = uint8_t(colour.red), pixels[i * 3 + 1] = uint8_t(colour.green), pixels[i * 3 + 2] = uint8_t(colour.blue);
    previewer->Create24bitRGBPreview(pixels, int32_t(icon.getWidth()), int32_t(icon.getHeight()), stream, false);
    // Pure green marks what the picture leaves transparent.
    for (size_t i = 0; i < count; ++i)
        if (pixels[i * 3] == 0 && pixels[i * 3 + 1] == 255 && pixels[i * 3 + 2] == 0)
            pixels[i * 3] = uint8_t(colour.red), pixels[i * 3 + 1] = uint8_t(colour.green), pixels[i * 3 + 2] = uint8_t(colour.blue);
}

bool inVORNUIObjTypeIconCustomView::getPreview(int32_t, int32_t, const RealAGMColor& normal,
                                               const RealAGMColor& highlighted) {
    const dtpIconColour normalColour = toIconColour(normal), highlightedColour = toIconColour(highlighted);
    dtpVORNUIData* icon = nullptr;
    // This lookup is tried before the wait cursor appears, so an icon it can supply is shown
    // without one. The requested width and height play no part, as the icon keeps its own size.
    if (dtpVORNIconUtils::getImage(iconName_, normalColour, highlightedColour, icon)) {
        setImage(*icon);
        return true;
    }
    AcquireWaitCursor waiting;
    icon = iconData(iconName_);
    if (!icon || icon->getBytes().empty()) return false;
    // Pixels that the icon data already holds are used as they are.
    if (icon->getNormalPixels()) {
        setImage(*icon);
        return true;
    }
    VecCharXfer bytes(icon->getBytes());
    std::unique_ptr<IPMStream> stream = StreamUtil::CreateMemoryStreamRead(&bytes);
    if (!stream) return false;
    InterfacePtr<IImportPreview> previewer = inVORNViewDrawing::previewerFor(stream.get());
    if (!previewer) return false;
    renderPreview(previewer.get(), stream.get(), normalColour, icon->getNormalPixels(), *icon);
    stream->Rewind();
    renderPreview(previewer.get(), stream.get(), highlightedColour, icon->getHighlightedPixels(), *icon);
    setImage(*icon);
    return true;
}

std::u16string inVORNUIObjTypeIconCustomView::pngFileFor(const std::u16string& iconName) {
    std::u16string name = dtpVORNAppDataHolder::makeValidFileName(iconName);
    if (name != iconName) {
        // Two names that sanitise alike ("a/b", "a_b") keep files of their own.
        uint32_t hash = 2166136261u;
        for (char16_t c : iconName) hash = (hash ^ c) * 16777619u;
        // A dash, eight hexadecimal digits and the closing null take 10 of the 16 characters.
        char text[16];
        std::snprintf(text, sizeof text, "-%08x", hash);
        name += dtpVORNStringUtils::fromUTF8(text);
    }
    name += u".png";
    const std::u16string folder =
        inVORNRecordAccess::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder);
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(dtpVORNStringUtils::toUTF8(folder)), ec);
    // Links and dot segments are resolved on both sides, so the comparison of parents below works
    // on real locations: a file directly in the folder passes, while one reached through ".." has
    // another parent and is refused.
    const fs::path file = fs::weakly_canonical(root / dtpVORNStringUtils::toUTF8(name), ec);
    if (folder.empty() || ec || file.parent_path() != root) {
        DTP_LOG(dtpLog::kError, "The icon file of %ls would lie outside %ls\n", iconName.c_str(), folder.c_str());
        return u"";
    }
    return dtpVORNStringUtils::fromUTF8(file.string());
}

void inVORNUIObjTypeIconCustomView::afterApplyToWidget() {
    // The old art goes first, so an early return below cannot leave the previous name's picture on
    // show.
    pngArt_.reset();
    // Set before the steps that can fail, so that a name whose icon cannot be prepared is not
    // looked up and written again at each repaint.
    applied_ = true;
    InterfacePtr<IStringData> stringData(this, IID_ISTRINGDATA);
    if (!DTP_ASSERT(stringData)) return;
    appliedName_ = stringData->GetString().GetText();
    if (appliedName_.empty()) return;
    dtpVORNUIData* icon = iconData(appliedName_);
    // Icons that already have pixels need no file, and other formats are left to getPreview.
    if (!icon || icon->getNormalPixels() || !isPNG(icon->getBytes())) return;
    const std::u16string file = pngFileFor(appliedName_);
    if (file.empty()) return;
    const std::string path = dtpVORNStringUtils::toUTF8(file);
    if (!dtpMessageRecorder::writePrivateFile(path, icon->getBytes().data(), icon->getBytes().size())) {
        DTP_LOG(dtpLog::kError, "Cannot write the icon file %s\n", path.c_str());
        return;
    }
    auto art = std::make_unique<PNGArt>();
    // The art is kept only if it accepts the file; otherwise pngArt_ stays null and Draw goes on
    // to the pixels.
    if (art->SetFile(path)) pngArt_ = std::move(art);
}

void inVORNUIObjTypeIconCustomView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> gPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(gPort)) return;
    gPort->gsave();
    InterfacePtr<IStringData> stringData(this, IID_ISTRINGDATA);
    if (!DTP_ASSERT(stringData)) {
        // The saved graphics state has to be restored on this early exit too, to balance the gsave
        // above.
        gPort->grestore();
        return;
    }
    iconName_ = stringData->GetString().GetText();
    // The applied_ flag covers the first Draw, when an empty name would equal the still empty
    // appliedName_.
    if (!applied_ || iconName_ != appliedName_) afterApplyToWidget();
    const RealAGMColor normal = inVORNViewDrawing::interfaceColour(kNormalColour);
    const RealAGMColor highlighted = inVORNViewDrawing::interfaceColour(kHighlightedColour);
    // The frame is rebased to the origin and keeps its size alone, so the centring below works
    // from 0, 0.
    const PMRect frame{0, 0, GetFrame().Width(), GetFrame().Height()};
    const int32_t width = int32_t(frame.Width()), height = int32_t(frame.Height());
    bool found = getPreview(width, height, normal, highlighted);
    if (!found) {
        iconName_ = kMissingIcon;
        // Without this the view could keep pointers to the previous icon when the missing icon
        // cannot be found either. The changed iconName_ lasts for this Draw, as the next one reads
        // the string data again.
        normalPixels_ = highlightedPixels_ = nullptr;
        found = getPreview(width, height, normal, highlighted);
    }
    const bool highlight = GetHighlight();
    const RealAGMColor& background = highlight ? highlighted : normal;
    inVORNViewDrawing::fill(gPort.get(), frame, background);
    // PNG art is tested before the pixels, so it is drawn even when getPreview failed and the name
    // was switched to the missing icon.
    if (pngArt_) {
        // Rounding down keeps the offset whole: art 16 wide in a frame 21 wide starts at 10.5 - 8
        // = 2.5, which becomes 2. The grestore at the end undoes the shift.
        gPort->translate(std::floor(frame.Width() / 2 - pngArt_->GetWidth() / 2),
                         std::floor(frame.Height() / 2 - pngArt_->GetHeight() / 2));
        pngArt_->Draw(gPort.get(), PMMatrix());
    } else if (found && !iconName_.empty() && normalPixels_) {
        DTP_LOG_CATEGORY(dtpLog::kFinest, kIconViewCategory, "Draw - showing preview (%ls)\n", iconName_.c_str());
        DTP_LOG_CATEGORY(dtpLog::kFinest, kIconViewCategory, "iw %f, ih %f, fw %f, fh %f, xo %f, yo %f\n",
                         double(image_.bounds.xMax), double(image_.bounds.yMax), frame.Width(), frame.Height(),
                         frame.Width() / 2 - image_.bounds.xMax * 0.5, frame.Height() / 2 - image_.bounds.yMax * 0.5);
        // The record's size fits both buffers, so switching the look needs no more than another
        // base address.
        image_.baseAddr = highlight ? highlightedPixels_ : normalPixels_;
        inVORNViewDrawing::drawCentred(gPort.get(), frame, image_);
    } else {
        DTP_LOG_CATEGORY(dtpLog::kFinest, kIconViewCategory, "Draw - NO preview (%ls)\n", iconName_.c_str());
        inVORNViewDrawing::crossOut(gPort.get(), frame, background);
    }
    gPort->grestore();
}

CREATE_PMINTERFACE(inVORNUIObjTypeIconCustomView, kinVORNUIObjTypeIconCustomViewImpl);
