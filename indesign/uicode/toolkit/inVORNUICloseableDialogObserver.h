#pragma once
// The plug-in's dialog observer base: the host's OK and Cancel handling, and closing the dialog
// from a button of its own (CloseDialog). The plug-in's dialog observers derive from it.

#include "CDialogObserver.h"

class inVORNUICloseableDialogObserver : public CDialogObserver {
public:
    explicit inVORNUICloseableDialogObserver(Boss* boss) : CDialogObserver(boss) {}
};
