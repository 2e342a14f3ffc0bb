#pragma once
// The object tree's controller: fills dtpTreeModel from the server through the session front,
// lazily, one object's children per expansion (attributes sorted, then tables, numbered assets
// and child objects), gives every node its label and its preview file, puts a node into place
// data for a drag, and keeps the front document's placed objects for the document filter. A
// fetch that fails stores nothing and is logged, never alerted per row. Empties the tree when the
// connection or the session's context or version changes.
//
// @code
//   dtpTreeController& tree = dtpTreeController::getInstance();
//   dtpTreeModel& model = tree.loadRoot();                  // fetches the root once connected
//   if (tree.expandNode({2})) ...                            // asks the server anew each time
//   std::u16string label = tree.getNodeLabel({2, 0});
// @endcode

#include "Observer.h"
#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpTreeModel.h"
#include "dtpUserTypeDetail.h"

#include <optional>
#include <string>
#include <vector>

class dtpAttributeValue;
class dtpPlaceData;

class dtpTreeController : public Observer {
public:
    // The server configuration value naming the primary-image attribute, and its default.
    static constexpr char16_t kPrimaryImageConfig[] = u"PrimaryImage";
    static constexpr char16_t kDefaultPrimaryImage[] = u"Primary Image";

    // What the controller needs of the plug-in: the object tree panel and the local files of
    // assets. The plug-in installs its own, tests a fake; without one those steps do nothing.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void emptyTreePanel() = 0;
        // Rebuilds the panel's tree from its root (which asks the controller for the root).
        virtual void refreshTreePanel() = 0;
        // The local file of the asset, downloaded when needed; empty when there is none.
        virtual std::u16string assetFilePath(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                             const dtpAssetDetail& asset) = 0;
    };
    // Null uninstalls; the host must outlive its installation.
    static void installHost(Host* host);

    // Which children a tree shows (the settings SA, ST and SI, or objects only).
    struct Display {
        int32_t attributes = dtpTreeModel::kAllAttributes;
        bool tables = true;
        bool assets = true;
    };
    // The application settings' display.
    static Display settingsDisplay();

    static dtpTreeController& getInstance();

    // Builds the root when the model has none and the server answers.
    dtpTreeModel& loadRoot();
    // Fetches and stores an object node's children; whether anything shown changed. A failed
    // fetch stores nothing and answers false.
    bool expandNode(const dtpIntPath& path);
    // The node's detail with the children the settings ask for; none when the server could not be
    // asked or did not answer "OK" (logged once).
    std::optional<dtpObjectDetail> fetchNodeDetail(const dtpIntPath& path);
    // Stores the node's children from the detail; whether anything shown changed.
    bool populateNode(const dtpIntPath& path, const dtpObjectDetail& detail);
    // childCount -1 keeps the stored count.
    bool updateObjectNode(const dtpIntPath& path, const dtpObjectDetail& detail, int32_t childCount);
    bool updateAttributeNode(const dtpIntPath& path, const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                             const std::u16string& text, int32_t kind, const std::u16string& previewPath);

    std::u16string getNodeLabel(const dtpIntPath& path);
    // The local file to preview for an asset node, or for an object node its primary image.
    std::u16string getPreviewPath(const dtpIntPath& path);
    void addNodeToPlaceData(dtpPlaceData& placeData, const dtpIntPath& path) const;

    // The front document's placed objects, for the document filter; refreshes the panel.
    void setFilterList(std::vector<dtpObjectDetailRequest> placed);
    // Refreshes the panel when the filter is now off; when it is on, the caller passes the placed
    // objects to setFilterList.
    void toggleDocumentFilter();
    void refreshTree();

    // The primary-image attribute's identifier: the server's configuration value, else the default.
    static std::u16string primaryImageAttribute();
    // The assets' attributes with their price number replaced by the occurrence number within
    // each run of one attribute (X, X, Y, X gives X1, X2, Y1, X1).
    static std::vector<dtpAttribID> numberedAssetAttributes(const std::vector<dtpAssetDetail>& assets);
    // The values in the tree's order: plain attributes by display name, then price parts by term
    // item, identifier and price number; equal keys by identifier and price number. A total order.
    static void sortAttributes(std::vector<dtpAttributeValue>& values);

    void update(Subject* subject) override;

private:
    dtpTreeController();
    ~dtpTreeController() override = default;

    static Host* host();
    bool insidePublication(const dtpIntPath& path) const;
    // The asset node's preview path, resolving those of all its object's assets at once.
    std::u16string assetPreviewPath(const dtpIntPath& path);
    // The name the term lists give a price attribute; fetched once per connection.
    std::u16string termListName(const dtpAttribID& attribute);

    std::optional<dtpUserTypeDetail> termLists;
};
