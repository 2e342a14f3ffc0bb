#pragma once
// What a dialog that chooses from the publication tree (a publication, a page plan or versions)
// writes its choice into, set by the dialog's launcher for the time the dialog is open. While the
// version-tree flag is set, the dialog works on the version tree.
//
// @code
//   const dtpPublicationTreeDialogParams::Scope shown(dtpPublicationTreeDialogParams::setForPagePlan(path, &state));
//   ... open the dialog; it reads dtpPublicationTreeDialogParams::get() ...
//   // leaving the scope releases the list and clears the request
// @endcode

#include "dtpIntPath.h"

#include <memory>
#include <utility>
#include <vector>

class dtpObjectDetail;
class dtpPagePlanState;
class dtpPlaceData;

class dtpPublicationTreeDialogParams {
public:
    // The paths a setter hands back; the preselected paths may point into it.
    using PathList = std::unique_ptr<std::vector<dtpIntPath>>;

    dtpPlaceData* placeData = nullptr;
    dtpObjectDetail* publicationDetail = nullptr;
    const std::vector<dtpIntPath>* preselectedPaths = nullptr;
    dtpPagePlanState* pagePlanState = nullptr;
    bool versionTree = false;

    static const dtpPublicationTreeDialogParams& get();
    static void clear();
    // Each setter clears every field first and returns a list the caller keeps until the dialog
    // has closed and then hands to release (which clears the fields and frees it).
    static PathList setForPlaceData(dtpPlaceData* placeData, const std::vector<dtpIntPath>* paths);
    static PathList setForPagePlan(const dtpIntPath& path, dtpPagePlanState* state);
    static PathList setForPublication(bool versionTree, const dtpIntPath& path,
                                                      dtpObjectDetail* detail);
    static void release(PathList paths);

    // Holds a setter's list while the dialog is open and releases it however the opener is left, so
    // that a later dialog never sees a stale request.
    class Scope {
    public:
        explicit Scope(PathList paths) : paths_(std::move(paths)) {}
        ~Scope() { release(std::move(paths_)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PathList paths_;
    };

private:
    static dtpPublicationTreeDialogParams& instance();
    // The returned list, holding the path when it is not the root, which is then preselected.
    static PathList preselect(const dtpIntPath& path);
};
