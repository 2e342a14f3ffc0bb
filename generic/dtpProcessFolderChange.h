#pragma once
// The process-wide subject that tells its observers (the log, the event-handler script folder)
// that the data folder changed or the log options were rewritten.

#include "Subject.h"

class dtpProcessFolderChange : public Subject {
public:
    // The one instance: created on first use, so that observers constructed during static
    // initialisation find it, and destroyed at unload.
    static dtpProcessFolderChange& instance();

private:
    dtpProcessFolderChange() = default;
};
