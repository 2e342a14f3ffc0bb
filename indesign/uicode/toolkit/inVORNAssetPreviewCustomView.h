#pragma once
// The preview of the image file a panel chose (the widget's system-file data), rendered by the
// host's import-preview providers at the view's size, centred on interface colour 0; without a
// file, or when no provider renders it, the icon "noimage.gif" on interface colour 3, and without
// that icon a red cross-out line. A file is rendered once; a new file renders into the same
// buffer while the view keeps its size.

#include "DVControlView.h"
#include "GraphicsPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class inVORNAssetPreviewCustomView : public DVControlView {
public:
    static constexpr int32_t kPreviewColour = 0;
    static constexpr int32_t kFallbackColour = 3;

    explicit inVORNAssetPreviewCustomView(Boss* boss) : DVControlView(boss) {}

    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;
    // 0 when a preview was rendered, 1 otherwise.
    int32_t createPreview(const std::u16string& file, int32_t width, int32_t height, uint8_t fill);
    void releasePreview();

    // How many previews were rendered (for tests: a file drawn twice renders once).
    int32_t renderCount() const { return renders_; }
    const uint8_t* previewPixels() const { return pixels_.data(); }

private:
    std::optional<AGMImageRecord> record_;
    std::u16string lastFile_;  // empty while the fallback icon shows
    std::vector<uint8_t> pixels_;
    int32_t width_ = 0, height_ = 0;
    int32_t renders_ = 0;
};
