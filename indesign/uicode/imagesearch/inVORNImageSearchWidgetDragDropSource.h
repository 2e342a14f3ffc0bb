#pragma once
// The image search grid's drag source: drags the selected image as an asset of its own object,
// sized at 100 per cent, with the session's (or the front document's) versions.

#include "IDragDrop.h"

class inVORNImageSearchWidgetDragDropSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    // Only while an image is selected.
    bool WillDrag() const override;
    bool DoAddDragContent(IDragDropController* controller) override;

    // The asset size option of a dragged image and its value.
    static constexpr int32_t kAssetSizeOption = 5;
    static constexpr double kAssetSizeValue = 100.0;
};
