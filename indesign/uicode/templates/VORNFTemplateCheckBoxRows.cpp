// The check-box frame rows.
#include "VORNFTemplateCheckBoxRows.h"

#include "PMString.h"
#include "inVORNUIID.h"

namespace VORNFTemplate {

// Ties the check boxes to their widgets and derives from the context's suite and page item data
// whether some of them may be edited. The tile row goes further: its adaptToState chooses a
// caption for the current item before handing over to the shared check-box handling.
DeleteNoContentRow::DeleteNoContentRow() : ProductTemplateCheckBoxRow(kinVORNTFPDeleteNoContentWidgetID) {}

bool DeleteNoContentRow::isEditable(TemplateRowContext& context) const {
    return context.suite->isDeleteNoContentEnabled();
}

KeepWithNextRow::KeepWithNextRow() : ProductTemplateCheckBoxRow(kinVORNTFPKeepWithNextWidgetID) {}

bool KeepWithNextRow::isEditable(TemplateRowContext& context) const {
    const dtpVORNPageItemDataHolder& data = context.pageItemData;
    // The data is tested first, so the suite is asked about groups only when both split values are
    // 0.
    return data.getCanSplitFrame() == 0 && data.getCanSplitObject() == 0 && !context.suite->isInsideGroup();
}

FitHeightToContentRow::FitHeightToContentRow() : ProductTemplateCheckBoxRow(kinVORNTFPFitHeightWidgetID) {}

bool FitHeightToContentRow::isEditable(TemplateRowContext& context) const { return context.suite->isRectangularBox(); }

AlignMountBottomRow::AlignMountBottomRow() : ProductTemplateCheckBoxRow(kinVORNTFPAlignMountBottomWidgetID) {}

bool AlignMountBottomRow::isEditable(TemplateRowContext& context) const { return !context.suite->isInsideGroup(); }

RightToLeftRow::RightToLeftRow() : ProductTemplateCheckBoxRow(kinVORNTFPRightToLeftWidgetID) {}

TileAcrossRow::TileAcrossRow() : ProductTemplateCheckBoxRow(kinVORNTFPTileAcrossWidgetID) {}

bool TileAcrossRow::isTileEditable(TemplateRowContext& context) {
    // A source reference on the item's attribute is enough by itself; the suite is consulted only
    // when that ID is empty.
    return !context.pageItemData.attribute.sourceRef.id.empty() ||
           context.suite->canApplyinVORNTemplateGraphicFrameData();
}

bool TileAcrossRow::adaptToState(TemplateRowContext& context) {
    // A null suite is allowed here and leads to the tile caption, as does an item with a source
    // reference ID.
    const bool multiAsset = context.suite && context.suite->canApplyinVORNTemplateGraphicFrameData() &&
                            context.pageItemData.attribute.sourceRef.id.empty();
    box_.setString(PMString(multiAsset ? "0xa7b00kinVORNTPMultiAssetAcrossKey" : "0xa7b00kinVORNTPTileAcrossKey")
                       .Translated()
                       .GetText(),
                   false);
    return ProductTemplateCheckBoxRow::adaptToState(context);
}

}  // namespace VORNFTemplate
