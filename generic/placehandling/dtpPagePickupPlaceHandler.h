#pragma once
// Picks a whole page up from another layout onto a planned page: the items of one fixed page of
// the pickup document (furniture and plan notes left out), aligned at the pages' top margins,
// each copy marked as placed from the plan's cell that holds its object.

#include "dtpFlatPlanHandler.h"
#include "dtpLayoutPlaceHandler.h"

#include <cstdint>
#include <memory>

class dtpObjectDetail;

class dtpPagePickupPlaceHandler : public dtpLayoutPlaceHandler {
public:
    // Takes the pickup document; its page of that number is the one picked up.
    dtpPagePickupPlaceHandler(std::unique_ptr<dtpCachedDoc> pickupDoc, dtpDocument* document, dtpPlaceData* placeData,
                              int32_t pickupPageNumber);
    ~dtpPagePickupPlaceHandler() override;

    // The handler for the plan's pickup page: the page's name gives its number, its parent in
    // the server's tree the document. Null when the page or the document cannot be found.
    static std::unique_ptr<dtpPagePickupPlaceHandler> createForPlannedPage(dtpDocument& document,
                                                                           dtpPlaceData& placeData,
                                                                           const dtpObjectDetail& plannedPage);

    // Copies the page; true once the copy ran (whatever it copied), false without documents.
    bool pickupPage(dtpFlatPlanHandler& planHandler, const dtpObjectDetail& plannedPage,
                    const dtpFlatPlanHandler::PageOrigin& position);

    void buildItemsToCopy(ItemSet& items, dtpRect& bounds, int32_t& firstPageIndex, double& dx, double& dy) override;
    void markPlacedItems(const ItemSet& copied, double dx, double dy) override;

private:
    // The object a copy stands for: its parent object for an attribute, else its own; a group
    // without one takes its first member's.
    static dtpVORNObjectRef referenceObject(dtpPageItem& item, int32_t depth = 0);
    void markCopy(dtpPageItem& item, double dx, double dy);

    int32_t fPickupPageNumber = 0;
    std::unique_ptr<dtpCachedDoc> fPickupDoc;
    // Set only while pickupPage runs.
    dtpFlatPlanHandler* fPlanHandler = nullptr;
    const dtpObjectDetail* fPlannedPage = nullptr;
    const dtpFlatPlanHandler::PageOrigin* fPickupPosition = nullptr;
};
