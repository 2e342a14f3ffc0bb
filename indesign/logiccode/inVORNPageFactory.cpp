// The host's page factory.
#include "inVORNPageFactory.h"

#include "IDataBase.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItemAsset.h"
#include "inVORNCachedDocHelper.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageItemAssetNewHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <charconv>

// Builds the generic document, page item and asset objects around their host counterparts. Going
// from a generic object to the host means casting its helper to the host's helper class; an object
// with another helper has no host reference, and the lookup answers null. Callers own what they
// get and have to test the lookups for null.
std::unique_ptr<dtpDocument> inVORNPageFactory::getDocument(const dtpPageItem* pPageItem) {
    if (!DTP_ASSERT(pPageItem)) return nullptr;
    auto* helper = dynamic_cast<const inVORNPageItemHelper*>(pPageItem->getPageItemHelper());
    UIDRef item = helper ? helper->getFrameUIDRef() : UIDRef();
    if (!item.GetDataBase()) return nullptr;
    UIDRef document = inVORNLogicUtils::getDocumentUIDRef(item);
    if (document == UIDRef()) return nullptr;
    return std::make_unique<dtpDocument>(std::make_unique<inVORNDocumentHelper>(document));
}

std::unique_ptr<dtpPageItem> inVORNPageFactory::getPageItem(const dtpPageItemIDData& id, int32_t) {
    if (id.isNone()) return nullptr;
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
    UID number = kInvalidUID;
    // With no digits, or a number too large for a UID, from_chars leaves number at kInvalidUID and
    // the test below answers null. "12ab" looks up item 12, "ab" finds nothing.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    IDataBase* db = helper->getDocument().GetDataBase();
    // The database is tested first because IsValidUID is called on it.
    if (!db || number == kInvalidUID || !db->IsValidUID(number)) return nullptr;
    return inVORNLogicUtils::createPageItem(UIDRef(db, number));
}

std::unique_ptr<dtpCachedDocHelper> inVORNPageFactory::createCachedDocHelper() {
    return std::make_unique<inVORNCachedDocHelper>();
}

// The host helper is handed over with the new asset, which then has to be given a place, a layer
// and a document before it can create a frame.
std::unique_ptr<dtpPageItemAssetNew> inVORNPageFactory::createAssetNew() {
    return std::make_unique<dtpPageItemAssetNew>(std::make_unique<inVORNPageItemAssetNewHelper>());
}
