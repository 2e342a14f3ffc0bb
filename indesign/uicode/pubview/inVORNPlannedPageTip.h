#pragma once
// The plan widget's tip: every line of the cell under the mouse.

#include "AbstractTip.h"

class inVORNPlannedPageTip : public AbstractTip {
public:
    explicit inVORNPlannedPageTip(Boss* boss) : AbstractTip(boss) {}
    PMString GetTipText(const PMPoint& mousePosition) override;
};
