// The keep with next row.
#include "VORNFTemplateKeepWithNextRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Allows keep with next only where neither the frame nor its object can split and the selection is
// not inside a group.
KeepWithNextRow::KeepWithNextRow() : ProductTemplateCheckBoxRow(kinVORNTFPKeepWithNextWidgetID) {}

bool KeepWithNextRow::isEditable(TemplateRowContext& context) const {
    const dtpVORNPageItemDataHolder& data = context.pageItemData;
    return data.getCanSplitFrame() == 0 && data.getCanSplitObject() == 0 && !context.suite->isInsideGroup();
}

}  // namespace VORNFTemplate
