// The counted wait cursor.
#include "AcquireWaitCursor.h"

#include "HostApp.h"

AcquireWaitCursor::AcquireWaitCursor() { HostApp::Current()->UI().AcquireWaitCursor(); }

AcquireWaitCursor::~AcquireWaitCursor() { HostApp::Current()->UI().ReleaseWaitCursor(); }
