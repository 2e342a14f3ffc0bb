#pragma once
// An import provider: tells how much of a stream it can import and imports it into a database. The
// tagged-text provider reads UTF-16 code units (16-bit values) and makes a new story without frames.

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "TextIDs.h"
#include "UIDRef.h"

class IImportProvider : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIMPORTPROVIDER.value };
    enum ImportAbility : int32_t { kCannotImport = 0, kPartialImport = 1, kFullImport = 2 };
    // Leaves the stream at its beginning again when it can.
    virtual ImportAbility CanImportThisStream(IPMStream* stream) = 0;
    // The imported object (the null reference when nothing was imported) goes to result.
    virtual ErrorCode ImportThis(IDataBase* db, IPMStream* stream, int32_t flags, UIDRef* result) = 0;
};
