// The counted wait cursor.
#include "AcquireWaitCursor.h"

#include "HostUI.h"

// Construction takes one hold on the wait cursor; destruction gives it back.
AcquireWaitCursor::AcquireWaitCursor() { HostUI::Current().AcquireWaitCursor(); }

AcquireWaitCursor::~AcquireWaitCursor() { HostUI::Current().ReleaseWaitCursor(); }
