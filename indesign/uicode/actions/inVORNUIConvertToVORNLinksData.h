#pragma once
// What the convert-to-links dialog (4730) and the action that opens it share, since a host dialog
// returns nothing to its opener: the place request of the new link, the frame settings, the
// background colour chosen for objects, and how the dialog ended. The action prepares the values
// from the layout selection and the chosen object-tree node before it opens the dialog.
//
// @code
//   inVORNUIConvertToVORNLinksData& data = inVORNUIConvertToVORNLinksData::getInstance();
//   data.prepare(suite, node);  // suite null: converting objects
//   inVORNUIUtils::showDialogTitled(4730, true, key);
//   if (data.result == inVORNUIConvertToVORNLinksData::kCancelled) return;
// @endcode

#include "dtpAttribID.h"
#include "dtpPlaceData.h"
#include "dtpTreeModel.h"
#include "dtpVORNPageItemDataHolder.h"

#include <cstdint>
#include <string>

class IinVORNUISuite;

class inVORNUIConvertToVORNLinksData {
public:
    // How the dialog was prepared and ended.
    enum Result : int32_t { kLayoutSelection = 0, kObjects = 1, kCancelled = 2 };

    static inVORNUIConvertToVORNLinksData& getInstance();

    // With a layout selection: its first item's page-item data and one attribute place of the
    // node's attribute (the text type of the node's kind). Without: one object place of the node's
    // object. The background colour is emptied either way.
    void prepare(IinVORNUISuite* target, const dtpTreeModel::Node& node);

    int32_t result = kLayoutSelection;
    dtpPlaceData placeData;
    dtpVORNPageItemDataHolder pageItemData;
    std::u16string backgroundColour;
};
