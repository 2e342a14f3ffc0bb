#pragma once
// The object tree's node store: one record per node of the tree of server objects, keyed by path,
// filled lazily by the object tree's controller. Knows how an object's children are laid out
// (attributes, tables, assets, child objects), maps shown child indexes to stored ones when kinds
// of children are hidden, and answers whether a node's data is placed in the front document.
//
// @code
//   dtpTreeModel& model = dtpTreeModel::getInstance();
//   model.setRootNode(2);
//   model.setNode({0}, dtpTreeModel::Node::object(product, u"Chair", u"Product", 4));
//   model.setChildRanges({0}, 3, 0, 1, {2});           // 3 attributes, no table, 1 asset
//   int32_t shown = model.getNode({0}).visibleChildCount(dtpTreeModel::kValuedAttributes, true, true);
// @endcode

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpIntPath.h"
#include "dtpObjectDetailRequest.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class dtpTreeModel {
public:
    // Which attributes an object node shows.
    enum AttributeMode : int32_t { kNoAttributes = 0, kAllAttributes = 1, kValuedAttributes = 2 };

    class Node {
    public:
        enum Kind : int32_t { kObject = 0, kAttribute = 1, kAsset = 2, kTable = 3 };

        static Node object(const dtpVORNObjectRef& object, const std::u16string& name, const std::u16string& userType,
                           int32_t childCount);
        // An attribute, asset or table value of the owning object.
        static Node value(Kind kind, const dtpVORNObjectRef& owner, const dtpAttribID& attribute,
                          const std::u16string& text);

        Node() = default;
        // The child ranges belong to the stored node: a copy leaves them empty, and assigning new
        // content to a stored node keeps its own until they are set again (setChildRanges).
        Node(const Node& other);
        Node& operator=(const Node& other);

        int32_t kind = kObject;
        dtpVORNObjectRef objectRef;
        std::u16string name;
        std::u16string userType;
        int32_t childCount = 0;
        dtpAttribID attribute;
        std::u16string text;
        std::u16string previewPath;

        uint64_t attributeCount() const { return attributes_; }
        uint64_t tableCount() const { return tables_; }
        uint64_t assetCount() const { return assets_; }
        const std::vector<int32_t>& valuedAttributes() const { return valued_; }

        int32_t visibleChildCount(int32_t attributeMode, bool showTables, bool showAssets) const;
        // The stored index of the n-th shown child.
        int32_t visibleToModelIndex(int32_t attributeMode, bool showTables, bool showAssets, int32_t n) const;
        // The shown index of stored child k (which must be shown).
        int32_t modelToVisibleIndex(int32_t attributeMode, bool showTables, bool showAssets, int32_t k) const;

    private:
        friend class dtpTreeModel;
        // SA 2 without valued attributes shows none.
        int32_t effectiveMode(int32_t attributeMode) const;
        int32_t shownAttributes(int32_t attributeMode) const;

        uint64_t attributes_ = 0;
        uint64_t tables_ = 0;
        uint64_t assets_ = 0;
        std::vector<int32_t> valued_;
    };

    // The process-wide model.
    static dtpTreeModel& getInstance();

    dtpTreeModel() = default;
    dtpTreeModel(const dtpTreeModel&) = delete;
    dtpTreeModel& operator=(const dtpTreeModel&) = delete;

    bool isValid(const dtpIntPath& path) const;
    // The stored node; an empty node for a path that is not stored.
    const Node& getNode(const dtpIntPath& path) const;
    // Stores the node's content under the path (its child ranges stay when it was stored before).
    void setNode(const dtpIntPath& path, const Node& node);
    // The layout of a stored node's first three child ranges; valued are indexes within the
    // attribute range, ascending.
    void setChildRanges(const dtpIntPath& path, uint64_t attributes, uint64_t tables, uint64_t assets,
                        std::vector<int32_t> valued);
    void setRootNode(int32_t childCount);
    // Removes the node and every node stored below it; the stored parent counts one child less.
    void deleteChild(const dtpIntPath& path);
    bool isRoot(const dtpIntPath& path) const;
    size_t nodeCount() const { return nodes_.size(); }
    // The object references from the root (its empty reference first) down to the node, each object
    // once.
    void getObjectPath(const dtpIntPath& path, std::vector<dtpVORNObjectRef>& objects) const;

    // ---- the front document's placed data
    void setDocumentFilter(bool on) { documentFilter_ = on; }
    bool documentFilter() const { return documentFilter_; }
    // Indexes the requests by object, so that a drawn row costs a lookup.
    void setPlacedObjects(std::vector<dtpObjectDetailRequest> placed);
    // Whether the node's data is among the placed objects of the session's context and workspace.
    bool isPlacedInDocument(const Node& node) const;
    bool isPlacedInDocument(const Node& node, const dtpContextID& context, const dtpWorkspaceID& workspace) const;

    // Hands the attributes of the node's attribute children to the session's name cache in one call.
    void prefetchAttributeNames(const dtpIntPath& path) const;

private:
    static bool placesValue(const dtpObjectDetailRequest& request, const Node& node);

    std::map<dtpIntPath, Node> nodes_;
    bool documentFilter_ = false;
    std::vector<dtpObjectDetailRequest> placed_;
    // The placed requests by object identifier (a hash: the cost of a row does not grow with them).
    std::unordered_multimap<std::u16string, size_t> placedIndex_;
};
