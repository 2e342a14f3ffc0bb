// The text reference: attribute data, separators, placed values, and processing, queries and update data.

#include "dtpTextRef.h"

#include "dtpAttributeGroupInterface.h"
#include "dtpAttributeValue.h"
#include "dtpConvInterface.h"
#include "dtpDBInterface.h"
#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"
#include "dtpMultiValueText.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpQueryHolder.h"
#include "dtpServerCodes.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNTextIterator.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceData.h"
#include "dtpVORNStringUtils.h"

#include <openssl/evp.h>

#include <array>

namespace {

// Name of the conversion entry that supplies the separator when the reference has none of its own.
const std::u16string kMultiValueSeparator = u"multisep";
const std::u16string kPriceAttribute = u"Price";
// Older spellings of the price parts, by term item.
const std::array<std::u16string, 4> kPseudoPrices = {u"zorva.pseudoPriceValue", u"zorva.pseudoPriceMinQuantity",
                                                     u"zorva.pseudoPriceMaxQuantity", u"zorva.pseudoPriceCurrency"};

}  // namespace

dtpTextRef::dtpTextRef(dtpRef* parent) : dtpVersionedRef(parent) { name = kTagName; }

// Takes object, attribute and separator from the current place item and the place data;
// getPlaceData() is the way back. The separator is stored as it comes, and getSeparator()
// unescapes it on reading.
dtpTextRef::dtpTextRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    item.attribID.writeAttributes(*this);
    setAttribute(kRepeatSeparator, data.repeatSeparator);
}

// Rewriting the older price spellings at loading time means the other methods see just the Price
// form with a term item.
dtpTextRef::dtpTextRef(const dtpXMLElement& element, dtpRef* parent) : dtpVersionedRef(element, parent) {
    rewritePseudoPrice();
}

void dtpTextRef::rewritePseudoPrice() {
    dtpAttribID attribute = getAttribID();
    // The index in the table gives the term item, counted from 1, so the order of kPseudoPrices
    // must not change. The maximum quantity, at index 2, becomes Price with term item 3.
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

// Returns a copy of the attribute, without its transformation if the server side calls that
// invalid. The reference itself keeps the transformation, and any state other than kInvalid leaves
// the copy whole as well.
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

// Tells whether the text in the story can be reported as the attribute's own value. A
// transformation, a price number, deleted text or one of the two pseudo attributes rules that out.
// getUpdateData() asks this before it reads current text.
bool dtpTextRef::isRealAttribute() const {
    const dtpAttribID attribute = getAttribID();
    return attribute.transformation.isEmpty() && attribute.priceNumber == 0 &&
           attribute.id != dtpAttribID::pseudoKeyletterID().id && getDeletedText().empty() &&
           attribute.id != dtpAttribID::pseudoObjectID().id;
}

std::u16string dtpTextRef::getSeparator() const {
    std::u16string separator = unescapeValue(getAttribute(kRepeatSeparator));
    // An attribute that is missing or unescapes to nothing falls back to the configured separator,
    // so an empty separator cannot be chosen on the reference.
    if (separator.empty()) separator = dtpConvInterface::getInstance().getConvDetailByName(kMultiValueSeparator).convStart;
    return separator;
}

std::vector<std::u16string> dtpTextRef::splitValue(const std::u16string& value) const {
    return dtpSplitMultiValue(value, getSeparator());
}

dtpPlaceData& dtpTextRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), dtpTextType::kAttribute);
    // The separator is handed on in its stored, still escaped form, so that a reference built from
    // this data reads it the same way.
    data.repeatSeparator = getAttribute(kRepeatSeparator);
    return data;
}

// Expects the bare value. For export data the digest prefix is added here, so a value that already
// has one would get a second.
void dtpTextRef::setPlacedValue(const std::u16string& value) {
    const bool exportData = getAttribID().id == dtpAttribID::pseudoExportDataID().id;
    setAttribute(kPlacedValue, exportData ? withDigestPrefix(value) : value);
}

// Fetches one value without needing a reference object. An empty object or attribute is a success
// with no values, not a failure; callers treat the two differently, since process() leaves the
// story alone on a failure but places the empty form on an empty value.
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
    if (!DTP_ASSERT(retrieval)) return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kNotConnected);
    if (attribute.id != dtpAttribID::pseudoExportDataID().id)
        return retrieval->fetchAttributeValue(context, workspace, object, attribute, versionObject, plan);
    // Export data comes from an export run and not from an attribute query. The version and the
    // plan play no part in it.
    dtpFetchResult<std::u16string> exported = retrieval->runExport(object, context, workspace);
    if (exported.failed) return dtpFetchResult<dtpAttributeValue>::failure(exported.reason);
    value.values.push_back(std::move(exported.value));
    return dtpFetchResult<dtpAttributeValue>(value);
}

// Returns the server's value in the form in which setPlacedValue() stores it, digest included, so
// the result can be compared with getPlacedValue(). The default text is put in before the digest
// is formed and is therefore covered by it.
dtpFetchResult<std::u16string> dtpTextRef::getDBValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                      const std::u16string& versionObject,
                                                      const std::u16string& separator,
                                                      const std::u16string& defaultText, const std::u16string& plan) {
    const dtpFetchResult<dtpAttributeValue> value =
        fetchAttributeValue(context, workspace, object, attribute, versionObject, plan);
    if (value.failed) return dtpFetchResult<std::u16string>::failure(value.reason);
    const std::u16string text = formatValue(value.value, separator, defaultText);
    return dtpFetchResult<std::u16string>(attribute.id == dtpAttribID::pseudoExportDataID().id ? withDigestPrefix(text)
                                                                                              : text);
}

std::u16string dtpTextRef::formatValue(const dtpAttributeValue& value, const std::u16string& separator,
                                       const std::u16string& defaultText) {
    std::u16string text = value.getValueString(separator, true);
    return text.empty() ? defaultText : text;
}

// Puts the MD5 of the UTF-8 bytes, as 32 lower case hexadecimal digits, before the text. A changed
// export thus differs from the placed one within its first characters.
std::u16string dtpTextRef::withDigestPrefix(const std::u16string& text) {
    const std::string bytes = dtpVORNStringUtils::toUTF8(text);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        DTP_LOG(dtpLog::kError, "MD5 digest failed");
        // With length 0 the loop below adds nothing and the text is returned without a prefix.
        length = 0;
    }
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string prefixed;
    prefixed.reserve(2 * length + text.size());
    for (unsigned int k = 0; k < length; ++k) {
        // High half first: a byte of 0xAF gives "a" and then "f".
        prefixed += kHex[digest[k] >> 4];
        prefixed += kHex[digest[k] & 0xF];
    }
    return prefixed + text;
}

// ---- processing, queries and update data

namespace {

// Looks at two characters only, so any tag whose name starts with p in either case counts, not
// just a paragraph tag.
bool beginsWithParagraphTag(const std::u16string& text) {
    return text.size() >= 2 && text[0] == u'<' && (text[1] == u'p' || text[1] == u'P');
}

}  // namespace

bool dtpTextRef::isAttributeObject() const {
    return getAttribute(kObjectType) == dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID()).objectTypeID;
}

// Picks the source of the value: the key letter is read from the layout, variant information from
// the planned page, and the rest goes through fetchAttributeValue(). A condition pass gets an
// empty success without any query.
dtpFetchResult<dtpAttributeValue> dtpTextRef::getServerValue(dtpPageItemText& item) const {
    if (item.isConditionPass()) return dtpFetchResult<dtpAttributeValue>(dtpAttributeValue());
    const dtpAttribID attribute = getValidatedAttribID();
    if (attribute.id == dtpAttribID::pseudoKeyletterID().id)
        return dtpFetchResult<dtpAttributeValue>(keyletterValue(item, attribute));
    if (attribute.id == dtpAttribID::pseudoVariantInfoID().id) return variantInfoValue(item, attribute);
    return fetchAttributeValue(getContextID(), getWorkspaceID(), getObjectRef(), attribute, getVersionObject(),
                               plannedPageOf(&item));
}

// Finds the key letter frame of the same object on the spread and returns its text. Missing
// object, context or factory, or no matching frame, gives a value without entries.
dtpAttributeValue dtpTextRef::keyletterValue(dtpPageItemText& item, const dtpAttribID& attribute) const {
    dtpAttributeValue value;
    value.attribID = attribute;
    const dtpVORNObjectRef object = getObjectRef();
    const dtpContextID context = getContextID();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (object.isEmpty() || context.isEmpty() || !factory) return value;
    const std::u16string& version = getVersionObject();
    const auto pageOf = [](dtpPageItem& frame) {
        return frame.getPageItemHelper() ? frame.getPageItemHelper()->getPageIndex() : -1;
    };
    const int32_t ownPage = pageOf(item);
    dtpPageItemIteratorOptions options;
    options[dtpPageItemIteratorOptions::kTextFrames] = true;
    options[dtpPageItemIteratorOptions::kGroups] = true;
    options[dtpPageItemIteratorOptions::kDescendIntoGroups] = true;
    std::unique_ptr<dtpPageItemIterator> items = factory->createSpreadItemIterator(options, item);
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> frame = items->getCurrentItem();
        if (!frame) continue;
        const dtpVORNPageItemDataHolder& record = frame->getVORNPageItemData();
        // With a version on the reference the frame must list that version; without one the
        // contexts have to be equal.
        const bool sameVersion = version.empty() ? record.getContextID().compare(context) == 0
                                                 : record.versions.count(version) > 0;
        if (record.frameType != dtpFrameType::kKeyLetter || !sameVersion || !(record.object == object)) continue;
        dtpPageItemTextHelper* text = frame->getTextHelper();
        if (!text) continue;
        int32_t frameStart = 0, frameEnd = 0, storyLast = 0;
        text->getTextRange(frameStart, frameEnd, storyLast, nullptr, nullptr);
        value.values = {text->getText(frameStart, storyLast, false)};
        // Each match overwrites the one before, and a match on the item's own page ends the
        // search. With the item on page 4 and matches on 3 and then 4, the text from 4 is
        // returned; with matches on 3 and then 5 it is the text from 5.
        if (pageOf(*frame) == ownPage) break;
    }
    return value;
}

namespace {

// The variant of the version, searched depth first through the price variants.
const dtpVariantInfo* findVariant(const std::vector<dtpVariantInfo>& variants, const std::u16string& version) {
    // A variant is tested before its price variants, and those before the next sibling. The result
    // points into the vector passed in and is valid no longer than that vector.
    for (const dtpVariantInfo& variant : variants) {
        if (variant.versionObjectID == version) return &variant;
        if (const dtpVariantInfo* nested = findVariant(variant.priceVariants, version)) return nested;
    }
    return nullptr;
}

}  // namespace

// Reads the planned page with its variants and returns the info of the one that has this
// reference's version. No planned page, a page whose status is not OK and an unknown version give
// an empty value; a failure is reported just for a missing interface or a failed fetch.
dtpFetchResult<dtpAttributeValue> dtpTextRef::variantInfoValue(dtpPageItemText& item,
                                                               const dtpAttribID& attribute) const {
    dtpAttributeValue value;
    value.attribID = attribute;
    const std::u16string plan = plannedPageOf(&item);
    if (plan.empty()) return dtpFetchResult<dtpAttributeValue>(value);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kNotConnected);
    // The page is requested from the main workspace, not from the workspace of this reference.
    const dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), getContextID(),
                                         dtpVORNObjectRef::Factory::createPlannedPageRef(plan), getContextID(), u"",
                                         u"");
    const dtpFetchResult<dtpObjectDetail> page = retrieval->fetchSingleObjectDetail(request, true, {});
    if (page.failed) return dtpFetchResult<dtpAttributeValue>::failure(page.reason);
    if (!dtpDBInterface::isStatusOK(page.value)) return dtpFetchResult<dtpAttributeValue>(value);
    if (const dtpVariantInfo* variant = findVariant(page.value.pagePlan.planVariants, getVersionObject()))
        value.values = {variant->info};
    return dtpFetchResult<dtpAttributeValue>(value);
}

// Binds the reference to the item's owner: the attribute gets a reference to the owner's source
// attribute and object, and the object becomes the owner's parent object. This writes to the
// reference's own attributes. False is returned before the first write, so the reference is then
// unchanged.
bool dtpTextRef::adoptOwnerReference(dtpPageItemText* item) {
    dtpPageItemTextHelper* textHelper = item ? item->getTextHelper() : nullptr;
    dtpVORNPageItemDataHolder owner;
    if (!textHelper || !textHelper->getOwnerPageItemData(owner)) return false;
    if (owner.attribute.sourceRef.id == dtpAttribID::pseudoChildrenID(u"").sourceRef.id) return false;
    dtpAttribID attribute = getAttribID();
    attribute.attributeRef = dtpAttribID::AttributeRefID(owner.attribute.sourceRef.id, owner.object);
    attribute.writeAttributes(*this);
    setObjectRefAttributes(kObjectID, kObjectType, owner.parentObject);
    return true;
}

// Answers whether something would be shown. Default text settles it without a query, and a failed
// fetch counts as a value, so that a lost connection is not mistaken for an empty attribute.
// Inline assets count as well as text.
bool dtpTextRef::hasValue(dtpPageItemText* item) {
    if (getObjectRef().isEmpty()) performAction(item, *this, isAttributeObject());
    if (!getDefaultText().empty()) return true;
    if (!item) return false;
    const dtpFetchResult<dtpAttributeValue> value = getServerValue(*item);
    return value.failed || !value.value.values.empty() || !value.value.assets.empty();
}

// Runs performAction() first, as process() does, and so may change the reference. An empty value
// is still a successful fetch and gives true.
bool dtpTextRef::canFetch(dtpPageItemText& item) {
    performAction(&item, *this, isAttributeObject());
    return !getServerValue(item).failed;
}

bool dtpTextRef::collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator&, dtpPageItemText*) {
    if (!getObjectRef().isEmpty()) objects.insert(getObjectRef());
    return true;
}

bool dtpTextRef::addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator&, dtpPageItemText* item, bool) {
    performAction(item, *this, false);
    const bool adopted = adoptOwnerReference(item);
    dtpAttribID attribute = getValidatedAttribID();
    // The attribute reference is cleared in the local copy for the query; the one that
    // adoptOwnerReference() wrote stays on the reference.
    if (adopted) attribute.attributeRef.clear();
    // Just the low byte of the flags matters: 0x100 keeps the object in the query, 0x101 drops it.
    // An attribute object keeps its own in either case.
    const bool ownObject = isAttributeObject() || !item || (item->getQueryFlags() & 0xFF) == 0;
    queries.addAttrib(attribute, getContextID(), getWorkspaceID(), ownObject ? getObjectRef() : dtpVORNObjectRef(),
                      getVersionObject(), plannedPageOf(item));
    return true;
}

// Adds one entry for the frame and the matching server query. When the current text is wanted, a
// reference that is not in ref form, not a real attribute or without a text helper adds nothing
// and still returns true.
bool dtpTextRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                               dtpPageItemText* item, int64_t position, bool currentText) {
    dtpPageItemTextHelper* textHelper = item ? item->getTextHelper() : nullptr;
    if (currentText && (!isRealAttribute() || iterator.getKind() != dtpVORNTextIterator::kRefForm || !textHelper))
        return true;
    const dtpAttribID attribute = getValidatedAttribID();
    dtpFrameUpdateData::UpdateItem entry;
    entry.attribute = attribute;
    entry.kind = dtpFrameUpdateData::kAttribute;
    entry.start = index32(position);
    entry.end = index32(iterator.getEnd());
    if (currentText) {
        // contentStart and contentEnd are offsets from the start of the reference: with a start of
        // 100 and offsets 3 and 9 the text from 103 to 109 is read.
        const int64_t base = iterator.getStart();
        entry.dataValue =
            textHelper->getText(index32(base + iterator.contentStart), index32(base + iterator.contentEnd), true);
    } else {
        entry.dataValue = getPlacedValue();
    }
    entry.textSeparator = getSeparator();
    // The key letter is no server value the prefetch could bring.
    if (attribute.id == dtpAttribID::pseudoKeyletterID().id && item)
        entry.dbValue = getServerValue(*item).value.getValueString(u", ", true);
    dtpFrameUpdateData::FrameKey key = frameKey();
    key.version = getVersionObject();
    data.addUpdateItem(key, entry);
    queries.addAttrib(attribute, getContextID(), getWorkspaceID(), getObjectRef(), getVersionObject(), plannedPageOf(item));
    const std::u16string& version = getVersionObject();
    if (!version.empty()) {
        // The first version met becomes that of the whole update data. A different one later is
        // reported but does not replace it, and the entry has already been added by then.
        if (data.version.empty())
            data.version = version;
        else if (data.version != version)
            DTP_ERROR_MESSAGE("frame has > 1 version.");
    }
    return dtpRef::getUpdateData(data, queries, iterator, item, position, currentText);
}

// Deleted text contains the reference's own tag in escaped form. After an action has changed the
// reference, that inner tag is replaced, so that restoring the text brings back the current
// attributes.
void dtpTextRef::refreshTagInDeletedText() {
    std::u16string deleted = getDeletedText();
    const size_t tagStart = deleted.find(u"\\<VORNREF");
    // When no tag start was found, npos is passed on, so one test below covers both a missing
    // start and a missing end.
    const size_t closing = tagStart == std::u16string::npos ? tagStart : deleted.find(u"/\\>", tagStart);
    if (closing == std::u16string::npos) {
        DTP_LOG(dtpLog::kError, "Failed to find tag in deleted text!!! %ls\n", deleted.c_str());
        return;
    }
    // The copy is stripped of its deleted text first; otherwise the new tag would carry the whole
    // deleted text inside itself, and it would grow with each refresh.
    dtpTextRef copy(static_cast<const dtpXMLElement&>(*this), nullptr);
    copy.setTextDeleted(u"");
    // The end marker is three characters long, hence closing + 3.
    deleted.replace(tagStart, closing + 3 - tagStart, escapeTagText(copy.getTagText()));
    setTextDeleted(deleted);
}

// Brings the reference in the story up to date: the action first, then the server's value, then
// nested references, and last the text. Edits are made between release() and resume() of the
// iterator, because they move the positions it works with.
bool dtpTextRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    if (!checkProcessable(iterator, item)) return false;
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    const bool tagForm = iterator->getKind() != dtpVORNTextIterator::kRefForm;
    bool changed = performAction(item, *this, isAttributeObject());
    const int64_t start = iterator->getStart();
    int64_t end = iterator->getEnd();
    dtpDiagnosticInfo diagnostics(u"Process VORNREF");
    adoptOwnerReference(item);
    const bool keepValues = item->isLayerActionRunning();
    const bool exportData = getAttribID().id == dtpAttribID::pseudoExportDataID().id;

    // The value first: a reference whose value cannot be fetched stays as it is.
    dtpAttributeValue value;
    if (!keepValues) {
        dtpFetchResult<dtpAttributeValue> fetched = getServerValue(*item);
        if (fetched.failed) {
            DTP_LOG(dtpLog::kError, "Value of %ls not fetched (%s), reference left as placed\n", getTagText().c_str(),
                    fetched.reason.text().c_str());
            return false;
        }
        value = std::move(fetched.value);
    }
    const std::u16string separator = getSeparator();
    // In a layer action or a condition pass the text is empty even when a default text exists,
    // since formatValue() is not called.
    const std::u16string text =
        keepValues || item->isConditionPass() ? std::u16string() : formatValue(value, separator, getDefaultText());

    if (!tagForm) {
        // The reference is cut to deleted text and still has no value, so the text stays away and
        // just the tag in the story is renewed. This has to come before restoreDeletedText(),
        // which would otherwise be asked to bring the text back.
        if (!getDeletedText().empty() && text.empty()) {
            if (changed) refreshTagInDeletedText();
            iterator->release();
            textHelper->updateTagging(*this, index32(start));
            iterator->resume(-1);
            return true;
        }
        const Restore restored = restoreDeletedText(start, *iterator, *item, true);
        if (restored != Restore::kNothing) return restored == Restore::kRestored;
        // References inside the content are processed before the outer one. They can change the
        // length of the content, so end is read again; start lies before them and stays valid. The
        // iterator is resumed before a failure is returned.
        if (contentEnd > contentStart) {
            iterator->release();
            const bool ok = processRange(start + contentStart, start + contentEnd, item);
            iterator->resume(-1);
            if (!ok) return false;
            end = iterator->getEnd();
        }
    }

    bool valueDiffers = false;
    if (keepValues) {
        hasContent = !tagForm;
    } else {
        hasContent = !text.empty();
        // Compared before setPlacedValue() overwrites the old value. That call adds the digest
        // itself and gets the bare text, while the comparison needs the prefixed form.
        valueDiffers = getPlacedValue() != (exportData ? withDigestPrefix(text) : text);
        setPlacedValue(text);
    }
    changed = changed || valueDiffers || item->isForcedUpdate();
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpTextRef::process", "  TextIndex %d, Attr value %ls\n", index32(end),
                     text.c_str());

    if (!hasContent && !keepValues) {
        placeEmpty(*iterator, *item, tagForm, changed, start, end);
        return true;
    }
    // A value with assets goes into the story in a different string form from the one stored as
    // the placed value. Comparisons use text on both sides, so the difference does not make the
    // value look changed.
    const std::u16string placed = value.assets.empty() ? text : value.getValueString(separator, false);
    const std::u16string& style = value.paraStyleName;
    bool written = tagForm;
    iterator->release();
    if (tagForm) {
        if (!style.empty()) textHelper->applyStyle(style, index32(end), index32(end) + 1);
        if (exportData) {
            textHelper->insertIndexExport(placed, *this, index32(start), index32(end));
        } else if (!beginsWithParagraphTag(placed)) {
            diagnostics.addMessage(u"ref resolves, insert then delete %ls, %d-%d", placed.c_str(), index32(start),
                                   index32(end));
            // Inserting at end leaves the tag's positions valid. With a tag from 10 to 60 the
            // value goes in at 60, and deleting 10 to 60 moves it to 10.
            textHelper->importTaggedTextAndMark(placed, *this, index32(end));
            textHelper->deleteText(index32(start), index32(end));
        } else {
            diagnostics.addMessage(u"ref resolves, delete then insert %d-%d, %ls", index32(start), index32(end),
                                   placed.c_str());
            // A value that opens with a paragraph tag takes the reverse order, so it is inserted
            // at start, where the tag stood, and not behind it.
            textHelper->deleteText(index32(start), index32(end));
            textHelper->importTaggedTextAndMark(placed, *this, index32(start));
        }
    } else if (changed) {
        // An action or a forced update can set changed while the value is the same. The text is
        // then written again except in an object layer pass or a layer action, where renewing the
        // tag is enough.
        written = valueDiffers || !(item->isObjectLayerActionPass() || keepValues);
        if (written) {
            if (exportData) {
                textHelper->insertIndexExport(placed, *this, index32(start), index32(end));
            } else if (!value.assets.empty()) {
                // A value with images is deleted and imported anew, because its markers have to be
                // in the story for placeInlineAssets() to find them.
                textHelper->deleteText(index32(start), index32(end));
                textHelper->importTaggedTextAndMark(placed, *this, index32(start));
            } else {
                if (!style.empty()) textHelper->applyStyle(style, index32(start), index32(end));
                textHelper->modifyResolvedAttrib(placed, *this, index32(start), index32(end));
            }
        } else {
            textHelper->updateTagging(*this, index32(start));
        }
    }
    // An unchanged reference in ref form was not updated and counts nothing.
    if (tagForm || changed) dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kText);
    // Only a value just written holds its markers; placing again would repeat the images.
    if (written && !keepValues) placeInlineAssets(*item, value.assets, start);
    iterator->resume(-1);
    return true;
}

// Replaces the markers in the text just written with images. Asset details and markers are paired
// from the back, and a difference in number is logged without stopping the work.
void dtpTextRef::placeInlineAssets(dtpPageItemText& item, const std::vector<dtpAssetDetail>& assets,
                                   int64_t start) const {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    const std::u16string marker = kInlineAssetMarker;
    const int32_t markerLength = static_cast<int32_t>(marker.size());
    const std::u16string after = textHelper.getCharacters(index32(start), index32(storyEnd(textHelper)));
    std::vector<int32_t> markers;
    for (size_t at = after.find(marker); at != std::u16string::npos; at = after.find(marker, at + marker.size()))
        markers.push_back(static_cast<int32_t>(at));
    if (markers.size() != assets.size())
        DTP_LOG(dtpLog::kError, "Found %d inline asset markers but have %d asset details to insert.",
                static_cast<int32_t>(markers.size()), static_cast<int32_t>(assets.size()));
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // Working backwards keeps the offsets still to be used valid. With start 100 and markers at 5
    // and 20, the last image goes to 120 first, and the change there does not move the marker at
    // 105.
    for (auto asset = assets.rbegin(); asset != assets.rend(); ++asset) {
        // Used when the markers have run out. With three assets and two markers the last two
        // assets take the markers and the first one is placed right behind start.
        int32_t position = index32(start) + 1;
        if (!markers.empty()) {
            position = index32(start) + markers.back();
            markers.pop_back();
            textHelper.deleteText(position, position + markerLength);
        }
        std::unique_ptr<dtpPageItemAssetNew> image = factory ? factory->createAssetNew() : nullptr;
        if (!image || !image->createInlineAsset(item, position, getContextID(), getWorkspaceID(), getVersionObject(),
                                                *asset, kInlineSizeOption, kInlineScale))
            DTP_LOG(dtpLog::kError, "Inline asset %ls not placed\n", asset->assetRef.objectID.c_str());
    }
    // Markers without an asset would remain as visible text. They are deleted from the back too,
    // for the same reason as above.
    for (auto left = markers.rbegin(); left != markers.rend(); ++left)
        textHelper.deleteText(index32(start) + *left, index32(start) + *left + markerLength);
}

// Handles a reference without a value in one of three ways: a new tag is imported as text, an
// existing reference is turned back into its tag, or the surrounding range is cut out and kept in
// the reference as deleted text.
void dtpTextRef::placeEmpty(dtpVORNTextIterator& iterator, dtpPageItemText& item, bool tagForm, bool changed,
                            int64_t start, int64_t end) {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    dtpUpdateCounts& counts = dtpUpdateCounts::ofRun();
    if (tagForm && iterator.getKind() == dtpVORNTextIterator::kNone) {
        // Placing: the tag goes in as text and waits for a value.
        iterator.release();
        textHelper.importTaggedText(getTagText(), index32(end), true);
        iterator.resume(-1);
        counts.incrementCount(dtpUpdateCounts::kText);
        return;
    }
    int64_t deleteStart = 0;
    int64_t deleteEnd = 0;
    if (item.isConditionPass() || !getDeleteRange(iterator, deleteStart, deleteEnd)) {
        // Leaves before the iterator is released or anything is counted, so an unchanged empty
        // reference costs no edit.
        if (!changed) return;
        iterator.release();
        if (tagForm)
            textHelper.replaceText(getTagText(), index32(start), index32(end));
        else
            textHelper.replaceResolvedAttrib(getTagText(), index32(start), index32(end));
        iterator.resume(-1);
        counts.incrementCount(dtpUpdateCounts::kText);
        return;
    }
    // Builds the text to keep from three pieces. With deleteStart 10, start 20, end 30 and
    // deleteEnd 35 these are the text from 10 to 20, the escaped tag, and the text from 30 to 35.
    std::u16string deleted = textHelper.getText(index32(deleteStart), index32(start), true);
    textHelper.stripLeadingTags(deleted, false);
    textHelper.appendTagFormatting(deleted, escapeTagText(getTagText()), index32(start), index32(end));
    std::u16string after = textHelper.getText(index32(end), index32(deleteEnd), true);
    textHelper.stripLeadingTags(after, true);
    deleted += after;
    // Must follow getTagText() above, or the kept tag would contain the deleted text, and must
    // precede the import below, which marks the story with this reference and so with its deleted
    // text.
    setTextDeleted(deleted);
    iterator.release();
    int32_t first = index32(deleteStart);
    int32_t last = index32(deleteEnd);
    textHelper.adjustRangeForDelete(first, last);
    textHelper.deleteText(first, last);
    textHelper.importTaggedTextAndMark(u"", *this, first);
    // Text behind the reference was removed too, so the iterator has to be moved by that length:
    // with deleteEnd 35 and end 30 it is shifted by 5.
    if (deleteEnd == end)
        iterator.resume(-1);
    else
        iterator.shiftAndResume(deleteEnd - end, -1);
    counts.incrementCount(dtpUpdateCounts::kText);
}
