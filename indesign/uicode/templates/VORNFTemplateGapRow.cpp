// The gap row.
#include "VORNFTemplateGapRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

GapRow::GapRow() : NumberEntryRow(kinVORNTFPGapWidgetID, kinVORNTFPGapLabelWidgetID) {}

}  // namespace VORNFTemplate
