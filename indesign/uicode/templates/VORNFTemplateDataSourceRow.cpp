// The data source row.
#include "VORNFTemplateDataSourceRow.h"

#include "PMString.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNUITemplatesID.h"

#include <algorithm>

namespace VORNFTemplate {

namespace {

// Builds one list out of two fixed entries and up to four groups of the server's reference types,
// and maps the selection to the source reference of the frame's attribute. The fixed entries are
// told apart by index, the reference types by ID. buildList has to run before loadValue, which
// selects in the finished list, and before storeSelection, which needs the asset types remembered
// there.
std::u16string translated(const char* key) { return PMString(key).Translated().GetText(); }

}  // namespace

const std::u16string& pseudoChildrenType() {
    static const std::u16string type = dtpAttribID::pseudoChildrenID(u"").sourceRef.id;
    return type;
}

DataSourceRow::DataSourceRow() : DropDownListWithIDRow(kinVORNTFPDataSourceWidgetID, kinVORNTFPDataSourceLabelWidgetID) {}

bool DataSourceRow::isEditable(TemplateRowContext& context) const { return context.suite->isDeleteNoContentEnabled(); }

bool DataSourceRow::adaptToState(TemplateRowContext& context) {
    if (!context.isProductTemplate()) return setViewState(kHidden);
    // When the user has just changed this drop-down, rebuilding would clear the new selection and
    // loading would put the held data's source in its place.
    if (!isViewOf(dropDown_, context.changedView)) {
        buildList();
        loadValue(context.pageItemData);
    }
    return setViewState(isEditable(context) ? kEditable : kDisabled);
}

void DataSourceRow::buildList() {
    dropDown_.clear();
    assetReferenceTypes_.clear();
    // Both fixed entries carry an empty ID, so their order must match kMountObjectIndex and
    // kMountChildrenIndex.
    dropDown_.addString(translated("0xa7b00kinVORNTPMountObject"), u"");
    dropDown_.addString(translated("0xa7b00kinVORNTPMountChildrenKey"), u"");
    const dtpContextID context = getUIDBFacade().getContextID();
    // The server's reference types are a convenience: a server that cannot answer is logged.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    // The asset references must stay first, since groups[0] is read again below.
    const std::pair<const char*, std::vector<dtpAttributeDetail>> groups[] = {
        {"0xa7a00kVORNAssetRefPseudoAttrKey", dtpUIDBInterface::getAssetReferenceList(context)},
        {"0xa7a00kVORNProductRefPseudoAttrKey", dtpUIDBInterface::getProductReferenceList(context)},
        {"0xa7a00kVORNClassificationRefPseudoAttrKey", dtpUIDBInterface::getClassificationReferenceList(context)},
        {"0xa7a00kVORNEntityRefPseudoAttrKey", dtpUIDBInterface::getEntityReferenceList(context)},
    };
    for (const auto& [key, types] : groups) {
        if (types.empty()) continue;
        // Headings take up an index too: with two asset types the heading is at 2 and the types at
        // 3 and 4. Positions therefore shift with the server's answer.
        dropDown_.addString(u" --- " + translated(key) + u" --- ", u"");
        dropDown_.enableItem(dropDown_.getLength() - 1, false, false);
        for (const dtpAttributeDetail& type : types) dropDown_.addString(type.name, type.id.id);
    }
    for (const dtpAttributeDetail& type : groups[0].second) assetReferenceTypes_.push_back(type.id.id);
}

void DataSourceRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    const std::u16string& source = data.attribute.sourceRef.id;
    if (source.empty())
        dropDown_.select(kMountObjectIndex, false);
    else if (source == pseudoChildrenType())
        dropDown_.select(kMountChildrenIndex, false);
    else
        dropDown_.selectID(source, false);
}

// No context is passed in, so the suite is that of the active context and is tested for null
// before each use.
void DataSourceRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    InterfacePtr<IinVORNUISuite> suite(TemplateRowContext::activeSuite());
    const int32_t index = dropDown_.getSelection();
    if (index < 0) return;
    if (index == kMountObjectIndex) {
        // A text frame that mounts the object itself shows no attribute of a reference.
        if (suite && !suite->canApplyinVORNTemplateGraphicFrameData()) data.attribute = dtpAttribID();
        data.attribute.clearPseudoChildren();
        return;
    }
    if (index == kMountChildrenIndex) {
        data.attribute.setSourceRefID(pseudoChildrenType(), u"");
        return;
    }
    const std::u16string type = dropDown_.getSelectedID();
    const bool assetType =
        std::find(assetReferenceTypes_.begin(), assetReferenceTypes_.end(), type) != assetReferenceTypes_.end();
    // This assignment replaces the whole attribute, its source reference included, so the chosen
    // type has to be set after it.
    if (assetType && suite && suite->canApplyinVORNTemplateGraphicFrameData())
        data.attribute = dtpAttribID::assetContentID();
    data.attribute.setSourceRefID(type, u"");
}

}  // namespace VORNFTemplate
