#pragma once
// One node of the attribute tree: the group or attribute it stands for, its label as received, its
// loaded child count, whether it is a branch or a placeable leaf, and its check and enabled states.

#include "dtpAttribID.h"

#include <cstdint>
#include <string>

class dtpAttrTreeNode {
public:
    enum Kind : int32_t { kGroup = 0, kAttribute = 1 };
    enum CheckState : int32_t { kUnchecked = 0, kChecked = 1, kMixed = 2 };

    dtpAttrTreeNode() = default;
    dtpAttrTreeNode(const dtpAttribID& identity, const std::u16string& name, int32_t nodeKind, int32_t children)
        : id(identity), label(name), childCount(children), kind(nodeKind) {}

    // The label, with " [identifier]" after it while the setting "show identifiers after names" is
    // on (read at every call).
    std::u16string getDisplayName() const;

    dtpAttribID id;
    std::u16string label;
    int32_t childCount = 0;
    int32_t kind = kGroup;
    int32_t checkState = kUnchecked;
    int32_t enabled = 1;
};
