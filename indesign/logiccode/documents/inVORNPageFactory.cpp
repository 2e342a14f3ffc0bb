// The host's page factory.
#include "inVORNPageFactory.h"

#include "HostSession.h"
#include "IDataBase.h"
#include "IDocumentUtils.h"
#include "InterfacePtr.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItem.h"
#include "inVORNCachedDocHelper.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageItemAssetNewHelper.h"
#include "inVORNPageItemTextNewHelper.h"
#include "dtpPageItemTextNew.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemGroupIterator.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIterator.h"
#include "inVORNPageItemBaseTextHelper.h"
#include "inVORNPageItemTableIterator.h"
#include "inVORNProgressBar.h"
#include "inVORNTextIterator.h"

#include <charconv>

namespace {

// Connects generic documents and page items to their host objects. Lookups go through the generic
// object's helper: itemRef and documentRef cast it to the host's kind and take its UIDRef, with
// the null UIDRef as the answer when the cast fails. From that reference the methods build new
// wrappers, iterators or, through inVORNLogicUtils, page items. The factory code here holds no
// state between calls, so the methods need no particular order.
UIDRef itemRef(const dtpPageItem& item) {
    auto* helper = dynamic_cast<const inVORNPageItemHelper*>(item.getPageItemHelper());
    return helper ? helper->getFrameUIDRef() : UIDRef();
}

// Unlike itemRef, a helper of another kind fails the assertion here before the null UIDRef is
// returned, because a document passed in is expected to be the host's own.
UIDRef documentRef(dtpDocument& document) {
    auto* pDocumentHelper = dynamic_cast<inVORNDocumentHelper*>(document.getDocumentHelper());
    return DTP_ASSERT(pDocumentHelper) ? pDocumentHelper->getDocument() : UIDRef();
}

}  // namespace

std::unique_ptr<dtpDocument> inVORNPageFactory::getDocument(const dtpPageItem* pPageItem) {
    if (!DTP_ASSERT(pPageItem)) return nullptr;
    UIDRef item = itemRef(*pPageItem);
    // The database is tested first because the document is looked up through it; an item without
    // one has no document to wrap.
    if (!item.GetDataBase()) return nullptr;
    UIDRef document = inVORNLogicUtils::getDocumentUIDRef(item);
    if (document == UIDRef()) return nullptr;
    return std::make_unique<dtpDocument>(std::make_unique<inVORNDocumentHelper>(document));
}

std::unique_ptr<dtpDocument> inVORNPageFactory::openDocument(const std::u16string& path, bool suppressUserInterface) {
    // The open-file command of the document helper; a headless host shows no dialog either way.
    auto helper = std::make_unique<inVORNDocumentHelper>(UIDRef());
    // The helper starts with the null UIDRef and open gives it its document, so getDocument on it
    // has a meaning only after this line has succeeded.
    if (!helper->open(path, true)) return nullptr;
    if (!suppressUserInterface) {
        InterfacePtr<IDocumentUtils> documents(GetUtilsBoss(), IID_IDOCUMENTUTILS);
        // Without the utilities interface the document still comes back open, just with no layout
        // window.
        if (DTP_ASSERT(documents)) documents->OpenLayoutWindow(helper->getDocument());
    }
    return std::make_unique<dtpDocument>(std::move(helper));
}

std::unique_ptr<dtpPageItem> inVORNPageFactory::getPageItem(const dtpPageItemIDData& id, int32_t) {
    if (id.isNone()) return nullptr;
    // An identity that is not none may still hold no reference; createPageItem then answers null,
    // so callers check for null in both cases.
    return inVORNLogicUtils::createPageItem(inVORNLogicUtils::getUIDRef(id));
}

std::unique_ptr<dtpPageItem> inVORNPageFactory::getPageItemByID(dtpDocument& document, const std::u16string& uid) {
    auto* helper = dynamic_cast<inVORNDocumentHelper*>(document.getDocumentHelper());
    if (!helper) return nullptr;
    // Digits as far as they go, as a stream would read them; 0 (no item) otherwise.
    std::string digits;
    for (char16_t c : uid) {
        if (c < u'0' || c > u'9') break;
        digits += static_cast<char>(c);
    }
    // This start value matters: from_chars leaves its target untouched when there are no digits or
    // the number is too large, so "abc" and an overflowing text both stay kInvalidUID and give
    // null. "123abc" gives 123.
    UID number = kInvalidUID;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    IDataBase* db = helper->getDocument().GetDataBase();
    if (!db || number == kInvalidUID || !db->IsValidUID(number)) return nullptr;
    return inVORNLogicUtils::createPageItem(UIDRef(db, number));
}

std::unique_ptr<dtpCachedDocHelper> inVORNPageFactory::createCachedDocHelper() {
    return std::make_unique<inVORNCachedDocHelper>();
}

std::unique_ptr<dtpPageItemAssetNew> inVORNPageFactory::createAssetNew() {
    return std::make_unique<dtpPageItemAssetNew>(std::make_unique<inVORNPageItemAssetNewHelper>());
}

std::unique_ptr<dtpPageItemTextNew> inVORNPageFactory::createTextNew() {
    return std::make_unique<dtpPageItemTextNew>(std::make_unique<inVORNPageItemTextNewHelper>());
}

std::unique_ptr<dtpPageItem> inVORNPageFactory::findPageItemAt(dtpDocument& document, double x, double y,
                                                               const dtpPageItemIteratorOptions& options,
                                                               const std::u16string& layerName) {
    // The first match in walk order wins, so the options decide which of several overlapping items
    // is found. The loop has no step of its own to move on: keep exactly one hasNext and one
    // getCurrentItem in each round.
    inVORNPageItemIterator walk(options, documentRef(document));
    while (walk.hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk.getCurrentItem();
        // An empty layer name accepts an item on whatever layer; otherwise the names must be
        // equal, and the layer is asked for only once the box holds the point.
        if (item && item->isInItemBox(x, y) && (layerName.empty() || item->getLayerName() == layerName)) return item;
    }
    return nullptr;
}

std::unique_ptr<dtpPageItemIterator> inVORNPageFactory::createPageItemIterator(
    const dtpPageItemIteratorOptions& options, dtpDocument& document) {
    return std::make_unique<inVORNPageItemIterator>(options, documentRef(document));
}

std::unique_ptr<dtpPageItemIterator> inVORNPageFactory::createSpreadItemIterator(
    const dtpPageItemIteratorOptions& options, dtpPageItem& item) {
    UIDRef ref = itemRef(item);
    // The iterator gets the item's whole document, not the item or its spread. The database test
    // avoids a document lookup for an item without one and passes the null UIDRef instead.
    return std::make_unique<inVORNPageItemIterator>(
        options, ref.GetDataBase() ? inVORNLogicUtils::getDocumentUIDRef(ref) : UIDRef());
}

std::unique_ptr<dtpPageItemIterator> inVORNPageFactory::createChildIterator(const dtpPageItemIteratorOptions& options,
                                                                            dtpPageItem& item) {
    UIDRef ref = itemRef(item);
    inVORNPageItemHelper helper(ref);
    // Groups are tested before text, and an item that is neither gets null rather than an empty
    // iterator, so callers must check the result.
    if (helper.isGroupItem(false)) {
        auto walk = std::make_unique<inVORNPageItemGroupIterator>(options);
        // The iterator is built from the options alone; it knows its group only after this call,
        // as the table walk below knows its story only after setStory.
        walk->reset(ref);
        return walk;
    }
    if (item.getTextHelper() || helper.isTextItem()) {
        auto walk = std::make_unique<inVORNPageItemTableIterator>(options);
        walk->setStory(ref);
        return walk;
    }
    return nullptr;
}

std::unique_ptr<dtpVORNTextIterator> inVORNPageFactory::createTextIterator(dtpPageItemTextHelper& textHelper) {
    // The argument has to be the host's text helper, as the cast yields null for another kind.
    return std::make_unique<inVORNTextIterator>(dynamic_cast<inVORNPageItemBaseTextHelper*>(&textHelper));
}

std::unique_ptr<dtpVORNCommandSequence> inVORNPageFactory::createCommandSequence(const char* key, bool abortable) {
    return std::make_unique<inVORNCommandSequence>(PMString(key), abortable);
}

std::unique_ptr<dtpVORNProgressBar> inVORNPageFactory::createProgressBar(const std::u16string& title) {
    return std::make_unique<inVORNProgressBar>(title);
}
