// The largest extent row.
#include "VORNFTemplateMaxDistanceRow.h"

#include "inVORNUIID.h"

namespace VORNFTemplate {

MaxDistanceRow::MaxDistanceRow() : NumberEntryRow(kinVORNTFPMaxDistanceWidgetID, kinVORNTFPMaxDistanceLabelWidgetID) {}

}  // namespace VORNFTemplate
