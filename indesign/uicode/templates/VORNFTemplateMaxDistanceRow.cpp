// The largest extent row.
#include "VORNFTemplateMaxDistanceRow.h"

#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

MaxDistanceRow::MaxDistanceRow() : NumberEntryRow(kinVORNTFPMaxDistanceWidgetID, kinVORNTFPMaxDistanceLabelWidgetID) {}

}  // namespace VORNFTemplate
