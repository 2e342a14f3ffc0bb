#pragma once
// Command sequences: a group of commands and changes that ends as one undo step. An abortable
// sequence can be aborted (everything undone), marked, and rolled back to a mark.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class ICommandSequence : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOMMANDSEQUENCE.value };
    // A translatable key is translated for the undo history.
    virtual void SetName(const PMString& name) = 0;
    virtual PMString GetName() const = 0;
};

class IAbortableCmdSeq : public ICommandSequence {
public:
    enum : uint32_t { kDefaultIID = IID_IABORTABLECMDSEQ.value };
};

// A position in an abortable sequence to roll back to. It lives until its sequence ends or a roll-back
// to an earlier mark passes over it.
struct SequenceMark {
    int32_t frame = 0;
    int64_t mark = -1;
};
