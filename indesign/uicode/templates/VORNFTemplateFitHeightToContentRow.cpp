// The fit height to content row.
#include "VORNFTemplateFitHeightToContentRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

FitHeightToContentRow::FitHeightToContentRow() : ProductTemplateCheckBoxRow(kinVORNTFPFitHeightWidgetID) {}

bool FitHeightToContentRow::isEditable(TemplateRowContext& context) const { return context.suite->isRectangularBox(); }

}  // namespace VORNFTemplate
