// The right to left row.
#include "VORNFTemplateRightToLeftRow.h"

#include "inVORNUIID.h"

namespace VORNFTemplate {

RightToLeftRow::RightToLeftRow() : ProductTemplateCheckBoxRow(kinVORNTFPRightToLeftWidgetID) {}

}  // namespace VORNFTemplate
