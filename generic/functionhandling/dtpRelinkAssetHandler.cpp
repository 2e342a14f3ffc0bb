// The relink state shared by the image frames of one relink run.
#include "dtpRelinkAssetHandler.h"

dtpRelinkAssetHandler& dtpRelinkAssetHandler::getInstance() {
    static dtpRelinkAssetHandler instance;
    return instance;
}

void dtpRelinkAssetHandler::addProblemObject(const dtpVORNObjectRef& object) {
    if (object.isEmpty()) return;
    std::lock_guard<std::mutex> guard(fLock);
    fProblems.insert(object);
}

void dtpRelinkAssetHandler::setObjectDone(const dtpVORNObjectRef& object) {
    std::lock_guard<std::mutex> guard(fLock);
    ++fDone;
    fProblems.erase(object);
}

std::set<dtpVORNObjectRef> dtpRelinkAssetHandler::getProblemObjects() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fProblems;
}

int32_t dtpRelinkAssetHandler::getDoneCount() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fDone;
}

void dtpRelinkAssetHandler::reset() {
    std::lock_guard<std::mutex> guard(fLock);
    fProblems.clear();
    fDone = 0;
}
