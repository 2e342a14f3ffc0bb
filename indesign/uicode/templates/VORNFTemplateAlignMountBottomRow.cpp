// The align-to-the-mount's-bottom row.
#include "VORNFTemplateAlignMountBottomRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Binds a check box to its widget and allows editing only while the context's suite is not inside
// a group.
AlignMountBottomRow::AlignMountBottomRow() : ProductTemplateCheckBoxRow(kinVORNTFPAlignMountBottomWidgetID) {}

bool AlignMountBottomRow::isEditable(TemplateRowContext& context) const { return !context.suite->isInsideGroup(); }

}  // namespace VORNFTemplate
