// Answers of the new-text-frame helper slots that a host has not filled.

#include "dtpPageItemTextNewHelper.h"

#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextHelper.h"
#include "dtpUnfilledSlot.h"

// Stands in for the slots a host leaves unfilled: each one reports the unfilled slot, then answers
// false or a null pointer. When create() is left unfilled, its false makes
// dtpPageItemTextNew::create() stop before it asks for the two helpers, so that the item stays
// without a frame.
bool dtpPageItemTextNewHelper::initFrom(dtpPageItem&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextNewHelper::setLocation(double, double, double, double) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextNewHelper::setLayer(const std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextNewHelper::setDocument(dtpDocumentHelper*) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextNewHelper::create() {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextNewHelper::createFrom(dtpPageItem&) {
    DTP_UNFILLED_SLOT();
    return false;
}

std::unique_ptr<dtpPageItemHelper> dtpPageItemTextNewHelper::createPageItemHelper() {
    DTP_UNFILLED_SLOT();
    return {};
}

std::unique_ptr<dtpPageItemTextHelper> dtpPageItemTextNewHelper::createTextHelper() {
    DTP_UNFILLED_SLOT();
    return {};
}
