#pragma once
// The attribute tree's controller: fills the model from the server (through the session front and
// the logic bridge) and from the built-in pseudo attributes, loads branches as they are opened,
// empties the tree when the connection, context or workspace changes, turns a node into a place
// item, spreads check marks and collects them into update options, finds the node of an attribute
// or a search result, and keeps the transformation lists. One per process, main thread only.
//
// Layout of the tree: [0] the server's attribute groups, [1] object pseudo attributes, [2] price
// lists, [3] table types, [4] reference types ([4,0] asset, [4,1] product, [4,2] classification,
// [4,3] entity references), [5] table attributes.
//
// @code
//   dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
//   const dtpIntPath root = tree.getRootPath();                 // builds the tree once connected
//   tree.setCheckedAndUpdateParents(tree.findAttribute(dtpAttribID(u"weight"), false), true);
//   const dtpUpdateOptions& selection = tree.resetState();     // what an update covers
// @endcode

#include "Observer.h"
#include "dtpAttrTreeModel.h"
#include "dtpAttributeGroupDetail.h"
#include "dtpIntPath.h"
#include "dtpTransformation.h"
#include "dtpTypeAheadResult.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class dtpPlaceData;
class dtpTreeView;

class dtpAttrTreeController : public Observer {
public:
    enum Branch : int32_t {
        kAttributeGroups = 0,
        kObjectAttributes = 1,
        kPrices = 2,
        kTableTypes = 3,
        kReferenceTypes = 4,
        kTableAttributes = 5,
        kBranchCount = 6
    };
    // The reference groups below [4]: asset, product, classification and entity references.
    static constexpr int32_t kReferenceGroupCount = 4;
    // Server hierarchies are outside data: loads, walks and collections stop this deep in the tree
    // (or in a reply) with a logged error.
    static constexpr int32_t kMaxDepth = 64;

    static dtpAttrTreeController& getInstance();
    ~dtpAttrTreeController() override;

    // ---- views
    void addView(dtpTreeView* view) { views.insert(view); }
    void removeView(dtpTreeView* view) { views.erase(view); }

    // ---- path classes
    static bool isAttributeGroupPath(const dtpIntPath& key) { return inBranch(key, kAttributeGroups); }
    static bool isObjectAttributePath(const dtpIntPath& key) { return inBranch(key, kObjectAttributes); }
    static bool isPricePath(const dtpIntPath& key) { return inBranch(key, kPrices); }
    static bool isTableTypePath(const dtpIntPath& key) { return inBranch(key, kTableTypes); }
    static bool isReferenceTypePath(const dtpIntPath& key) { return key.size() == 3 && key[0] == kReferenceTypes; }
    static bool isReferenceAttributePath(const dtpIntPath& key) {
        return key.size() == 4 && key[0] == kReferenceTypes;
    }
    static bool isTableAttributePath(const dtpIntPath& key) { return inBranch(key, kTableAttributes); }
    bool isAssetPath(const dtpIntPath& key) const;
    bool usesReferenceSource(const dtpIntPath& key) const;
    bool usesPriceNumber(const dtpIntPath& key) const;
    bool isExpandable(const dtpIntPath& key, bool withAttributeChildren) const;
    // Whether the node may become a frame's attribute: the asset references ([4, 0] and its types)
    // and any node whose attribute is reached without a source reference.
    bool isFrameAttribute(const dtpIntPath& key) const;

    // ---- loading
    // The root key; builds the root and its six branches first when connected and not built yet.
    dtpIntPath getRootPath();
    // Fetches the children of the node at the key; true when the model changed.
    bool loadChildren(const dtpIntPath& key);
    bool fetchChildren(const dtpIntPath& key, const dtpAttrTreeNode& node);
    // Loads the children of a node that has none loaded yet, with recursive every new child too.
    void loadNode(const dtpIntPath& key, bool recursive);
    // Loads (again) the whole subtree below the key; true when the model changed.
    bool loadSubtree(const dtpIntPath& key);
    // Loads the groups of a nested server path (root group down to one attribute or group), each
    // group on it once, below the key that holds the path's outermost group.
    void loadGroupPath(const dtpIntPath& key, const dtpAttributeGroupDetail& path);
    // Makes the node at the key and its children mirror the record; true when anything changed.
    bool updateFromGroupDetail(const dtpIntPath& key, const dtpAttrTreeNode& node,
                               const dtpAttributeGroupDetail& record);
    // Server group replies that failed while a group was opened (the node stayed as it was).
    int32_t getFailedLoads() const { return failedLoads; }

    // ---- nodes as place items and icons
    void getAttribID(dtpPlaceData& placeData, const dtpIntPath& key, const dtpVORNObjectRef& objectRef) const;
    std::u16string getIconName(const dtpIntPath& key) const;

    // DbConnectionChange and DbContextWorkspaceChange empty the tree and make the views reload.
    void update(Subject* subject) override;

    // ---- check states and the checked selection
    void setChecked(const dtpIntPath& key, bool on);
    void checkSubtree(const dtpIntPath& key);
    void uncheckSubtree(const dtpIntPath& key);
    void updateParentCheckState(const dtpIntPath& key);
    // A click on a node's box: the subtree takes the state, the ancestors follow.
    void setCheckedAndUpdateParents(const dtpIntPath& key, bool on);
    void setSubtreeState(const dtpIntPath& key, int32_t enabled);
    int32_t countChecked(const dtpIntPath& key) const;
    int32_t countLeaves(const dtpIntPath& key) const;
    void collectChecked(const dtpIntPath& key, dtpUpdateOptions& record);
    // The checked selection of the whole tree, collected afresh.
    const dtpUpdateOptions& resetState();

    // ---- searches (each answers selectedPath)
    const dtpIntPath& findAttribute(const dtpAttribID& attribute, bool inAssets);
    dtpIntPath findPlaceItem(const dtpPlaceData& placeData);
    const dtpIntPath& findTableType(const dtpAttribID& tableType);
    // The key of the result's node; the root key when there is none.
    dtpIntPath getPathToSelectedResult(const dtpTypeAheadResult& result, bool allowLoad);

    // ---- transformations
    const std::vector<dtpTransformation>& getTransformations();
    std::vector<dtpTransformation> findTransformations(const std::u16string& name);
    const std::vector<dtpTransformation>& getAttributeTransformations(const dtpAttribID& attribute);
    std::vector<dtpTransformation> getTransformationsOfNodes(const std::vector<dtpIntPath>& keys);
    std::vector<dtpTransformation> findTransformationsOfAttribute(const std::u16string& name,
                                                                  const dtpAttribID& attribute);
    std::vector<dtpTransformation> findTransformationsOfNodes(const std::u16string& name,
                                                              const std::vector<dtpIntPath>& keys);

    // Set by the template panel.
    int32_t priceNumber = 0;
    dtpTransformation::ID transformation;
    std::u16string referenceSource;
    // The last search.
    dtpIntPath selectedPath;
    dtpAttribID searchKey;
    bool searchInAssets = false;
    dtpUpdateOptions checkedSelection;

private:
    dtpAttrTreeController();
    static bool inBranch(const dtpIntPath& key, int32_t branch) { return !key.isRoot() && key[0] == branch; }
    static dtpAttrTreeModel& model() { return dtpAttrTreeModel::getInstance(); }

    // The reference types of one reference group in the session's context.
    static std::vector<dtpAttributeDetail> referenceTypesOf(int32_t group);
    dtpAttributeGroupDetail getGroupDetail(const std::u16string& identifier, bool recursive) const;
    void buildBuiltInBranches();
    const dtpAttributeGroupDetail& loadPriceGroupDetail();
    const std::vector<dtpAttributeDetail>& loadAttributeMetaList();
    bool fetchTableTypes(const dtpIntPath& key, const dtpAttrTreeNode& node);
    bool fetchServerGroup(const dtpIntPath& key, const dtpAttrTreeNode& node);
    bool fetchReferenceTypes(const dtpIntPath& key, const dtpAttrTreeNode& node, int32_t group);
    bool fetchReferenceAttributes(const dtpIntPath& key, const dtpAttrTreeNode& node);
    bool fetchAttributeMeta(const dtpIntPath& key, const dtpAttrTreeNode& node);
    // Deletes every loaded child subtree of the key.
    void dropChildren(const dtpIntPath& key);
    bool deepEnough(const dtpIntPath& key, const char* what) const;

    void setSubtree(const dtpIntPath& key, int32_t checkState, bool withNode);
    void collectServerGroup(const dtpAttributeGroupDetail& group, int32_t depth, dtpUpdateOptions& record) const;
    void collectTableTypes(const dtpAttribID& folder, int32_t depth, dtpUpdateOptions& record) const;
    void collectReferenceTypes(int32_t group, dtpUpdateOptions& record) const;

    bool selectSearchKey();
    bool findSearchKey(dtpIntPath& candidate);

    std::set<dtpTreeView*> views;
    dtpAttributeGroupDetail priceGroup;
    std::vector<dtpAttributeDetail> attributeMetaList;
    bool priceGroupLoaded = false;
    bool attributeMetaLoaded = false;
    int32_t failedLoads = 0;
};
