// The document helper on copying items into another document: the destination layers of items.
#include "inVORNDocumentHelper.h"

#include "IDocumentLayer.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

// Works out which layers of a destination document the items to be copied belong on, and sorts the
// items by those layers. groupItemsByDestLayer asks getDestLayer about one item at a time; that
// reads the name of the item's source layer, turns it into target names through the mapping, and
// finds or creates a layer for each name. An item without a layer, or with a target layer that is
// locked or can't be made, fails alone and is left out of the grouping.
bool inVORNDocumentHelper::getDestLayer(const UIDRef& item, const UIDRef& destLayerList, UID destSpread,
                                        const LayerMapping& mapping, std::vector<UID>& out) {
    InterfacePtr<IItemLayer> itemHier(item, IID_IITEMLAYER);
    if (!DTP_ASSERT(itemHier)) return false;
    if (itemHier->GetLayerUID() == kInvalidUID) {
        DTP_ERROR_MESSAGE("Item isn't on a layer......\n");
        return false;
    }
    InterfacePtr<IDocumentLayer> srcSpreadLayer(item.GetDataBase(), itemHier->GetLayerUID(), IID_IDOCUMENTLAYER);
    if (!DTP_ASSERT(srcSpreadLayer)) return false;
    const std::u16string name = srcSpreadLayer->GetName().GetText();
    std::set<std::u16string> targets;
    // An empty mapping keeps the item's own layer name. A filled mapping without an entry for the
    // name leaves targets empty, so the call succeeds with no layers and the item lands in no
    // group.
    if (auto found = mapping.find(name); found != mapping.end())
        targets = found->second;
    else if (mapping.empty())
        targets = {name};
    InterfacePtr<ILayerList> layers(destLayerList, IID_ILAYERLIST);
    if (!DTP_ASSERT(layers) || !DTP_ASSERT(destSpread != kInvalidUID)) return false;
    for (const std::u16string& target : targets) {
        UID layer = layers->FindByName(PMString(target, false));
        if (layer == kInvalidUID) layer = createLayer(destLayerList, target);
        if (layer == kInvalidUID) {
            DTP_ERROR_MESSAGE("Item layer \"%ls\" doesn't exist in the destination.\n", name.c_str());
            return false;
        }
        InterfacePtr<IDocumentLayer> destDocLayer(destLayerList.GetDataBase(), layer, IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(destDocLayer)) return false;
        if (destDocLayer->IsLocked()) {
            DTP_ERROR_MESSAGE("Destination layer \"%ls\" is locked.\n", target.c_str());
            return false;
        }
        out.push_back(layer);
    }
    return true;
}

inVORNDocumentHelper::DestinationGrouping inVORNDocumentHelper::groupItemsByDestLayer(
    const std::vector<UIDRef>& items, const UIDRef& destLayerList, UID destSpread, const LayerMapping& mapping) {
    DestinationGrouping grouping;
    for (const UIDRef& item : items) {
        std::vector<UID> layers;
        if (!getDestLayer(item, destLayerList, destSpread, mapping, layers)) continue;
        // A name mapped to two layers puts the item's UID in both groups.
        for (UID layer : layers) grouping[layer].push_back(item.GetUID());
    }
    return grouping;
}
