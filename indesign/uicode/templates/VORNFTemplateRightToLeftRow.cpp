// The right to left row.
#include "VORNFTemplateRightToLeftRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

RightToLeftRow::RightToLeftRow() : ProductTemplateCheckBoxRow(kinVORNTFPRightToLeftWidgetID) {}

}  // namespace VORNFTemplate
