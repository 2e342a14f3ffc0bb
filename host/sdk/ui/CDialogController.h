#pragma once
// Base of a plug-in's dialog controller: every step does nothing and validation accepts.

#include "CPMUnknown.h"
#include "IDialogController.h"

class CDialogController : public CPMUnknown<IDialogController> {
public:
    explicit CDialogController(Boss* boss) : CPMUnknown<IDialogController>(boss) {}
    void InitializeDialogFields(IActiveContext*) override {}
    WidgetID ValidateDialogFields(IActiveContext*) override { return kInvalidWidgetID; }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
    void UserCancelled() override {}
};
