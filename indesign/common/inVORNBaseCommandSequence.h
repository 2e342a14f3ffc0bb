#pragma once
// A host command sequence, plain or abortable, begun when the object is made and ended (plain, or
// committed) or aborted (abortable, not committed) when it is destroyed.

#include "CmdUtils.h"
#include "dtpVORNCommandSequence.h"

#include <vector>

class inVORNBaseCommandSequence : public dtpVORNCommandSequence {
public:
    // name: an untranslated string key of the plug-in.
    inVORNBaseCommandSequence(const PMString& name, bool abortable);
    ~inVORNBaseCommandSequence() override;
    inVORNBaseCommandSequence(const inVORNBaseCommandSequence&) = delete;
    inVORNBaseCommandSequence& operator=(const inVORNBaseCommandSequence&) = delete;

    // Keeps an abortable sequence's changes; nothing for a plain or committed one.
    void commit() override;
    // The new mark's index; on a plain or committed sequence the last index set before (or -1).
    int32_t setMark() override;
    // Undoes what followed the mark; nothing for an unknown index or without an abortable sequence.
    void rollBackTo(int32_t index) override;

private:
    ICommandSequence* fSequence = nullptr;
    IAbortableCmdSeq* fAbortSequence = nullptr;
    std::vector<SequenceMark> fMarks;
};
