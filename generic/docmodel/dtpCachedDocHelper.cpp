// Answers of the cached-document helper slots that a host has not filled.

#include "dtpCachedDocHelper.h"

#include "dtpDocumentHelper.h"
#include "dtpUnfilledSlot.h"

// False is also the answer of a failed open, so a caller treats the unfilled slot like a file that
// could not be opened.
bool dtpCachedDocHelper::open(const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpCachedDocHelper::close(bool) {
    DTP_UNFILLED_SLOT();
}

std::unique_ptr<dtpDocumentHelper> dtpCachedDocHelper::createDocumentHelper() {
    DTP_UNFILLED_SLOT();
    return {};
}

// A null result means no copy was made, so it needs a check before use.
std::unique_ptr<dtpDocumentHelper> dtpCachedDocHelper::openCopy() {
    DTP_UNFILLED_SLOT();
    return {};
}

// Name, object and version stay empty in this default record.
dtpAssetDetail dtpCachedDocHelper::getBasicData() {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpCachedDocHelper::isOpen() {
    DTP_UNFILLED_SLOT();
    return false;
}

std::unique_ptr<dtpCachedDocHelper> dtpCachedDocHelper::clone() const {
    DTP_UNFILLED_SLOT();
    return {};
}

std::u16string dtpCachedDocHelper::getFilePath(const std::u16string&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpCachedDocHelper::ensureSaved(const std::u16string&) {
    DTP_UNFILLED_SLOT();
}
