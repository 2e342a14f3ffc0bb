#pragma once
// One variant of a variant page plan while it is mounted, copied, re-mounted or cleaned up. Each
// variant lives on layers of its own, named "<display name> - <template layer>". While a handler
// lives it is the active place adaptor: the flat plan engine and the place handlers ask it for
// the version and layer mapping of every mount and pickup, let it mark copied items, and let it
// replace a price location by the price templates of the variant's price variants. The entry
// operations run one MountVariantHandler operation each.
//
// @code
//   dtpVariantFlatPlanHandler handler(plan, variant);  // active until it is destroyed
//   if (!handler.processVariantContent(document, false))
//       sequence.abort();
// @endcode

#include "dtpPlaceHandler.h"
#include "dtpLayerVersionMap.h"
#include "dtpStatus.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVariantInfo.h"
#include "dtpVersionDetail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpCachedDoc;
class dtpDocument;
class dtpDocumentHelper;
class dtpModularPlaceHandler;
class dtpObjectDetail;
class dtpPagePlan;
class dtpPageItem;

class dtpVariantFlatPlanHandler : public dtpPlaceHandler::PlaceAdaptor {
public:
    using LayerMapping = std::map<std::u16string, dtpVersionDetail::Mapping>;
    using CellInfo = dtpVORNPlaceDataHolder::MountedItemInfo;

    // Separates a variant's display name from the template layer in its layer names.
    static constexpr const char16_t* kLayerSeparator = u" - ";
    static constexpr const char* kCategory = "dtpVariantPlanHandler";

    // The plan must outlive the handler; of the variant only its version object ID is read.
    dtpVariantFlatPlanHandler(const dtpObjectDetail& plan, const dtpVariantInfo& variant);
    ~dtpVariantFlatPlanHandler() override;

    // Installs the entry through which the façades reach variant plans.
    static void install();

    // ---- entry operations

    // The plan's new document with the variant's planned page mounted; null when none was made.
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan();
    // Deletes the items of the deleted cells, then mounts the cells of the indexes again: through
    // a variant handler on a plan with markets, else through the plain flat plan. Every cell is
    // handled; the first failure is alerted once. True when no cell failed.
    static bool cellAction(dtpDocument& document, const dtpObjectDetail& plan, const std::vector<CellInfo>& deleted,
                           const std::vector<int32_t>& cellIndexes, const dtpVariantInfo& variant);
    bool mountPlanVariants(dtpDocument& document);
    bool processVariantContent(dtpDocument& document, bool remove);
    bool processCopySiblingVariantContent(dtpDocument& document, const std::u16string& siblingID,
                                          const dtpVariantInfo& variant, bool remove);
    bool mountPlanCell(dtpDocument& document, int32_t cellIndex);
    bool deleteCellItems(dtpDocument& document, const CellInfo& cell);

    // ---- the variant's names and versions

    // The own variant's display name; empty when the plan has no such variant.
    std::u16string getLayerMapping() const;
    // The display name of the default variant of the own context; empty without one.
    std::u16string getDefaultLayerMapping() const;
    std::vector<std::u16string> getMountLayers() const;
    // The own variant or one of its price variants.
    bool isVariantVersion(const std::u16string& versionID) const;
    // The plan's variant of that version object (top level); null when there is none.
    const dtpVariantInfo* findVariant(const std::u16string& versionID) const;
    // The display name of that variant; empty when the plan has none.
    std::u16string getDisplayName(const std::u16string& versionID) const;
    const dtpObjectDetail& getPlan() const { return fPlan; }
    const std::u16string& getVariantID() const { return fVariantID; }
    const std::u16string& getDefaultVariantID() const { return fDefaultVariantID; }

    // The first occurrence of oldText in name replaced by newText; without one, newText and the
    // separator put in front. An empty oldText is found at the start.
    static std::u16string makeVariantName(const std::u16string& name, const std::u16string& oldText,
                                          const std::u16string& newText);
    // Maps each layer onto text (fixed) or text + layer, with the detail's version, context and
    // workspace as owner; written into the detail (replacing entries) and returned.
    static LayerMapping buildLayerMapping(dtpVersionDetail& detail, const std::set<std::u16string>& layers,
                                          const std::u16string& text, bool fixed);

    // ---- the place adaptor

    void update(Subject* subject) override;
    bool getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                           dtpDocument* document) override;
    void markCopiedItems(dtpDocument& document, const std::vector<dtpPageItem*>& items) override;
    void markDocumentItems(dtpDocument& document) override;
    bool includeItemInLayoutPickup(dtpPageItem& item) override;
    void getLayerVersionMaps(std::set<std::u16string>& templateLayers,
                             std::map<std::u16string, std::set<std::u16string>>& layerMap,
                             std::map<std::u16string, dtpVersionDetail>& layerVersions,
                             std::map<std::u16string, std::set<std::u16string>>& layerVersionIDs) override;
    // Replaces a copied price location (frame type 12) by the price templates of the own
    // variant's price variants, each on layers of its own, with the variant info frames copied
    // onto those layers.
    void adaptCopiedItems(dtpModularPlaceHandler& handler, std::vector<std::unique_ptr<dtpPageItem>>& copied) override;

    // ---- pickups

    // The mapping of a page pickup: the picked-up layers onto the own variant's layers.
    bool getPagePickupVersionMapping(std::vector<dtpVersionDetail>& details, dtpDocument* document,
                                     const dtpPlaceData& request);
    // The mapping of a layout pickup (mount type 3) of a plan without pickup page.
    bool getPickupVersionMapping(std::vector<dtpVersionDetail>& details, dtpDocument* document,
                                 const dtpPlaceData& request);
    // Maps the first layer (in name order) that holds the version onto itself, and the layers of
    // the version's price variants onto themselves in details of their own; false when no layer
    // holds the version.
    bool reuseMountedLayers(const dtpLayerVersionMap& mounted, const std::u16string& versionID);
    // Maps every mounted layer starting with the needle (text when the needle is empty) onto text
    // followed by the layer's template part; false when none matched.
    bool renameVariantLayers(const dtpLayerVersionMap& mounted, const std::u16string& text,
                             const std::u16string& needle);
    // Maps the mount layers (else the document's layers) onto text + " - " + layer.
    void mapLayersToVariant(dtpDocument* document, const std::u16string& text);
    // Copies the own variant's info frames of the handler's target page onto the price layers;
    // the copies are appended to copies.
    void copyPriceVariantFrames(dtpModularPlaceHandler& handler, const LayerMapping& priceMap,
                                std::vector<std::unique_ptr<dtpPageItem>>& copies);

    const std::vector<dtpVersionDetail>& getPickupVersionDetails() const { return fPickupVersionDetailList; }
    dtpCachedDoc* getTemplateDoc() const { return fTemplateDoc.get(); }

private:
    // Fills the list from the server's mapping of the request's versions; fails when the server
    // could not give it. usable: one detail without layer mappings, which the caller may map.
    static dtpStatus fetchMapping(std::vector<dtpVersionDetail>& list, const dtpPlaceData& request, bool& usable);
    // The part of a layer name from its last separator on; empty without one.
    static std::u16string templatePartOf(const std::u16string& layer);
    // Maps layer onto text + " - " + layer, or text + its template part when it has one.
    static void mapLayerOnto(dtpVersionDetail& detail, const std::u16string& layer, const std::u16string& text);
    void logPickupMapping() const;
    // markCopiedItems with the version mapping given: the items' layers are looked up in it.
    void markItems(dtpDocument& document, const std::vector<dtpPageItem*>& items,
                   const std::vector<dtpVersionDetail>& mapping);
    // The context of the plan variant of that version; empty when the plan has none.
    dtpContextID contextOf(const std::u16string& versionID) const;
    // The notes by layer on the pages from pageIndex on.
    static std::map<std::u16string, int32_t> countNotes(dtpDocumentHelper& document, int32_t pageIndex);

    std::vector<dtpVersionDetail> fVersionDetailList;
    std::vector<dtpVersionDetail> fPickupVersionDetailList;
    std::unique_ptr<dtpCachedDoc> fTemplateDoc;
    const dtpObjectDetail& fPlan;
    const dtpPagePlan& fPagePlan;
    std::u16string fVariantID;
    std::u16string fDefaultVariantID;
    std::map<std::u16string, dtpVariantInfo> fVariants;
    // Makes this handler the active adaptor and gives the previous one back at the end.
    dtpPlaceHandler::AdaptorScope fActive;
};
