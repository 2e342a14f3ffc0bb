#pragma once
// The galley mount of one plan cell: its mounts run one after another through the galley frames
// of the page, each through its template or its layout, and a mount whose galley text refers to
// a key letter takes the next key-letter frame of the page template, in key-letter order.

#include "dtpCachedDoc.h"
#include "dtpObjectDetail.h"
#include "dtpPagePlaceData.h"
#include "dtpPagePlan.h"
#include "dtpPlaceData.h"
#include "dtpVersionDetail.h"
#include "dtpVersionLayerMap.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtpDocument;
class dtpPageTemplateStructure;

class FlatPlanGalleyHandler {
public:
    using Nodes = std::vector<const dtpPageTemplateStructure*>;

    // Orders key-letter nodes by their key letter; logs each comparison.
    struct KeyLetterOrderCompare {
        bool operator()(const dtpPageTemplateStructure* a, const dtpPageTemplateStructure* b) const;
    };

    FlatPlanGalleyHandler(const dtpPageTemplateStructure& structure, dtpDocument& document,
                          dtpCachedDoc* pageTemplate, const dtpObjectDetail& plan, const dtpPlaceData& cellPlaceData,
                          size_t cellIndex);

    // Mounts the cell's mounts in order; false when one failed (the others are still mounted).
    bool mount();
    // The mount's object, template or layout into the working place data, its source opened
    // (once per source); false, logged, without a source.
    bool beforeMount(const dtpPagePlan::CellMount& mount);

    // The key-letter frames and the innermost groups holding one, sorted.
    static Nodes collectKeyLetterFrames(const dtpPageTemplateStructure& structure);
    // A key-letter frame's order, a group's first key letter's, else the largest int.
    static int32_t getKeyLetterValue(const dtpPageTemplateStructure& node, int32_t depth = 0);

    // What the galleys work with.
    const dtpPageTemplateStructure& getStructure() const { return fStructure; }
    dtpDocument& getDocument() const { return fDocument; }
    dtpCachedDoc* getPageTemplate() const { return fPageTemplate; }
    dtpCachedDoc* getSourceDocument() const { return fSourceDocument.get(); }
    dtpPlaceData& getPlaceData() { return fPlaceData; }
    const dtpPagePlaceData& getColumnData() const { return fColumnData; }
    const std::vector<dtpVersionDetail>& getVersions() const { return fVersions; }
    const dtpTemplateLayerMap& getVersionLayerMap() const { return fLayerMap; }

private:
    const dtpPageTemplateStructure& fStructure;
    dtpDocument& fDocument;
    dtpCachedDoc* fPageTemplate;
    dtpObjectDetail fPlan;
    dtpPlaceData fCellPlaceData;
    size_t fCellIndex;
    dtpPagePlaceData fColumnData;
    std::vector<dtpVersionDetail> fVersions;
    dtpTemplateLayerMap fLayerMap;
    std::unique_ptr<dtpCachedDoc> fSourceDocument;
    dtpVORNObjectRef fSourceRef;
    size_t fNextKeyLetter = 0;
    dtpPlaceData fPlaceData;
    Nodes fKeyLetterFrames;
};
