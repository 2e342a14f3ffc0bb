#pragma once
// The plug-in's backend of dtpUIDBInterface: the logic plug-in's session façade, looked up on the
// host's utilities boss for one call and released when the call ends. Every slot of the shared list
// (dtpLogicSessionSlots.h) forwards unchanged.

#include <memory>

#include "IinVORNLogicCmd.h"
#include "InterfacePtr.h"
#include "dtpUILogicSession.h"

class inVORNUILogicSession final : public dtpUILogicSession {
public:
    // The façade wrapped for one call; null when the logic plug-in is not loaded.
    static std::shared_ptr<dtpUILogicSession> lookUp();

    explicit inVORNUILogicSession(InterfacePtr<IinVORNLogicCmd> logic) : logic_(std::move(logic)) {}

#define IN_VORN_UI_FORWARD_SLOT(result, name, parameters, arguments) \
    result name parameters override { return logic_->name arguments; }
    DTP_LOGIC_SESSION_SLOTS(IN_VORN_UI_FORWARD_SLOT)
#undef IN_VORN_UI_FORWARD_SLOT

private:
    InterfacePtr<IinVORNLogicCmd> logic_;
};
