// The transformation select dialog's tree hierarchy.
#include "inVORNUITransSelectTreeViewHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "VORNCTemplateTransformationRow.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITransSelectDialogController.h"

namespace {
// Tells the tree how many children each path has, reading the lists straight from the dialog's
// current target. With 3 specific and 5 generic candidates the root gives 2, {0} gives 3 and {1}
// gives 5.
constexpr int32_t kGroupCount = 2;
}

int32_t inVORNUITransSelectTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNUITransSelectTreeType; }

int32_t inVORNUITransSelectTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    if (path.isRoot()) return kGroupCount;
    const VORNCTemplate::TransformationRow* target = inVORNUITransSelectDialogController::getTarget();
    // A path of two indices is a transformation and so a leaf; this also keeps path[0] below from
    // being read on a longer path.
    if (path.size() != 1 || !target) return 0;
    const auto& list = path[0] == inVORNUITransSelectDialogController::kSpecific ? target->getSpecificList()
                                                                                  : target->getGenericList();
    return static_cast<int32_t>(list.size());
}

CREATE_PMINTERFACE(inVORNUITransSelectTreeViewHierarchyAdaptor, kinVORNUITransSelectTreeViewHierarchyAdaptorImpl);
