#pragma once
// The tip of a node in the panels' tree views: the text the tree's widget manager stored in the
// node widget's string data.

#include "AbstractTip.h"

class inVORNUIPanelTreeViewNodeTip : public AbstractTip {
public:
    explicit inVORNUIPanelTreeViewNodeTip(Boss* boss) : AbstractTip(boss) {}
    PMString GetTipText(const PMPoint& mouseLocation) override;
};
