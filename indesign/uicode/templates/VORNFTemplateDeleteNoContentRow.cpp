// The delete-when-empty row.
#include "VORNFTemplateDeleteNoContentRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Ties the check box to the deleteNoContent flag and leaves it to the suite whether the selection
// may change it.
DeleteNoContentRow::DeleteNoContentRow() : ProductTemplateCheckBoxRow(kinVORNTFPDeleteNoContentWidgetID) {}

bool DeleteNoContentRow::isEditable(TemplateRowContext& context) const {
    return context.suite->isDeleteNoContentEnabled();
}

}  // namespace VORNFTemplate
