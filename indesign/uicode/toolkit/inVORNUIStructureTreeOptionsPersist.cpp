// The persistent options of an object-tree widget and their stream form.
#include "inVORNUIStructureTreeOptionsPersist.h"

#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "inVORNUIID.h"

// Stores four on/off options as consecutive 16-bit words, in one fixed order that reading and
// writing share. The same helper serves both directions: when writing it hands back the value it
// was given, so the members stay as they were.
bool inVORNUIStructureTreeOptionsPersist::transferFlag(IPMStream& stream, bool value) {
    int16_t word = value ? 1 : 0;
    stream.XferInt16(word);
    // A stored word other than 1, such as 2, reads as off.
    return word == 1;
}

void inVORNUIStructureTreeOptionsPersist::ReadWrite(IPMStream* stream, ImplementationID) {
    allowDrag = transferFlag(*stream, allowDrag);
    showDetails = transferFlag(*stream, showDetails);
    // Older data ends after two or three flags: the missing ones are off.
    const auto more = [stream] { return stream->IsWriting() || stream->GetStreamState() != IPMStream::kStreamStateEOF; };
    if (more())
        noRefreshOnAttach = transferFlag(*stream, noRefreshOnAttach);
    else
        setNoRefreshOnAttach(false);
    // The stream state is asked again here, because reading the third flag may have reached the
    // end.
    if (more())
        spareFlag = transferFlag(*stream, spareFlag);
    else
        setSpareFlag(false);
}

void inVORNUIStructureTreeOptionsPersist::writeOptions(IPMStream& stream, bool allowDrag, bool showDetails,
                                                       bool noRefreshOnAttach, bool spare) {
    // The order must match ReadWrite, since the words carry no labels.
    for (bool flag : {allowDrag, showDetails, noRefreshOnAttach, spare}) transferFlag(stream, flag);
}

CREATE_PERSIST_PMINTERFACE(inVORNUIStructureTreeOptionsPersist, kinVORNUIStructureTreeOptionsPersistImpl);
