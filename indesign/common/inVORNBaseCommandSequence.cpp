// A host command sequence that ends, commits or aborts when its owner is destroyed.
#include "inVORNBaseCommandSequence.h"

#include "dtpLog.h"

// Wraps one host command sequence, held in either the abortable or the plain pointer, never both.
// commit() ends the abortable sequence and nulls its pointer, which leaves the destructor nothing
// to abort. Marks index into fMarks and work only while the abortable sequence is open.
inVORNBaseCommandSequence::inVORNBaseCommandSequence(const PMString& name, bool abortable) {
    if (abortable) {
        fAbortSequence = CmdUtils::BeginAbortableCmdSeq();
        if (DTP_ASSERT(fAbortSequence)) fAbortSequence->SetName(name);
    } else {
        fSequence = CmdUtils::BeginCommandSequence();
        if (DTP_ASSERT(fSequence)) fSequence->SetName(name);
    }
}

inVORNBaseCommandSequence::~inVORNBaseCommandSequence() {
    if (fAbortSequence)
        CmdUtils::AbortCommandSequence(fAbortSequence);
    else if (fSequence)
        CmdUtils::EndCommandSequence(fSequence);
    fMarks.clear();
}

void inVORNBaseCommandSequence::commit() {
    if (!fAbortSequence) return;
    CmdUtils::EndCommandSequence(fAbortSequence);
    fAbortSequence = nullptr;
}

int32_t inVORNBaseCommandSequence::setMark() {
    if (fAbortSequence) fMarks.push_back(CmdUtils::SetSequenceMark(fAbortSequence));
    // With two marks already set, a third gives 3 - 1 = 2. With none it gives -1, which
    // rollBackTo() ignores.
    return static_cast<int32_t>(fMarks.size()) - 1;
}

void inVORNBaseCommandSequence::rollBackTo(int32_t index) {
    if (!fAbortSequence || index < 0 || static_cast<size_t>(index) >= fMarks.size()) return;
    CmdUtils::RollBackCommandSequence(fAbortSequence, fMarks[static_cast<size_t>(index)]);
}
