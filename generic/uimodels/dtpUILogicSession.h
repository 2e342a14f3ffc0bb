#pragma once
// The logic plug-in's session operations as the user-interface models see them: the slots of the
// logic plug-in's session façade that the bridge dtpUIDBInterface forwards, without any host type,
// declared from the one list both use (dtpLogicSessionSlots.h). The plug-in implements it over the
// façade it looks up on the host; tests implement it as a fake.

#include "dtpLogicSessionSlots.h"

class dtpUILogicSession {
public:
    virtual ~dtpUILogicSession() = default;

#define DTP_UI_LOGIC_SESSION_SLOT(result, name, parameters, arguments) virtual result name parameters = 0;
    DTP_LOGIC_SESSION_SLOTS(DTP_UI_LOGIC_SESSION_SLOT)
#undef DTP_UI_LOGIC_SESSION_SLOT
};
