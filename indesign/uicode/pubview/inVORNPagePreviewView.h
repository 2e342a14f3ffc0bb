#pragma once
// The page preview's drawing: the actual page's picture, decoded by the host's import previews at
// the size it is shown and kept for the draws that follow, centred on the view; the fallback
// picture without one. A picture that cannot be decoded is not tried again at the same size until
// the data reports a change or names another file.

#include "DVControlView.h"
#include "GraphicsPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class inVORNPagePreviewView : public DVControlView {
public:
    static constexpr int32_t kPictureColour = 0;
    static constexpr int32_t kBackgroundColour = 3;
    static constexpr int32_t kOutlineColour = 12;

    explicit inVORNPagePreviewView(Boss* boss) : DVControlView(boss) {}
    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;

    // Decodes the file at w by h pixels over the grey; true on failure (the last image is kept
    // unless it was already replaced by the new size).
    bool createPreview(const std::u16string& file, int32_t w, int32_t h, uint8_t grey);
    // How many times a picture was decoded, failures included (for tests).
    int32_t decodeCount() const { return decodes_; }

private:
    // Whether the picture can be drawn into r, decoding it first when needed.
    bool preparePicture(const std::u16string& file, const PMRect& r, uint8_t grey);

    std::optional<AGMImageRecord> image_;
    std::vector<uint8_t> pixels_;
    int32_t width_ = 0, height_ = 0;
    std::u16string decodedFile_;
    // The file and size whose decoding failed; not tried again.
    std::u16string failedFile_;
    int32_t failedWidth_ = 0, failedHeight_ = 0;
    int32_t decodes_ = 0;
};
