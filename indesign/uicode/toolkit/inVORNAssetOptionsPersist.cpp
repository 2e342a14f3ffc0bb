// The asset options of a panel and their stream form.
#include "inVORNAssetOptionsPersist.h"

#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "inVORNUIID.h"

void inVORNAssetOptionsPersist::ReadWrite(IPMStream* stream, ImplementationID) {
    stream->XferInt32(sizeOption);
    stream->XferReal(sizeValue);
}

CREATE_PERSIST_PMINTERFACE(inVORNAssetOptionsPersist, kinVORNAssetOptionsPersistImpl);
