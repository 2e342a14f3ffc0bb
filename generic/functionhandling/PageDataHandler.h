#pragma once
// The page details that a save writes for one page: one per version the page shows, each with the
// page's usage report, number and prefix, its planned page (only the first page of a run on the
// same planned page), the objects placed for the version with their pagination sections, the
// page's note changes and a preview taken with only that version's layers visible. Used for one
// page, then discarded.

#include "dtpObjectWriteDetail.h"
#include "dtpPageInfo.h"
#include "dtpSaveDocToDBHandler.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class dtpDocumentHelper;

class dtpSaveDocToDBHandler::PageDataHandler {
public:
    // Page number to the planned page's object ID.
    using PagePlans = std::map<int32_t, std::u16string>;
    using LayerSet = std::set<std::u16string>;

    PageDataHandler(int32_t dataChoice, dtpDocumentHelper& helper, int32_t pageIndex);

    // Appends the page's details to the record's pages, in version order (the empty version, a
    // page without versions, first). Leaves the layers as the last preview showed them.
    void getDetails(const PagePlans& pagePlans, dtpDocument& document, dtpObjectWriteDetail& record, int32_t zoom);

private:
    std::vector<dtpObjectWriteDetail::NoteSetting> getNoteSettings();
    std::u16string getPlannedPageID(const PagePlans& pagePlans);
    // Versions, layers, frames and placed items of the page; layers without items follow the
    // versions' server layer mappings.
    void collectVersions(dtpDocument& document);
    void addVersionLayer(const std::u16string& version, const std::u16string& layer);
    void setVisibleLayersForVersion(dtpDocument& document, const LayerSet& layers, const std::u16string& plannedPageID,
                                    const std::u16string& version, const dtpContextID& context);
    // The layers of the planned page's nested price variants: their own and their plan variant's.
    void collectVariantLayers(dtpDocument& document, const std::u16string& plannedPageID, const dtpContextID& context);

    int32_t fDataChoice;
    dtpDocumentHelper& fDocumentHelper;
    int32_t fPageIndex;
    std::map<std::u16string, LayerSet> fVersionLayers;
    std::map<std::u16string, std::vector<dtpPageInfo::FrameInfo>> fVersionFrames;
    std::map<std::u16string, std::vector<dtpObjectWriteDetail::PlacedObjectDetail>> fVersionPlacedItems;
    std::map<std::u16string, LayerSet> fVariantLayers;
    std::u16string fPlannedPageID;
};
