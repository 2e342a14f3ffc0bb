#pragma once
// The area of the planned page view and the page preview, laid out by the setting "PV" (one of
// them, or both in halves), below the variant line while a market plan's planned page is selected.

#include "CControlView.h"

class inVORNPagesPanelControlView : public CControlView {
public:
    explicit inVORNPagesPanelControlView(Boss* boss) : CControlView(boss) {}
    void SetFrame(const PMRect& frame, bool invalidate = true) override;
};
