// The publication tree dialogs' parameters: one process-wide record and its setters.
#include "dtpPublicationTreeDialogParams.h"

// Keeps the current dialog request in one process-wide record that the setters overwrite and get
// exposes read-only. A setter clears the record before storing its own pointers, so no field
// survives from an earlier request. The record owns nothing it points to: the list a setter
// returns must live as long as the dialog reads the record. Release therefore clears the record
// before it frees the list.
dtpPublicationTreeDialogParams& dtpPublicationTreeDialogParams::instance() {
    static dtpPublicationTreeDialogParams params;
    return params;
}

const dtpPublicationTreeDialogParams& dtpPublicationTreeDialogParams::get() { return instance(); }

void dtpPublicationTreeDialogParams::clear() { instance() = dtpPublicationTreeDialogParams(); }

dtpPublicationTreeDialogParams::PathList dtpPublicationTreeDialogParams::preselect(const dtpIntPath& path) {
    PathList paths = std::make_unique<std::vector<dtpIntPath>>();
    if (!path.isRoot()) {
        paths->push_back(path);
        // The pointer is to the heap vector, not to the unique_ptr, so it stays right when the
        // list is moved to the caller or into a Scope. For the root it stays null, as the setter's
        // clear left it.
        instance().preselectedPaths = paths.get();
    }
    return paths;
}

dtpPublicationTreeDialogParams::PathList dtpPublicationTreeDialogParams::setForPlaceData(dtpPlaceData* placeData,
                                                                         const std::vector<dtpIntPath>* paths) {
    clear();
    instance().placeData = placeData;
    instance().preselectedPaths = paths;
    // Nothing is preselected through this list: the record points at the caller's own vector,
    // which must outlive the request. The empty list only lets the caller release as after the
    // other setters.
    return std::make_unique<std::vector<dtpIntPath>>();
}

dtpPublicationTreeDialogParams::PathList dtpPublicationTreeDialogParams::setForPagePlan(const dtpIntPath& path,
                                                                        dtpPagePlanState* state) {
    clear();
    instance().pagePlanState = state;
    return preselect(path);
}

dtpPublicationTreeDialogParams::PathList dtpPublicationTreeDialogParams::setForPublication(bool versionTree, const dtpIntPath& path,
                                                                           dtpObjectDetail* detail) {
    clear();
    instance().versionTree = versionTree;
    instance().publicationDetail = detail;
    return preselect(path);
}

void dtpPublicationTreeDialogParams::release(PathList paths) {
    clear();
    paths.reset();
}
