// The Shift key, answered from the UI's queue.
#include "KeyStates.h"

#include "HostUI.h"

bool IsShiftKeyPressed() { return HostUI::Current().AskShiftKey(); }
