// The publication tree's display mode and its stream form.
#include "inVORNUIPublicationTreeDataPersist.h"

#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "inVORNUIPublicationViewID.h"

// Holds the mode and streams it as 16 bits. Setting an equal mode returns before PreDirty, so only
// a real change marks the object, and does so before the value changes.
void inVORNUIPublicationTreeDataPersist::set(int32_t mode) {
    if (mode == mode_) return;
    PreDirty();
    mode_ = mode;
}

void inVORNUIPublicationTreeDataPersist::ReadWrite(IPMStream* stream, ImplementationID) {
    // The same lines serve both directions: writing sends the copy, reading replaces it, and mode_
    // takes the result. A mode must fit in 16 bits to come back unchanged.
    int16_t stored = int16_t(mode_);
    stream->XferInt16(stored);
    mode_ = stored;
}

CREATE_PERSIST_PMINTERFACE(inVORNUIPublicationTreeDataPersist, kinVORNUIPublicationTreeDataPersistImpl);
