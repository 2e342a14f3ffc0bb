// The content row of the current place item's price number.
#include "VORNCTemplatePriceNumberEntryRow.h"

#include "VORNCTemplatePlaceDataNumberEntryRow.h"
#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"
#include "inVORNAttribTreeWidget.h"

namespace VORNCTemplate {

// Keeps one price number in two places, the current place item and the attribute tree controller.
// Loading copies the item's number to the box and the controller; storing writes the controller
// first and then copies its number to the item.
PriceNumberEntryRow::PriceNumberEntryRow(WidgetID number, WidgetID label) : number_(number), label_(label) {
    widgets.bind(number_, &label_);
}

void PriceNumberEntryRow::loadValue(const dtpPlaceData& request) {
    const int32_t price = request.getCurrentAttribID().priceNumber;
    number_.setValue(price, false);
    dtpAttrTreeController::getInstance().priceNumber = price;
}

void PriceNumberEntryRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (!concerns(changed)) return;
    // A reference, so storeWholeValue writes straight into the controller; after a refused entry
    // the number already there is what the item receives.
    int32_t& price = dtpAttrTreeController::getInstance().priceNumber;
    PlaceDataNumberEntryRow::storeWholeValue(number_, price);
    if (request.currentItem < request.placeItems.size()) request.placeItems[request.currentItem].attribID.priceNumber = price;
}

bool PriceNumberEntryRow::adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree, const IControlView*) {
    // Without a tree, or for a tag kind the row does not apply to, adaptToState decides.
    if (isApplicable(request.structureRefKind) && tree && !tree->isPriceNumberNeeded())
        return setViewState(VORNTemplate::kDisabled);
    return adaptToState(request);
}

}  // namespace VORNCTemplate
