#pragma once
// Places a layout pickup (mount type 3): the page items of the object being placed, with the
// plain items lying among them, are picked up from a finished layout, copied onto the target page
// at the place position, given fresh section numbers, relinked to the request's versions when
// they carry others, updated from the server in one prefetch, and the place position moves below
// them.

#include "dtpPlaceHandler.h"
#include "dtpRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct dtpPageItemIteratorOptions;
class dtpVORNDocDataHolder;

class dtpLayoutPlaceHandler : public dtpPlaceHandler {
public:
    // What getItemState finds: no server item, an item of the object being placed, another's.
    enum ItemState : int32_t { kPlainItem = 0, kPlacedObject = 1, kOtherObject = 2 };
    using LayerMap = std::map<std::u16string, std::set<std::u16string>>;
    using ItemSet = std::vector<std::unique_ptr<dtpPageItem>>;

    dtpLayoutPlaceHandler(dtpCachedDoc* templateDoc, dtpDocument* document, dtpPlaceData* request,
                          int32_t constructionFlag);

    bool place() override;
    // Copies the picked-up items with the offsets (or at the place position), updates them and
    // moves the place position below them; false when nothing was copied.
    bool performPlaceOfPlaceData(bool keepOffsets, double x, double y);
    // False only on a layer mismatch.
    virtual bool copyItemsToDestination(ItemSet& copied, bool keepOffsets, double x, double y);
    virtual void markPlacedItems(const ItemSet& copied, double dx, double dy);
    virtual void buildItemsToCopy(ItemSet& items, dtpRect& bounds, int32_t& firstPageIndex, double& dx, double& dy);

    int32_t getItemState(dtpPageItem& item, const dtpPageItemIteratorOptions& options, int32_t depth = 0);
    bool isItemToProcess(dtpPageItem* item, int32_t pageIndex);
    void noteVersionDifference(dtpPageItem& item);
    void relinkVersion(dtpPageItem& item);
    void renumberSectionIDs(dtpVORNDocDataHolder& documentData, std::map<int32_t, int32_t>& numbers,
                            dtpPageItem& item);
    void validatePlaceLocation(const dtpRect& bounds);
    void buildLayerMaps();

protected:
    // Raises notifyItemPickup for the candidate; the observers may change the answer.
    bool notifyItemPickup(dtpPageItem& item, bool add);
    // Every layer is picked up for one version without layer mappings, else the mapped ones.
    bool picksUpLayer(const std::u16string& layer) const {
        return picksUpAllLayers() || fPickupLayers.count(layer) > 0;
    }
    bool picksUpAllLayers() const { return fSingleVersionNoLayers; }
    const std::vector<dtpVersionDetail>& getHandlerVersions() const { return fVersionMapping; }

private:

    bool fMappingRead = false;
    bool fSingleVersionNoLayers = false;
    std::vector<dtpVersionDetail> fVersionMapping;
    std::set<std::u16string> fPickupLayers;
    LayerMap fLayerMap;
    std::map<std::u16string, dtpVersionDetail> fLayerVersions;
    LayerMap fLayerVersionIDs;
    int32_t fConstructionFlag = 0;
    bool fVersionsDiffer = false;
    std::u16string fNoteLayer;
};
