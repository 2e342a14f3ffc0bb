#pragma once
// The layout's drop helper for the plug-in's drag flavour: accepts a drag offering the place
// request, completes the request with the drop point, the versions, the chosen page variants and
// the layer, and has the front document place it (at once, or through the scheduled place command
// for objects that ask for it). A drop the user cancels, or one without a front document, places
// nothing and still counts as handled.

#include "IDragDrop.h"
#include "dtpVariantInfo.h"

#include <string>
#include <vector>

class dtpPlaceData;

class inVORNTreeDDLayoutFlavHlpr : public CDragDropTargetFlavorHelper {
public:
    using CDragDropTargetFlavorHelper::CDragDropTargetFlavorHelper;
    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget* target, DataObjectIterator* items,
                                              const IDragDropSource* source,
                                              const IDragDropController* controller) const override;
    ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                     DragDrop::eCommandType action) override;

    // The versions of the drop: the active layer's mapped version for values, else the document's
    // or the session's; asks the user when the settings or the Shift key say so or none is known.
    // False stops the drop quietly (no document, nothing to place, the user cancelled).
    static bool prepareVersions(dtpPlaceData& placeData);
    // The page variants to mount at the drop point, for assets and values; false when the user
    // chose none.
    static bool chooseVariants(dtpPlaceData& placeData, std::vector<dtpVariantInfo>& variants);
    // The name of the front layout's active layer, untranslated; empty without one.
    static std::u16string getActiveLayerName();
    // Places the completed request: scheduled as a command when the request asks for it, else at
    // once through the front document's façade.
    static ErrorCode place(dtpPlaceData& placeData);
};
