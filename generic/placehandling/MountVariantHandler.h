#pragma once
// The document work of one variant of a variant plan, for one operation: mounting the variant's
// planned page or one cell, copying the content it shares with the base (the default variant of
// its context) or with a sibling onto its own layers with its own version stamped on the copies,
// and removing such copied content again. Content common to several variants is mounted from the
// server once; only the cells with mounts of their own are mounted per variant.

#include "dtpDocumentHelper.h"
#include "dtpLayerVersionMap.h"
#include "dtpStatus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpDocument;
class dtpObjectDetail;
class dtpVORNPlaceDataHolder;
struct dtpPageItemIteratorOptions;
class dtpPageItem;
class dtpVariantFlatPlanHandler;
class dtpVariantInfo;

class MountVariantHandler {
public:
    using Items = std::vector<std::unique_ptr<dtpPageItem>>;

    MountVariantHandler(dtpVariantFlatPlanHandler& handler, dtpDocument& document);
    ~MountVariantHandler();
    MountVariantHandler(const MountVariantHandler&) = delete;
    MountVariantHandler& operator=(const MountVariantHandler&) = delete;

    // ---- operations (true on success)

    bool mountPlannedPage();
    bool mountPageCell(int32_t cellIndex);
    bool copyVariantContent();
    bool copySiblingVariantContent(const std::u16string& siblingID, const dtpVariantInfo& variant);
    bool removeCopiedVariantContent();
    bool removeCommonSiblingVariantContent(const std::u16string& siblingID);
    // Deletes the own variant's items placed from the plan, except the cells to keep and, when
    // take is not empty, only those of its cells. False when the document could not be walked.
    bool removeVariantItems(const std::set<std::u16string>& keep, const std::set<std::u16string>& take);

    // ---- steps

    // The layers holding the plan's items of that variant (furniture and plan notes left out);
    // answers the ID, or empty for the own variant (layers then untouched).
    std::u16string getVariantLayers(const std::u16string& versionID, std::set<std::u16string>& layers);
    // Sorts the cells by their mounts' filters against the other variant: cells the own variant
    // mounts itself, and cells that belong to the other variant only.
    void classifyCells(const std::u16string& otherID);
    void copyBaseContent(const std::u16string& cellFilter);
    void copySiblingContent(const std::u16string& siblingID, const std::u16string& cellFilter);
    // Seeds the own price variants' layers from the first price variant of the base (or sibling).
    void copyPriceVariantLayers(const std::u16string& cellFilter, std::set<std::u16string>& visible, bool fromBase);

    const std::map<std::u16string, int32_t>& getOwnCells() const { return fOwnCells; }
    const std::set<std::u16string>& getOtherCells() const { return fOtherCells; }

private:
    // One source layer of a copy: its target layer and the version the target holds.
    struct LayerStep {
        std::u16string source;
        std::u16string target;
        dtpLayerVersion version;
    };
    // The shared copy of base and sibling content from the reference variant's layers; with
    // onlyNamedLayers, only the layers whose names contain the reference's display name.
    void copyContent(const std::u16string& referenceID, const std::set<std::u16string>& layers, bool onlyNamedLayers,
                     const std::u16string& cellFilter, bool fromBase);
    // Creates each target layer (with failOnCreate a failure ends the copy, else the layer is
    // passed over) and collects the plan items of its source from the walked items; an item of
    // another version on a target stops the collection with the mismatch alert.
    void collectLayerItems(const std::vector<LayerStep>& steps, const Items& walked, std::vector<dtpPageItem*>& items,
                           const std::u16string& cellFilter, std::set<std::u16string>& all,
                           std::set<std::u16string>& visible, bool failOnCreate);
    // Copies the items page by page onto their target layers and stamps the targets' versions.
    void copyCollectedItems(const std::vector<dtpPageItem*>& items);
    // The layer version of a copy; fails (logged) when the server could not give the version.
    static dtpStatus versionRecordOf(const std::u16string& versionID, dtpLayerVersion& record);
    // Every item the options yield, hidden layers included; fWalked says whether a walk was made.
    Items walkDocument(const dtpPageItemIteratorOptions& options);
    // The own variant's ID as the only version of a copy of the plan.
    dtpObjectDetail ownPlan() const;
    bool isPlanItem(const dtpVORNPlaceDataHolder& place) const;

    dtpVariantFlatPlanHandler& fHandler;
    dtpDocument& fDocument;
    std::u16string fBaseVariantID;
    std::set<std::u16string> fBaseLayers;
    std::u16string fSiblingVariantID;
    std::set<std::u16string> fSiblingLayers;
    std::map<std::u16string, int32_t> fOwnCells;
    std::set<std::u16string> fOtherCells;
    bool fResult = false;
    bool fWalked = false;
    dtpLayerVersionMap fLayerVersions;
    // Source layer to its one target layer; every source of a copy gets exactly one.
    dtpDocumentHelper::NameMap fLayerTargets;
};
