#pragma once
// The task detail dialog's panel: resized as the host's panels are, then the columns follow the
// folder tree's right edge, split in two while the tree is shown (complete mode).

#include "CControlView.h"

class inVORNPanelControlDataAdaptor;

class inVORNUITaskDetailDialogControlView : public CControlView {
public:
    // The gap between the two columns, on either side of the middle.
    static constexpr double kColumnGap = 5;

    using CControlView::CControlView;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;
    // The task's texts, the comment and the variable list reach the folder tree's right edge; while
    // the tree is shown they end before the middle and the tree and the save kind begin after it.
    static void layOutColumns(const inVORNPanelControlDataAdaptor& dialog);
};
