// Answers of the page-item helper slots that a host has not filled.

#include "dtpPageItemHelper.h"

#include "dtpPageItem.h"
#include "dtpUnfilledSlot.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"

// Gives page-item helper slots a fallback, so that calling one the host has not overridden raises
// a software assertion and then goes on with a neutral answer. Tests answer false, so such an item
// reads as invalid, locked and of no special kind; setters and actions change nothing. Objects
// come back empty and owned pointers null, except the stored record, which is never null.
bool dtpPageItemHelper::isSameItem(const dtpPageItemHelper*) const {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemHelper::isInItemBox(double, double) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemHelper::setPageItemIDData(const dtpPageItemIDData&) {
    DTP_UNFILLED_SLOT();
}

std::u16string dtpPageItemHelper::getLayerName() {
    DTP_UNFILLED_SLOT();
    return {};
}

// The four references are left unwritten, so on false the caller still has whatever it put in
// them.
bool dtpPageItemHelper::getBounds(double&, double&, double&, double&) {
    DTP_UNFILLED_SLOT();
    return false;
}

const dtpVORNPageItemDataHolder* dtpPageItemHelper::getVORNPageItemData() {
    DTP_UNFILLED_SLOT();
    // One static record shared by all helpers, so the returned pointer stays valid after the call;
    // a local one would dangle.
    static const dtpVORNPageItemDataHolder empty;
    return &empty;
}

void dtpPageItemHelper::setVORNPageItemData(const dtpVORNPageItemDataHolder&) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemHelper::createVersionedRef(dtpVersionedRef&) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemHelper::moveBy(double, double) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemHelper::destroy() {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemHelper::isValid() {
    DTP_UNFILLED_SLOT();
    return false;
}

// Here 0.0 is no old position, and the caller cannot tell it from an edge that really was at 0.
double dtpPageItemHelper::setBottom(double) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

double dtpPageItemHelper::setTop(double) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

// Null here, so the result needs a test before use.
std::unique_ptr<dtpPageItemHelper> dtpPageItemHelper::clone() const {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpPageItemHelper::isGroupItem(bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemHelper::isMultiStateObject() {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemHelper::isButton() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemHelper::syncItemDataState() {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemHelper::canModify() {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemHelper::canMove() {
    DTP_UNFILLED_SLOT();
    return false;
}

// Answers -1 because 0 would name the first page.
int32_t dtpPageItemHelper::getPageIndex() {
    DTP_UNFILLED_SLOT();
    return -1;
}

int32_t dtpPageItemHelper::getSpreadNumber() {
    DTP_UNFILLED_SLOT();
    return -1;
}

// Null, the same answer as when a host refuses the copy.
std::unique_ptr<dtpPageItem> dtpPageItemHelper::duplicate() {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpPageItemHelper::isRectangularBox() {
    DTP_UNFILLED_SLOT();
    return false;
}

dtpVORNPlaceDataHolder dtpPageItemHelper::getPlaceDataHolder() {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpPageItemHelper::setPlaceDataHolder(const dtpVORNPlaceDataHolder&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemHelper::applyFillSwatch(const std::u16string&, double) {
    DTP_UNFILLED_SLOT();
}

dtpRect dtpPageItemHelper::getLocation() {
    DTP_UNFILLED_SLOT();
    return {};
}

dtpPageItemIDData dtpPageItemHelper::getPageItemIDData() const {
    DTP_UNFILLED_SLOT();
    return {};
}
