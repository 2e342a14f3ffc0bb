#pragma once
// The publication tree's controller: fetches the server's publication hierarchy (always in the
// main workspace) through the session front into dtpPublicationTreeModel, lazily, node by node;
// answers the publication tree views in their three variants; and carries out what the
// context-and-version and page-plan dialogs chose. A fetch that fails keeps what the tree holds
// and is logged, never shown per node; a root the server could not give is not asked for again
// until the next reset, so that redrawing an empty tree sends nothing. Empties itself when the
// connection or the session's context or version changes.
//
// @code
//   dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
//   dtpPublicationTreeModel& model = tree.getModel();          // fetches the root when connected
//   int32_t rows = tree.getChildCount(model.getRootPath(), dtpPublicationTreeModel::kPublicationsShowChildren);
//   dtpIntPath view{0, 1};
//   if (tree.toModelPath(view, variant)) ... model.getNode(view) ...
// @endcode

#include "Observer.h"
#include "dtpContextID.h"
#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpPublicationTreeModel.h"

#include <optional>
#include <vector>

class dtpPagePlanState;
class dtpPlaceData;
class dtpVORNDocDataHolder;

class dtpPublicationTreeController : public Observer {
public:
    enum NodeKind : int32_t { kPublicationNode = 0, kVersionNode = 1, kPlannedPageNode = 2 };
    // findObject follows a server path at most this deep; no publication hierarchy is near it.
    static constexpr size_t kMaxFindDepth = 64;

    // What the controller needs of the host and of the publication view; the plug-in installs its
    // own, tests a fake. Without one, the document steps of applySelection do nothing.
    class Host {
    public:
        virtual ~Host() = default;
        // The front document's record; false (record untouched) without one.
        virtual bool frontDocData(dtpVORNDocDataHolder& record) = 0;
        virtual bool setFrontDocData(const dtpVORNDocDataHolder& record) = 0;
        virtual void setAppDataVersion(const std::u16string& versionID) = 0;
        virtual void setAppDataContext(const std::u16string& contextID) = 0;
        // The publication view: empty its tree widget; build it again (which asks for a new root).
        virtual void emptyTree() = 0;
        virtual void createView() = 0;
    };
    // Null uninstalls; the host must outlive its installation.
    static void installHost(Host* host);

    static dtpPublicationTreeController& getInstance();

    // One detail from the session front; none (logged, nothing shown) when the server could not be
    // asked or did not answer "OK".
    static std::optional<dtpObjectDetail> fetchDetail(const dtpObjectDetailRequest& request);

    // The detail of the node's object with its children (of the server's root's one child for the
    // root or an unknown path); a default detail when it cannot be fetched.
    dtpObjectDetail getObjectDetail(const dtpIntPath& path);
    // The current model, with a root once connected.
    dtpPublicationTreeModel& getModel();
    // Fetches the node's children anew; whether anything changed. A failed fetch changes nothing.
    bool fetchChildren(const dtpIntPath& path, int32_t variant);
    int32_t getChildCount(const dtpIntPath& path, int32_t variant);
    // Between the rows of a view (where versions or the other children of a publication are
    // hidden) and the model's paths; whether the path is a node of the model.
    bool toModelPath(dtpIntPath& path, int32_t variant);
    bool toViewPath(dtpIntPath& path, int32_t variant);
    bool isNodeOfKind(const dtpIntPath& path, int32_t kind);
    // The node of the object, fetching down the server's path to it; the root path when not found.
    dtpIntPath findObject(const dtpVORNObjectRef& object);
    dtpIntPath findVersion(const std::u16string& versionID);
    // The chosen page plan (the first path) with its path of names from its publication.
    bool fillPagePlanState(const std::vector<dtpIntPath>& paths, dtpPagePlanState& state);
    // Writes the choice into the detail, else into the place data and the front document's
    // versions, else makes the first chosen node the session's current version.
    bool applySelection(const std::vector<dtpIntPath>& paths, const dtpContextID& context, dtpObjectDetail* detail,
                        dtpPlaceData* placeData);
    // Empties the model and the publication view, then has the view built again.
    void reset();

    void update(Subject* subject) override;

private:
    dtpPublicationTreeController();
    ~dtpPublicationTreeController() override = default;

    std::optional<dtpObjectDetail> fetchObjectDetail(const dtpIntPath& path);
    bool refreshChildren(const dtpIntPath& path, const dtpObjectDetail& detail);
    bool updateNode(const dtpIntPath& path, const dtpObjectDetail& detail, std::optional<int32_t> childCount);

    bool rootFailed_ = false;  // until the next reset
};
