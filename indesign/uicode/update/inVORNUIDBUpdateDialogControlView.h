#pragma once
// The update / write-back dialog's panel: after a resize the update tree and the object-list tree
// share the room above the select-all box again.

#include "CControlView.h"

class inVORNUIDBUpdateDialogControlView : public CControlView {
public:
    using CControlView::CControlView;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;
};
