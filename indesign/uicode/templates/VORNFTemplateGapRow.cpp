// The gap row.
#include "VORNFTemplateGapRow.h"

#include "inVORNUIID.h"

namespace VORNFTemplate {

GapRow::GapRow() : NumberEntryRow(kinVORNTFPGapWidgetID, kinVORNTFPGapLabelWidgetID) {}

}  // namespace VORNFTemplate
