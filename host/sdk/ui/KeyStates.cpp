// The Shift key, answered from the UI's queue.
#include "KeyStates.h"

#include "HostApp.h"

bool IsShiftKeyPressed() { return HostApp::Current()->UI().AskShiftKey(); }
