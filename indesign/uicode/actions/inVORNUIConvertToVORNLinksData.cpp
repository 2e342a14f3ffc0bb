// The values the convert-to-links dialog and its action share.
#include "inVORNUIConvertToVORNLinksData.h"

#include "IinVORNUISuite.h"

// The one instance is built on the first call and lives until the program ends, so values from an
// earlier dialog remain until prepare replaces them.
inVORNUIConvertToVORNLinksData& inVORNUIConvertToVORNLinksData::getInstance() {
    static inVORNUIConvertToVORNLinksData data;
    return data;
}

void inVORNUIConvertToVORNLinksData::prepare(IinVORNUISuite* target, const dtpTreeModel::Node& node) {
    using Node = dtpTreeModel::Node;
    placeData.clearPlaceItems();
    backgroundColour.clear();
    if (target) {
        result = kLayoutSelection;
        pageItemData = dtpVORNPageItemDataHolder();
        target->getinVORNPageItemData(pageItemData);
        // Only these three kinds are passed on as the text type; a node of another kind gives 0
        // but still places its attribute.
        const bool valueKind = node.kind == Node::kAttribute || node.kind == Node::kAsset || node.kind == Node::kTable;
        placeData.addAttribPlace(dtpVORNObjectRef(), node.attribute, valueKind ? node.kind : 0);
    } else {
        result = kObjects;
        placeData.addAttribPlace(node.objectRef, dtpAttribID(), 0);
    }
}
