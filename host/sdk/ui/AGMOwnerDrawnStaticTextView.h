#pragma once
// A static text that draws itself: its background (nothing by default, a derived view fills it),
// then its text in the session's font.

#include "DVControlView.h"

class AGMOwnerDrawnStaticTextView : public DVControlView {
public:
    // The text's size and its baseline below the view's top.
    static constexpr double kTextSize = 11;
    static constexpr double kBaseline = 13;

    explicit AGMOwnerDrawnStaticTextView(Boss* boss) : DVControlView(boss) {}
    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;
    virtual void DrawBackgroundFill(IPMUnknown* viewPort, SysRgn updateRgn) {}
};
