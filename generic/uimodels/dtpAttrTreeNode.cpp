// The attribute tree's node record and its display name.
#include "dtpAttrTreeNode.h"

#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"

std::u16string dtpAttrTreeNode::getDisplayName() const {
    if (!dtpUIDBFacade::hostAppData().SIDAN) return label;
    return label + u" [" + id.id + u"]";
}
