#pragma once
// A change that is put back whole when it fails: it runs inside an abortable host sequence with a
// mark taken at the start; finish(false) rolls back to the mark, and the sequence is committed
// (folding into its parent) when the scope ends.
//
// @code
//   dtpUndoScope change("VORN split mounted item");
//   if (!change.finish(item.split(...)))
//       ...  // the document is as it was before the split
// @endcode

#include "dtpPageFactory.h"
#include "dtpVORNCommandSequence.h"

#include <cstdint>
#include <memory>

class dtpUndoScope {
public:
    explicit dtpUndoScope(const char* name) {
        if (dtpPageFactory* factory = dtpPageFactory::getInstance())
            fSequence = factory->createCommandSequence(name, true);
        if (fSequence)
            fMark = fSequence->setMark();
    }
    ~dtpUndoScope() {
        if (fSequence)
            fSequence->commit();
    }
    dtpUndoScope(const dtpUndoScope&) = delete;
    dtpUndoScope& operator=(const dtpUndoScope&) = delete;

    // Rolls back to the start unless ok; answers ok.
    bool finish(bool ok) {
        if (!ok && fSequence && fMark >= 0)
            fSequence->rollBackTo(fMark);
        return ok;
    }

private:
    std::unique_ptr<dtpVORNCommandSequence> fSequence;
    int32_t fMark = -1;
};
