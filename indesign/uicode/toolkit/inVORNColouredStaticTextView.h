#pragma once
// A static text on the panels' coloured background (interface colour 14): the background is
// filled before the host draws the text.

#include "AGMOwnerDrawnStaticTextView.h"

#include <cstdint>

class inVORNColouredStaticTextView : public AGMOwnerDrawnStaticTextView {
public:
    static constexpr int32_t kBackgroundColour = 14;

    explicit inVORNColouredStaticTextView(Boss* boss) : inVORNColouredStaticTextView(boss, kBackgroundColour) {}
    void DrawBackgroundFill(IPMUnknown* viewPort, SysRgn updateRgn) override;

protected:
    inVORNColouredStaticTextView(Boss* boss, int32_t colour) : AGMOwnerDrawnStaticTextView(boss), colour_(colour) {}

private:
    int32_t colour_;
};
