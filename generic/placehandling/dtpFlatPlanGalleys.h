#pragma once
// The two galleys of a galley cell: a template's galley text poured into galley frames copied
// from the page template, and a layout's galley text ranges and key-letter frames picked up.

#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpGalleyPlaceHandler.h"
#include "dtpLayoutPlaceHandler.h"
#include "dtpStatus.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class FlatPlanGalleyHandler;
class dtpPageItemText;

class dtpFlatPlanHandler::Galley {
public:
    virtual ~Galley() = default;
    // Readies the cell's galley frames; runs with the cell's first galley only.
    virtual bool prepareToMount() = 0;
    virtual bool usesKeyLetter() = 0;
    // Mounts the current object, with the key-letter frame it takes (or none).
    virtual bool mountItem(const dtpPageTemplateStructure* keyLetter) = 0;
};

class dtpFlatPlanHandler::GalleyTemplate : public dtpGalleyPlaceHandler, public dtpFlatPlanHandler::Galley {
public:
    explicit GalleyTemplate(FlatPlanGalleyHandler& handler);

    bool prepareToMount() override;
    bool usesKeyLetter() override { return hasKeyLetterReference(); }
    bool mountItem(const dtpPageTemplateStructure* keyLetter) override;

    // Copies the page template's item of the node over the cell and applies it to its template.
    bool copyPageItemToDestination(dtpCachedDoc& pageTemplate, const dtpPageTemplateStructure& node,
                                   dtpPlaceData& request);
    // The page template's galley frames onto the cell's page, emptied; the place position ends in
    // the first copy's bottom right corner.
    bool copyGalleyFrames(const std::vector<dtpPageItem*>& items);

private:
    // The items copied onto the cell's page, shifted by the page's left; fails when none was.
    dtpStatus copyFromPageTemplate(const std::vector<dtpPageItem*>& items, dtpDocumentHelper::PageItems& copies);

    FlatPlanGalleyHandler& fGalleys;
};

class dtpFlatPlanHandler::GalleyPickupHandler : public dtpLayoutPlaceHandler, public dtpFlatPlanHandler::Galley {
public:
    using Ranges = std::map<dtpPageItemIDData, std::vector<std::pair<int32_t, int32_t>>>;

    explicit GalleyPickupHandler(FlatPlanGalleyHandler& handler);

    bool prepareToMount() override;
    bool usesKeyLetter() override { return fKeyLetterFound; }
    bool mountItem(const dtpPageTemplateStructure* keyLetter) override;

    void buildItemsToCopy(ItemSet& items, dtpRect& bounds, int32_t& firstPageIndex, double& dx, double& dy) override;
    bool copyItemsToDestination(ItemSet& copied, bool keepOffsets, double x, double y) override;

    void assignKeyLetterValue(dtpPageItem& item, int32_t depth = 0);
    void storeKeyletterValue(const dtpPageTemplateStructure& node, int32_t depth = 0);
    void recordGalleyTextRanges(dtpPageItemText& frame);
    void collectKeyLetterGroup(dtpPageItem& group);

private:
    enum Mode : int32_t { kGalleyText = 0, kKeyLetters = 1 };
    // The galley text of the object's ranges of one source frame into the target's frames there.
    bool copyGalleyText(dtpPageItem& source, const std::vector<std::pair<int32_t, int32_t>>& ranges);

    FlatPlanGalleyHandler& fGalleys;
    bool fKeyLetterFound = false;
    Ranges fTextRanges;
    std::set<dtpPageItemIDData> fKeyLetterItems;
    std::u16string fKeyLetterValue;
    int32_t fMode = kGalleyText;
};
