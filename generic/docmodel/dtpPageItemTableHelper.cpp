// Answers of the table helper slots that a host has not filled.

#include "dtpPageItemTableHelper.h"

#include "dtpPageItem.h"
#include "dtpPageItemTextHelper.h"
#include "dtpUnfilledSlot.h"
#include "dtpVORNTextIterator.h"

// Gives the table helper's virtual slots bodies that can be called but do no table work: a slot
// passes through DTP_UNFILLED_SLOT and then, where it has a result, hands back a fixed value. Page
// items come back as null pointers, sizes and counts as zero, yes/no questions as false. Apart
// from one reference that is passed straight back, arguments are not read, so their parameters
// have no names. The slots keep no state here and need no order of calls. dtpPageItemTable works
// through this interface, so its code meets these values whenever a host leaves a slot out.
std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::getItemForTableLocation(double, double) {
    DTP_UNFILLED_SLOT();
    // Null reads as no cell under the point; dtpPageItemTable::place then answers true without
    // placing anything.
    return {};
}

std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::firstItem() {
    DTP_UNFILLED_SLOT();
    // A walk that starts with this null ends before its first cell.
    return {};
}

std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::nextItem() {
    DTP_UNFILLED_SLOT();
    return {};
}

int32_t dtpPageItemTableHelper::getCurrentRow() {
    DTP_UNFILLED_SLOT();
    // 0 is also the number of the first row, so a caller cannot tell this answer from a cursor
    // standing on row 0.
    return 0;
}

int32_t dtpPageItemTableHelper::getCurrentColumn() {
    DTP_UNFILLED_SLOT();
    return 0;
}

int32_t dtpPageItemTableHelper::getIteratorNthCell() {
    DTP_UNFILLED_SLOT();
    return -1;
}

std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::getItemAt(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

dtpVersionedRef& dtpPageItemTableHelper::createVersionedRef(dtpVersionedRef& out) {
    DTP_UNFILLED_SLOT();
    // The caller's own object goes back unchanged, so it still holds what it held before the call.
    return out;
}

dtpXMLElement dtpPageItemTableHelper::getXMLElement() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTableHelper::setXMLElement(const dtpRef&) {
    DTP_UNFILLED_SLOT();
}

std::unique_ptr<dtpVORNTextIterator> dtpPageItemTableHelper::createVORNTextIterator() {
    DTP_UNFILLED_SLOT();
    // getUpdateData and applyToTemplate of dtpPageItemTable test this pointer before they use it,
    // and a new caller must do the same.
    return {};
}

std::unique_ptr<dtpPageItemTextHelper> dtpPageItemTableHelper::createTextHelper() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTableHelper::resize(bool, int32_t, int32_t, double, bool) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTableHelper::increaseSize(bool, int32_t, double) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTableHelper::adjustMaxRowSize(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

double dtpPageItemTableHelper::setColumnWidthToUsed(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

void dtpPageItemTableHelper::appendRows(const dtpTable&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTableHelper::deleteRows(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

double dtpPageItemTableHelper::getDistanceToFrameEnd(bool) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

int32_t dtpPageItemTableHelper::getNumRows() {
    DTP_UNFILLED_SLOT();
    // With no rows, a loop over the half-open range (0, 0) does not run.
    return 0;
}

int32_t dtpPageItemTableHelper::getNumCols() {
    DTP_UNFILLED_SLOT();
    return 0;
}

double dtpPageItemTableHelper::getRowHeight(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

double dtpPageItemTableHelper::getColWidth(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

bool dtpPageItemTableHelper::isFilledToEndOfLastFrame() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemTableHelper::setHeader(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTableHelper::setFooter(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTableHelper::finishTableUpdate() {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTableHelper::canModify() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemTableHelper::setKeepNext(int32_t) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTableHelper::isLastFrame() {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTableHelper::adjust(double) {
    DTP_UNFILLED_SLOT();
    // dtpPageItemTable::adjust ignores this result and judges by getOversetState and the frame's
    // bounds instead.
    return false;
}

int32_t dtpPageItemTableHelper::getOversetState() {
    DTP_UNFILLED_SLOT();
    return 0;
}

std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::createUpdateFollowUp() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTableHelper::setLocked(bool) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTableHelper::isLocked() {
    DTP_UNFILLED_SLOT();
    return false;
}

int32_t dtpPageItemTableHelper::getPartRowCount() {
    DTP_UNFILLED_SLOT();
    return 0;
}

double dtpPageItemTableHelper::getPartRowHeight(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

void dtpPageItemTableHelper::deleteToTableEnd() {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTableHelper::getPositionRange(int64_t&, int64_t&) {
    DTP_UNFILLED_SLOT();
    // Both positions stay as the caller set them, so they may be read only after a true answer.
    return false;
}

bool dtpPageItemTableHelper::exceedsPageHeight(double) {
    DTP_UNFILLED_SLOT();
    return false;
}

int32_t dtpPageItemTableHelper::getPartPageIndex() {
    DTP_UNFILLED_SLOT();
    return -1;
}

double dtpPageItemTableHelper::getRemainingSpace(int32_t, double, bool) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

bool dtpPageItemTableHelper::getLimits(dtpPageItem*, double&, double&) {
    DTP_UNFILLED_SLOT();
    // As with getPositionRange, the two lengths are not written when the answer is false.
    return false;
}

std::unique_ptr<dtpPageItem> dtpPageItemTableHelper::getOwner() {
    DTP_UNFILLED_SLOT();
    return {};
}
