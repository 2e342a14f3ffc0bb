// The logic plug-in's session façade behind dtpUIDBInterface, looked up for one call.
#include "inVORNUILogicSession.h"

#include "HostSession.h"

std::shared_ptr<dtpUILogicSession> inVORNUILogicSession::lookUp() {
    Utils<IinVORNLogicCmd> logic;
    if (!logic) return nullptr;
    return std::make_shared<inVORNUILogicSession>(InterfacePtr<IinVORNLogicCmd>(logic.forget()));
}
