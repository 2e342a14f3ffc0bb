#pragma once
// The state of one document run (an update, a layer action, a relink, the apply of differences,
// the walk over a group's or a story's items): the template-section parts found so far and the
// tally of updated items. The outermost Scope owns it and ends it with the run; code inside the
// run reaches it through current(); a scope opened inside a run joins that run. Outside a run
// there is none: sections scan afresh and counting is kept nowhere.
//
// @code
//   dtpRunContext::Scope run;               // for the whole update
//   run.counts().reset();
//   ... items update and count through dtpUpdateCounts::ofRun() ...
//   run.counts().logUpdates(showAlert);
// @endcode

#include "dtpSaveAndRestore.h"
#include "dtpSectionPartCache.h"
#include "dtpUpdateCounts.h"

#include <memory>

class dtpRunContext {
public:
    class Scope {
    public:
        Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        dtpRunContext& context() { return *fCurrent.get(); }
        dtpUpdateCounts& counts() { return context().updateCounts; }

    private:
        std::unique_ptr<dtpRunContext> fOwned;  // the outermost scope's only
        dtpSaveAndRestore<dtpRunContext*> fCurrent;
    };

    // The run going on; null outside a run.
    static dtpRunContext* current() { return running(); }

    dtpSectionPartCache sectionParts;
    dtpUpdateCounts updateCounts;

private:
    static dtpRunContext*& running();
};
