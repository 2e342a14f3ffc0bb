// The acceptance test shared by the host's page-item walks.
#include "inVORNPageItemWalk.h"

#include "IDocumentLayer.h"
#include "InterfacePtr.h"
#include "dtpPageItemIterator.h"
#include "inVORNPageItemHelper.h"

bool inVORNPageItemWalk::matches(const dtpPageItemIteratorOptions& options, const UIDRef& item, bool groupMember) {
    using Flag = dtpPageItemIteratorOptions;
    inVORNPageItemHelper helper(item);
    if (!groupMember && options[Flag::kLayerTest]) {
        // The stand-in's layer test lets through the items of visible layers.
        InterfacePtr<IDocumentLayer> layer(inVORNPageItemHelper::queryItemLayer(item));
        if (!layer || !layer->IsVisible()) return false;
    }
    if (helper.isTextItem()) return options[Flag::kTextFrames];
    if (helper.isGroupItem(false) || helper.isMultiStateObject() || helper.isButton()) return options[Flag::kGroups];
    if (helper.isGraphicItem()) return options[Flag::kGraphicFrames];
    if (helper.isTableItem()) return options[Flag::kTables];
    return false;
}
