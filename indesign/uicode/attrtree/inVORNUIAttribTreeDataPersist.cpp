// The persistent options of an attribute tree widget and their stream form.
#include "inVORNUIAttribTreeDataPersist.h"

#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "inVORNUIStructureTreeOptionsPersist.h"
#include "inVORNUIAttribTreeID.h"

// Moves the three options of an attribute tree between the widget and a stream, one flag after the
// other. The order is the format: expand attributes, show check boxes, all groups. Each member is
// handed to transferFlag and then takes the value that comes back, so the same three lines serve
// either direction. The static writer sends the same sequence from plain values, without a widget,
// and must keep the same order. The stream must not be null.
void inVORNUIAttribTreeDataPersist::ReadWrite(IPMStream* stream, ImplementationID) {
    expandAttributes = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, expandAttributes);
    showCheckBoxes = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, showCheckBoxes);
    allGroups = inVORNUIStructureTreeOptionsPersist::transferFlag(*stream, allGroups);
}

void inVORNUIAttribTreeDataPersist::writeOptions(IPMStream& stream, bool expandAttributes, bool showCheckBoxes,
                                                 bool allGroups) {
    // The order in the braces is the order in the stream. The returned values are dropped because
    // there is no member to take them.
    for (bool flag : {expandAttributes, showCheckBoxes, allGroups}) inVORNUIStructureTreeOptionsPersist::transferFlag(stream, flag);
}

CREATE_PERSIST_PMINTERFACE(inVORNUIAttribTreeDataPersist, kinVORNUIAttribTreeDataPersistImpl);
