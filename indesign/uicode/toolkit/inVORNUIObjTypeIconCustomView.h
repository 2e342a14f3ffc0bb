#pragma once
// The icon of a server object type or a standard icon, drawn centred on a background that follows
// the view's highlight: a GIF decoded by dtpVORNIconUtils, a PNG drawn by the host's PNG art, or
// what an import-preview provider renders; "MissingIcon.gif" when the name has no icon, and a red
// cross-out line when that is missing too. The icon's name is the widget's string data, where
// inVORNObjectIconWidget::setIconName puts it.

#include "DVControlView.h"
#include "GraphicsPort.h"
#include "IInterfaceColors.h"
#include "PNGArt.h"
#include "dtpVORNIconUtils.h"

#include <memory>
#include <string>

class IImportPreview;
class IPMStream;

class inVORNUIObjTypeIconCustomView : public DVControlView {
public:
    // The interface colours of the background, normal and highlighted.
    static constexpr int32_t kNormalColour = 3;
    static constexpr int32_t kHighlightedColour = 16;
    static constexpr const char16_t* kMissingIcon = u"MissingIcon.gif";

    explicit inVORNUIObjTypeIconCustomView(Boss* boss) : DVControlView(boss) {}

    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;
    // Highlighted for state 1; answers whether it is.
    bool Hilite(int32_t state);
    // After the widget's data changed: a PNG icon is written into the data folder's "tmp" (one
    // sanitised name component, never outside it) and drawn from there by the host's PNG art. The
    // stand-in has no apply callback: Draw calls it when the name differs from the last applied.
    void afterApplyToWidget();
    bool getPreview(int32_t width, int32_t height, const RealAGMColor& normal, const RealAGMColor& highlighted);
    void setImage(dtpVORNIconUtils::dtpVORNUIData& icon);
    void renderPreview(IImportPreview* previewer, IPMStream* stream, const dtpVORNIconUtils::dtpIconColour& colour,
                       uint8_t* pixels, const dtpVORNIconUtils::dtpVORNUIData& icon);

    // The file a PNG icon of the name is written to: "tmp" of the data folder, the name made a
    // valid file name (with a hash of the name when that changed it) and ".png"; empty when the
    // name gives none or the file would lie outside "tmp".
    static std::u16string pngFileFor(const std::u16string& iconName);

private:
    std::u16string iconName_;
    AGMImageRecord image_{};
    uint8_t* normalPixels_ = nullptr;  // the icon's, which the session front keeps
    uint8_t* highlightedPixels_ = nullptr;
    std::unique_ptr<PNGArt> pngArt_;
    std::u16string appliedName_;
    bool applied_ = false;
};
