#pragma once
// The two-level tree of a page plan's variants in which the user ticks variants: default variants
// under the root, the other variants of the same context under their default, with per-task rules
// (the mode) for what a tick shows and which ticks the user may change. One tree at a time,
// shared by the variant drop-down, the variant dialogs and the actions that read the ticks.
//
// @code
//   dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
//   model.setMode(false, dtpVariantHierarchyModel::kCopyContent);
//   model.buildTree(plan.planVariants, &mountedVariants);
//   model.setChecked({0, 1}, true);                    // ticks {0} too unless it is mounted
//   for (const dtpVariantInfo& v : model.getCheckedVariants()) ...
// @endcode

#include "dtpIntPath.h"
#include "dtpVariantInfo.h"

#include <cstdint>
#include <vector>

class dtpVariantHierarchyModel {
public:
    // What the user is ticking variants for; sets the check-state and selectability rules.
    enum Mode : int32_t {
        kMountVariants = 0,         // create a document from a plan, mount, mount another, remount
        kRemoveCopiedContent = 1,
        kRemoveSiblingContent = 2,  // content common to sibling variants
        kCopyContent = 3,
        kChooseMountVariant = 4,
        kCopyToSiblings = 5,
    };

    class dtpVariantNodeElement {
    public:
        dtpVariantNodeElement() = default;
        dtpVariantNodeElement(const dtpVariantInfo& variant, bool mounted) : fVariant(variant), fMounted(mounted) {}

        // Null (and logged) past the last child: every caller checks.
        dtpVariantNodeElement* getNthChild(int32_t childNum);
        const dtpVariantNodeElement* getNthChild(int32_t childNum) const;

        dtpVariantInfo fVariant;
        bool fMounted = false;
        bool fChecked = false;
        std::vector<dtpVariantNodeElement> fChildren;
    };

    static dtpVariantHierarchyModel& getInstance();

    void setMode(bool markMounted, int32_t mode);
    bool getMarkMounted() const { return markMounted_; }
    int32_t getMode() const { return mode_; }

    // Empties the tree, then inserts the plan's variants in order; a variant whose context has no
    // default variant earlier in the list is left out. mountedVariants may be null.
    void buildTree(const std::vector<dtpVariantInfo>& planVariants,
                   const std::vector<dtpVariantInfo>* mountedVariants);
    void clear();

    // Null for a path that leaves the tree.
    const dtpVariantNodeElement* getNode(const dtpIntPath& path) const;
    int32_t getNumChildren(const dtpIntPath& path) const;
    // 0 or 1 by the mode's rule; 0 for a path that leaves the tree.
    int32_t getCheckState(const dtpIntPath& path) const;
    bool isSelectable(const dtpIntPath& path) const;
    void setChecked(const dtpIntPath& path, bool checked);
    // The checked variants in pre-order (a node before its children).
    std::vector<dtpVariantInfo> getCheckedVariants() const;
    // The first node in pre-order whose variant has the ID; null when none.
    const dtpVariantNodeElement* findNode(const std::u16string& variantID) const;

    void setCurrentVariant(const dtpVariantInfo& variant);
    const dtpVariantInfo& getCurrentVariant() const { return current_; }

    // Every field equal, the lists element by element.
    static bool sameVariant(const dtpVariantInfo& a, const dtpVariantInfo& b);

private:
    dtpVariantNodeElement* node(const dtpIntPath& path);
    bool isSiblingSelectable(const dtpVariantNodeElement& node) const;

    dtpVariantNodeElement root_;
    dtpVariantInfo current_;
    bool currentIsDefault_ = false;
    int32_t mode_ = kMountVariants;
    bool markMounted_ = false;
};
