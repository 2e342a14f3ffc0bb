// Answers of the page-factory operations that a host has not filled.

#include "dtpPageFactory.h"

#include "dtpPageItemTextNew.h"

#include "dtpVORNCommandSequence.h"

#include "dtpCachedDocHelper.h"
#include "dtpDocument.h"
#include "dtpPageItem.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemIterator.h"
#include "dtpUnfilledSlot.h"
#include "dtpVORNTextIterator.h"


// Default answers for host operations: each body raises DTP_UNFILLED_SLOT and then hands back a
// null pointer, ignoring its arguments, which is why they are unnamed. No state is kept and no
// body calls another, so a host may override them in any combination. Callers have to test the
// result before using it, as dtpPageItem::replaceContents does for the document and the item.
std::unique_ptr<dtpDocument> dtpPageFactory::getDocument(const dtpPageItem*) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpDocument> dtpPageFactory::openDocument(const std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

// Null is also the regular answer for an identity that names no item, so a caller cannot tell the
// two cases apart by the pointer; only the slot macro marks this one.
std::unique_ptr<dtpPageItem> dtpPageFactory::getPageItem(const dtpPageItemIDData&, int32_t) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItem> dtpPageFactory::getPageItemByID(dtpDocument&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItem> dtpPageFactory::findPageItemAt(dtpDocument&, double, double,
                                                            const dtpPageItemIteratorOptions&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItemIterator> dtpPageFactory::createPageItemIterator(const dtpPageItemIteratorOptions&,
                                                                            dtpDocument&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItemIterator> dtpPageFactory::createSpreadItemIterator(const dtpPageItemIteratorOptions&,
                                                                              dtpPageItem&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

// An override may return null for items without children, so null here reads to the caller as
// "nothing to walk".
std::unique_ptr<dtpPageItemIterator> dtpPageFactory::createChildIterator(const dtpPageItemIteratorOptions&,
                                                                         dtpPageItem&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpVORNTextIterator> dtpPageFactory::createTextIterator(dtpPageItemTextHelper&) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpCachedDocHelper> dtpPageFactory::createCachedDocHelper() {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

// With null no sequence has begun, so the caller has nothing to commit or undo.
std::unique_ptr<dtpVORNCommandSequence> dtpPageFactory::createCommandSequence(const char*, bool) {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItemAssetNew> dtpPageFactory::createAssetNew() {
    DTP_UNFILLED_SLOT();
    return nullptr;
}

std::unique_ptr<dtpPageItemTextNew> dtpPageFactory::createTextNew() {
    DTP_UNFILLED_SLOT();
    return nullptr;
}
