#pragma once
// The task panel's coloured static text: the same view on the panel background (interface colour 3).

#include "inVORNColouredStaticTextView.h"

class inVORNTaskColouredStaticTextView : public inVORNColouredStaticTextView {
public:
    static constexpr int32_t kBackgroundColour = 3;

    explicit inVORNTaskColouredStaticTextView(Boss* boss) : inVORNColouredStaticTextView(boss, kBackgroundColour) {}
};
