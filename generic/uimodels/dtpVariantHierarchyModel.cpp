// The variant tree: building it from a plan's variant list, the per-mode tick rules, ticking.
#include "dtpVariantHierarchyModel.h"

#include "dtpLog.h"

#include <algorithm>
#include <utility>

// Keeps one tree of variants, at most two levels under a root that holds no variant, and answers
// by the current mode what a tick shows and whether it may change. Paths are resolved child by
// child from the root, and the queries turn a path that leaves the tree into 0 or false. buildTree
// replaces the nodes together with their ticks, while the mode and the current variant are held
// beside the tree and outlive it. setChecked applies a tick without asking isSelectable.
dtpVariantHierarchyModel::dtpVariantNodeElement* dtpVariantHierarchyModel::dtpVariantNodeElement::getNthChild(
    int32_t childNum) {
    // std::as_const selects the const overload; without it this function would call itself without
    // end. The cast only gives back the write access the caller already had.
    return const_cast<dtpVariantNodeElement*>(std::as_const(*this).getNthChild(childNum));
}

const dtpVariantHierarchyModel::dtpVariantNodeElement* dtpVariantHierarchyModel::dtpVariantNodeElement::getNthChild(
    int32_t childNum) const {
    if (childNum < 0 || static_cast<size_t>(childNum) >= fChildren.size()) {
        DTP_LOG(dtpLog::kError, "pChildNum %d >= fChildren.size() %d", childNum, static_cast<int>(fChildren.size()));
        return nullptr;
    }
    // Points into the vector, so it holds only until the tree is rebuilt or cleared.
    return &fChildren[static_cast<size_t>(childNum)];
}

dtpVariantHierarchyModel& dtpVariantHierarchyModel::getInstance() {
    static dtpVariantHierarchyModel model;
    return model;
}

// Changes the rules only: ticks already in the tree stay and are read by the new mode from then
// on.
void dtpVariantHierarchyModel::setMode(bool markMounted, int32_t mode) {
    markMounted_ = markMounted;
    mode_ = mode;
}

bool dtpVariantHierarchyModel::sameVariant(const dtpVariantInfo& a, const dtpVariantInfo& b) {
    // Compares content, not just the ID, so a variant whose info changed since it was mounted no
    // longer counts as the same. The four-iterator std::equal makes lists of different length
    // unequal.
    return a.versionObjectID == b.versionObjectID && a.name == b.name && a.contextID == b.contextID &&
           a.isDefault == b.isDefault && a.mountLayers == b.mountLayers && a.info == b.info &&
           std::equal(a.priceVariants.begin(), a.priceVariants.end(), b.priceVariants.begin(), b.priceVariants.end(),
                      sameVariant);
}

void dtpVariantHierarchyModel::buildTree(const std::vector<dtpVariantInfo>& planVariants,
                                         const std::vector<dtpVariantInfo>* mountedVariants) {
    clear();
    for (const dtpVariantInfo& variant : planVariants) {
        const bool mounted =
            mountedVariants && std::any_of(mountedVariants->begin(), mountedVariants->end(),
                                           [&](const dtpVariantInfo& m) { return sameVariant(m, variant); });
        // Each default variant opens a new top node. For the list D1 (context A), V1 (A), V2 (B),
        // D2 (B) the tree is D1 at {0}, V1 at {0, 0} and D2 at {1}; V2 is dropped because D2 comes
        // after it.
        if (variant.isDefault) {
            root_.fChildren.emplace_back(variant, mounted);
            continue;
        }
        // Takes the first match, so when two defaults share a context the second stays without
        // children.
        const auto base = std::find_if(root_.fChildren.begin(), root_.fChildren.end(), [&](const auto& top) {
            return top.fVariant.contextID == variant.contextID;
        });
        if (base != root_.fChildren.end()) base->fChildren.emplace_back(variant, mounted);
    }
}

void dtpVariantHierarchyModel::clear() { root_.fChildren.clear(); }

const dtpVariantHierarchyModel::dtpVariantNodeElement* dtpVariantHierarchyModel::getNode(const dtpIntPath& path) const {
    const dtpVariantNodeElement* current = &root_;
    // An empty path gives the root; a null child ends the walk before the next index is used.
    for (size_t i = 0; current && i < path.size(); ++i) current = current->getNthChild(path[i]);
    return current;
}

dtpVariantHierarchyModel::dtpVariantNodeElement* dtpVariantHierarchyModel::node(const dtpIntPath& path) {
    return const_cast<dtpVariantNodeElement*>(getNode(path));
}

int32_t dtpVariantHierarchyModel::getNumChildren(const dtpIntPath& path) const {
    const dtpVariantNodeElement* found = getNode(path);
    return found ? static_cast<int32_t>(found->fChildren.size()) : 0;
}

int32_t dtpVariantHierarchyModel::getCheckState(const dtpIntPath& path) const {
    const dtpVariantNodeElement* found = getNode(path);
    if (!found) return 0;
    switch (mode_) {
    // A mounted variant shows as ticked without fChecked being set, so getCheckedVariants does not
    // return it for that reason alone.
    case kMountVariants: return found->fMounted || found->fChecked;
    case kRemoveCopiedContent:
    case kRemoveSiblingContent: return found->fMounted && found->fChecked;
    default: return found->fChecked;
    }
}

bool dtpVariantHierarchyModel::isSiblingSelectable(const dtpVariantNodeElement& node) const {
    // Siblings are variants of the same kind as the current one, default with default or other
    // with other, and never the current one itself. The answer therefore depends on
    // setCurrentVariant.
    return node.fVariant.versionObjectID != current_.versionObjectID && node.fVariant.isDefault == currentIsDefault_;
}

bool dtpVariantHierarchyModel::isSelectable(const dtpIntPath& path) const {
    const dtpVariantNodeElement* found = getNode(path);
    if (!found) return false;
    const bool levelTwo = path.size() == 2;
    switch (mode_) {
    case kMountVariants: return !found->fMounted;
    case kRemoveCopiedContent: return levelTwo && found->fMounted;
    case kRemoveSiblingContent:
    case kCopyToSiblings: return isSiblingSelectable(*found);
    case kCopyContent: return levelTwo;
    case kChooseMountVariant: return found->fMounted;
    default: return false;
    }
}

void dtpVariantHierarchyModel::setChecked(const dtpIntPath& path, bool checked) {
    dtpVariantNodeElement* target = node(path);
    if (!target) return;
    target->fChecked = checked;
    // Here each tick stands alone: neither the default variant above nor the children follow it.
    if (mode_ == kCopyToSiblings) return;
    if (checked) {
        // Ancestors below the root: a variant's content needs its default variant's.
        for (dtpIntPath up = path.parent(); !up.isRoot(); up = up.parent()) {
            dtpVariantNodeElement* ancestor = node(up);
            if (ancestor && !ancestor->fMounted) ancestor->fChecked = true;
        }
    } else {
        // Without its default a variant must not stay ticked. One level is enough in a two-level
        // tree. Unticking a child leaves its default ticked.
        for (dtpVariantNodeElement& child : target->fChildren) child.fChecked = false;
    }
}

std::vector<dtpVariantInfo> dtpVariantHierarchyModel::getCheckedVariants() const {
    std::vector<dtpVariantInfo> checked;
    // A lambda cannot name itself, so it is handed in as self; the declared return type is what
    // permits the recursive call.
    const auto walk = [&](const dtpVariantNodeElement& from, const auto& self) -> void {
        for (const dtpVariantNodeElement& child : from.fChildren) {
            if (child.fChecked) checked.push_back(child.fVariant);
            self(child, self);
        }
    };
    walk(root_, walk);
    return checked;
}

const dtpVariantHierarchyModel::dtpVariantNodeElement* dtpVariantHierarchyModel::findNode(
    const std::u16string& variantID) const {
    // Two levels below the root: the tree is never deeper.
    for (const dtpVariantNodeElement& top : root_.fChildren) {
        if (top.fVariant.versionObjectID == variantID) return &top;
        for (const dtpVariantNodeElement& child : top.fChildren)
            if (child.fVariant.versionObjectID == variantID) return &child;
    }
    return nullptr;
}

void dtpVariantHierarchyModel::setCurrentVariant(const dtpVariantInfo& variant) {
    current_ = variant;
    currentIsDefault_ = variant.isDefault;
}
