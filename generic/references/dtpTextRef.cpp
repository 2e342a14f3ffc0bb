// The text reference: attribute data, separators, placed values.

#include "dtpTextRef.h"

#include "dtpAttributeGroupInterface.h"
#include "dtpAttributeValue.h"
#include "dtpConvInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPlaceData.h"
#include "dtpVORNStringUtils.h"

#include <openssl/evp.h>

#include <array>

namespace {

constexpr int32_t kAttributeTextType = 1;
const std::u16string kMultiValueSeparator = u"multisep";
const std::u16string kPriceAttribute = u"Price";
// Older spellings of the price parts, by term item.
const std::array<std::u16string, 4> kPseudoPrices = {u"zorva.pseudoPriceValue", u"zorva.pseudoPriceMinQuantity",
                                                     u"zorva.pseudoPriceMaxQuantity", u"zorva.pseudoPriceCurrency"};

}  // namespace

dtpTextRef::dtpTextRef(dtpRef* parent) : dtpVersionedRef(parent) { name = kTagName; }

dtpTextRef::dtpTextRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    item.attribID.writeAttributes(*this);
    setAttribute(kRepeatSeparator, data.repeatSeparator);
}

dtpTextRef::dtpTextRef(const dtpXMLElement& element, dtpRef* parent) : dtpVersionedRef(element, parent) {
    rewritePseudoPrice();
}

void dtpTextRef::rewritePseudoPrice() {
    dtpAttribID attribute = getAttribID();
    for (size_t k = 0; k < kPseudoPrices.size(); ++k) {
        if (attribute.id != kPseudoPrices[k]) continue;
        attribute.id = kPriceAttribute;
        attribute.termItem = static_cast<int32_t>(k + 1);
        attribute.writeAttributes(*this);
        return;
    }
}

dtpVORNObjectRef dtpTextRef::getObjectRef() const { return getObjectAttributes(); }

bool dtpTextRef::setObjectRef(const dtpVORNObjectRef& object) { return replaceObjectAttributes(object, true); }

dtpAttribID dtpTextRef::getAttribID() const { return dtpAttribID(static_cast<const dtpXMLElement&>(*this)); }

void dtpTextRef::setAttribID(const dtpAttribID& attribute) { attribute.writeAttributes(*this); }

dtpAttribID dtpTextRef::getValidatedAttribID() const {
    dtpAttribID attribute = getAttribID();
    if (attribute.transformation.isEmpty()) return attribute;
    const auto state =
        dtpAttributeGroupInterface::getInstance().isTransformValid(getContextID(), getWorkspaceID(), attribute);
    if (state == dtpAttributeGroupInterface::TransformState::kInvalid) {
        DTP_LOG(dtpLog::kWarning, "Invalid transformation - removed %ls", attribute.toString().c_str());
        attribute.transformation.clear();
    }
    return attribute;
}

bool dtpTextRef::isValid() const { return !getValidatedAttribID().isEmpty(); }

bool dtpTextRef::isRealAttribute() const {
    const dtpAttribID attribute = getAttribID();
    return attribute.transformation.isEmpty() && attribute.priceNumber == 0 &&
           attribute.id != dtpAttribID::pseudoKeyletterID().id && getDeletedText().empty() &&
           attribute.id != dtpAttribID::pseudoObjectID().id;
}

std::u16string dtpTextRef::getSeparator() const {
    std::u16string separator = unescapeValue(getAttribute(kRepeatSeparator));
    if (separator.empty()) separator = dtpConvInterface::getInstance().getConvDetailByName(kMultiValueSeparator).convStart;
    return separator;
}

std::vector<std::u16string> dtpTextRef::splitValue(const std::u16string& value) const {
    std::vector<std::u16string> pieces;
    if (value.empty()) return pieces;
    const std::u16string separator = getSeparator();
    if (separator.empty()) return {value};
    size_t from = 0;
    for (size_t at = value.find(separator); at != std::u16string::npos; at = value.find(separator, from)) {
        pieces.push_back(value.substr(from, at - from));
        from = at + separator.size();
    }
    if (from < value.size()) pieces.push_back(value.substr(from));
    return pieces;
}

dtpPlaceData& dtpTextRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), kAttributeTextType);
    data.repeatSeparator = getAttribute(kRepeatSeparator);
    return data;
}

void dtpTextRef::setPlacedValue(const std::u16string& value) {
    const bool exportData = getAttribID().id == dtpAttribID::pseudoExportDataID().id;
    setAttribute(kPlacedValue, exportData ? withDigestPrefix(value) : value);
}

dtpFetchResult<dtpAttributeValue> dtpTextRef::fetchAttributeValue(const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace,
                                                                  const dtpVORNObjectRef& object,
                                                                  const dtpAttribID& attribute,
                                                                  const std::u16string& versionObject,
                                                                  const std::u16string& plan) {
    dtpAttributeValue value;
    value.attribID = attribute;
    if (object.isEmpty() || attribute.isEmpty()) return dtpFetchResult<dtpAttributeValue>(value);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return dtpFetchResult<dtpAttributeValue>::failure();
    if (attribute.id != dtpAttribID::pseudoExportDataID().id)
        return retrieval->fetchAttributeValue(context, workspace, object, attribute, versionObject, plan);
    dtpFetchResult<std::u16string> exported = retrieval->runExport(object, context, workspace);
    if (exported.failed) return dtpFetchResult<dtpAttributeValue>::failure();
    value.values.push_back(std::move(exported.value));
    return dtpFetchResult<dtpAttributeValue>(value);
}

dtpFetchResult<std::u16string> dtpTextRef::getDBValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                      const std::u16string& versionObject,
                                                      const std::u16string& separator,
                                                      const std::u16string& defaultText, const std::u16string& plan) {
    const dtpFetchResult<dtpAttributeValue> value =
        fetchAttributeValue(context, workspace, object, attribute, versionObject, plan);
    if (value.failed) return dtpFetchResult<std::u16string>::failure();
    const std::u16string text = formatValue(value.value, separator, defaultText);
    return dtpFetchResult<std::u16string>(attribute.id == dtpAttribID::pseudoExportDataID().id ? withDigestPrefix(text)
                                                                                              : text);
}

std::u16string dtpTextRef::formatValue(const dtpAttributeValue& value, const std::u16string& separator,
                                       const std::u16string& defaultText) {
    std::u16string text = value.getValueString(separator, true);
    return text.empty() ? defaultText : text;
}

std::u16string dtpTextRef::withDigestPrefix(const std::u16string& text) {
    const std::string bytes = dtpVORNStringUtils::toUTF8(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        DTP_LOG(dtpLog::kError, "MD5 digest failed");
        length = 0;
    }
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string prefixed;
    prefixed.reserve(2 * length + text.size());
    for (unsigned int k = 0; k < length; ++k) {
        prefixed += kHex[digest[k] >> 4];
        prefixed += kHex[digest[k] & 0xF];
    }
    return prefixed + text;
}
