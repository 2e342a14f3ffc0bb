#pragma once
// The type-ahead search dialog's panel: drawn and resized as the host's panels are.

#include "CControlView.h"

class inVORNUITypeaheadSearchDialogControlView : public CControlView {
public:
    using CControlView::CControlView;
};
