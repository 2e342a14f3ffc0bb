#pragma once
// The thumbnail grid's drawing: the items of the grid's data from the first row the panel's scroll
// bar shows, each a square thumbnail of the size the panel's number field gives with its frame and
// its name below, as many columns as fit; the scroll range that reaches the last row; and the hit
// rectangles of what it drew. A picture is scaled into its square, an icon centred at its own
// size, an item without a thumbnail crossed out in red.

#include "DVControlView.h"

#include <cstdint>

class IGraphicsPort;

class inVORNImageSearchWidgetControlView : public DVControlView {
public:
    // Interface colours: the background, a thumbnail's frame (selected), a name (selected).
    static constexpr int32_t kBackgroundColour = 3;
    static constexpr int32_t kFrameColour = 9;
    static constexpr int32_t kSelectedColour = 16;
    static constexpr int32_t kNameColour = 55;
    static constexpr int32_t kSelectedNameColour = 17;
    static constexpr double kFrameLineWidth = 0.5;
    static constexpr double kPlaceholderLineWidth = 2.0;

    explicit inVORNImageSearchWidgetControlView(Boss* boss) : DVControlView(boss) {}
    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;

    // The panel's size field, truncated (0 without it).
    int32_t getScale() const;
    // The scroll bar's value: the first row shown (0 without it).
    int32_t getScrollPos() const;
    // A value outside the new range becomes its minimum.
    void setScrollRange(int32_t minimum, int32_t maximum);
};
