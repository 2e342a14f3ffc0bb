#pragma once
// The state of the keyboard's modifier keys at this moment. The headless host answers from the
// UI's queue (up when it is empty) and records every question.

bool IsShiftKeyPressed();
