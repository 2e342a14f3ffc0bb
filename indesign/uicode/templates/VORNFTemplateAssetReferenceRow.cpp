// The asset reference row.
#include "VORNFTemplateAssetReferenceRow.h"

#include "PMString.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Rebuilds the drop-down on each load and maps its entries to the item's attribute: index 0 is no
// attribute, 1 the asset content, and from 2 on the server's types, matched by ID. Storing reads
// the same positions, so loadValue and storeSelection must change together.
AssetReferenceRow::AssetReferenceRow()
    : DropDownListWithIDRow(kinVORNTFPAssetReferenceWidgetID, kinVORNTFPAssetReferenceLabelWidgetID) {}

void AssetReferenceRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    dropDown_.clear();
    dropDown_.addString(u" ", u"");
    dropDown_.addString(PMString("0xa7a00kVORNAssetContentAttrKey").Translated().GetText(), u"");
    // Has to stand before the list request below, as it acts only from here to the end of
    // loadValue.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    for (const dtpAttributeDetail& type : dtpUIDBInterface::getAssetReferenceList(getUIDBFacade().getContextID()))
        dropDown_.addString(type.name, type.id.id);
    if (data.attribute.id == dtpAttribID::assetContentID().id)
        dropDown_.select(1, false);
    else
        dropDown_.selectID(data.attribute.id, false);
}

void AssetReferenceRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    const int32_t index = dropDown_.getSelection();
    if (index < 0) return;
    if (index == 0)
        data.attribute = dtpAttribID();
    else if (index == 1)
        data.attribute = dtpAttribID::assetContentID();
    else
        data.attribute = dtpAttribID(dropDown_.getSelectedID());
}

}  // namespace VORNFTemplate
