// The persistent options of an attribute tree widget and their stream form.
#include "inVORNUIAttribTreeDataPersist.h"

#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "inVORNUIStructureTreeOptionsPersist.h"

void inVORNUIAttribTreeDataPersist::ReadWrite(IPMStream* stream, ImplementationID) {
    allowDrag = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, allowDrag);
    showCheckBoxes = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, showCheckBoxes);
    allGroups = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, allGroups);
}

CREATE_PERSIST_PMINTERFACE(inVORNUIAttribTreeDataPersist, kinVORNUIAttribTreeDataPersistImpl);
