// The tile across row.
#include "VORNFTemplateTileAcrossRow.h"

#include "PMString.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Supplies the check box for tiling, picks its label from the selection and holds the editability
// rule that the spacing rows share.
TileAcrossRow::TileAcrossRow() : ProductTemplateCheckBoxRow(kinVORNTFPTileAcrossWidgetID) {}

bool TileAcrossRow::isTileEditable(TemplateRowContext& context) {
    return !context.pageItemData.attribute.sourceRef.id.empty() ||
           context.suite->canApplyinVORNTemplateGraphicFrameData();
}

// The label is chosen before the base decides on visibility, so it is set for hidden rows too. A
// graphic frame with an empty source reference gets the multi-asset text; with a reference ID it
// gets the tile text.
bool TileAcrossRow::adaptToState(TemplateRowContext& context) {
    const bool multiAsset = context.suite && context.suite->canApplyinVORNTemplateGraphicFrameData() &&
                            context.pageItemData.attribute.sourceRef.id.empty();
    box_.setString(PMString(multiAsset ? "0xa7b00kinVORNTPMultiAssetAcrossKey" : "0xa7b00kinVORNTPTileAcrossKey")
                       .Translated()
                       .GetText(),
                   false);
    return ProductTemplateCheckBoxRow::adaptToState(context);
}

}  // namespace VORNFTemplate
