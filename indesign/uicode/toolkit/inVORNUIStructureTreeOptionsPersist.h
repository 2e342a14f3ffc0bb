#pragma once
// The persistent options of an object-tree widget. Streamed as four 16-bit flags (allow drag,
// show details, no refresh on attach, spare); data of an older layout with two or three flags
// reads the missing ones as off, and nothing is read past the stream's end.

#include "CPMUnknown.h"
#include "IinVORNUIStructureTreeOptions.h"

class IPMStream;

class inVORNUIStructureTreeOptionsPersist : public CPMUnknown<IinVORNUIStructureTreeOptions> {
public:
    using CPMUnknown<IinVORNUIStructureTreeOptions>::CPMUnknown;

    void setAllowDrag(bool allow) override { SetPersistent(allowDrag, allow); }
    bool getAllowDrag() const override { return allowDrag; }
    void setNoRefreshOnAttach(bool noRefresh) override { SetPersistent(noRefreshOnAttach, noRefresh); }
    bool getNoRefreshOnAttach() const override { return noRefreshOnAttach; }
    void setSpareFlag(bool spare) override { SetPersistent(spareFlag, spare); }
    bool getSpareFlag() const override { return spareFlag; }
    void setShowDetails(bool show) override { SetPersistent(showDetails, show); }
    bool getShowDetails() const override { return showDetails; }

    void ReadWrite(IPMStream* stream, ImplementationID);
    // Writes the four flags in stream order, as a view resource gives a widget its options.
    static void writeOptions(IPMStream& stream, bool allowDrag, bool showDetails, bool noRefreshOnAttach, bool spare);
    // One flag as a 16-bit value, read or written; only exactly 1 reads as set. The plug-in's other
    // tree options stream their flags the same way.
    static bool transferFlag(IPMStream& stream, bool value);

private:
    bool allowDrag = false;
    bool noRefreshOnAttach = false;
    bool spareFlag = false;
    bool showDetails = false;
};
