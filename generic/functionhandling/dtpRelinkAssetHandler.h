#pragma once
// The process-wide state of relinking a document's images to the server's files: the asset
// objects not (yet) relinked and how many were. Image frames record into it while they relink;
// the relink action that reports it comes with scripting.

#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <mutex>
#include <set>

class dtpRelinkAssetHandler {
public:
    static dtpRelinkAssetHandler& getInstance();

    // An object whose asset is not relinked yet; an empty reference is ignored.
    void addProblemObject(const dtpVORNObjectRef& object);
    // Counts one relinked object and takes it off the problems.
    void setObjectDone(const dtpVORNObjectRef& object);
    std::set<dtpVORNObjectRef> getProblemObjects() const;
    int32_t getDoneCount() const;
    // Starts a new relink run.
    void reset();

private:
    mutable std::mutex fLock;
    std::set<dtpVORNObjectRef> fProblems;
    int32_t fDone = 0;
};
