// Converting typed content into server references, by one page item or by the whole document.
#include "dtpConvertToVORNLinksHandler.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemAssetHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpServerCodes.h"
#include "dtpTableRef.h"
#include "dtpTextRef.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <algorithm>

namespace {

// The request read as a place request: the same element under the place request's name.
dtpPlaceData placeDataOf(const dtpXMLElement& request) {
    // Renaming a copy leaves the caller's request under its action name.
    dtpXMLElement copy = request;
    copy.setName(u"placedata", false);
    return dtpPlaceData(copy);
}

// Must hold before getCurrentPlaceItem is used; it is also false for an empty list.
bool hasCurrentPlaceItem(const dtpPlaceData& place) { return place.currentItem < place.placeItems.size(); }

// The reply bears the same element name as the request. With three zeros it is that element
// without any counts.
std::u16string replyElement(int32_t links, int32_t framesWithoutContent, int32_t unreferencedCharacters) {
    dtpXMLElement reply;
    reply.setName(dtpConvertToVORNLinksHandler::getActionName(), true);
    // Zero counts are left out.
    reply.setIntAttribute(u"numCreatedLinks", links);
    reply.setIntAttribute(u"numFramesNoContent", framesWithoutContent);
    reply.setIntAttribute(u"numUnreferencedChars", unreferencedCharacters);
    return reply.toString(dtpXMLElement::kSingleTag);
}

// Replaces the item's text range, or clears its image, by the request's reference; the failure
// text, empty on success.
std::u16string convertItem(dtpPageItem& item, const dtpXMLElement& request) {
    // Text is tried first and the image branch applies to items without a text helper. For an
    // image only the content is cleared here; its reference is the page item data that
    // convertOneItem has already set.
    if (dtpPageItemTextHelper* text = item.getTextHelper()) {
        const dtpPlaceData place = placeDataOf(request);
        if (!hasCurrentPlaceItem(place)) return u"no data in placedata?";
        int32_t start = 0, end = 0;
        // The presence of "end" decides whether the request's range counts; otherwise the text
        // helper supplies the range. The third value it returns is not needed.
        if (request.hasAttribute(u"end")) {
            start = request.getLongAttribute(u"start");
            end = request.getLongAttribute(u"end");
        } else {
            int32_t last = 0;
            text->getTextRange(start, end, last, nullptr, nullptr);
        }
        // The current text type picks the kind of reference, and both kinds are built from the
        // same place data.
        const std::u16string tag = place.getCurrentTextType() == dtpTextType::kTable
                                       ? dtpTableRef(place, nullptr).getTagText()
                                       : dtpTextRef(place, nullptr).getTagText();
        // Deletion comes first: for a range from 5 to 12 the old text goes and the tag is put in
        // at 5. The other way round, the range would cover the new tag.
        text->deleteText(start, end);
        text->importTaggedText(tag, start, true);
    } else if (auto* image = dynamic_cast<dtpPageItemAsset*>(&item)) {
        if (dtpPageItemAssetHelper* content = image->getAssetHelper()) content->clear();
    }
    return u"";
}

// The failure text, empty when the reply was set.
std::u16string convertOneItem(dtpDocument& document, const dtpXMLElement& request, std::u16string& reply) {
    // A missing factory and an unknown ID both leave the item null and give the same failure text.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItem> item =
        factory ? factory->getPageItemByID(document, request.getAttribute(u"pageItemID")) : nullptr;
    if (!item) return u"Page item not found";
    // Set before the conversion, so the data stays on the item even when convertItem then reports
    // a failure.
    if (request.hasAttribute(u"pageItemData"))
        item->setVORNPageItemData(dtpVORNPageItemDataHolder(request.getAttribute(u"pageItemData")));
    const std::u16string failure = convertItem(*item, request);
    // The reply is set on success only and reports one link.
    if (failure.empty()) reply = replyElement(1, 0, 0);
    return failure;
}

// The failure text, empty when the reply was set.
std::u16string convertDocument(dtpDocument& document, const dtpXMLElement& request, const std::u16string& text,
                               std::u16string& reply) {
    const dtpPlaceData place = placeDataOf(request);
    // Checked before the current place item is read below. The object reference points into the
    // local place data, which lives until the function returns.
    if (!hasCurrentPlaceItem(place)) return u"objectplace data missing: \n" + text;
    const dtpVORNObjectRef& object = place.getCurrentPlaceItem().objectRef;
    dtpVersionDetail version;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // The first version ID alone counts. Without an ID or a version interface the detail stays
    // empty and is refused below by its missing version ID.
    if (!place.versionIDs.empty() && versions) version = versions->getVersionDetail(place.versionIDs.front());
    if (object.isEmpty()) return u"Object Ref missing: \n" + text;
    if (version.versionID.empty()) return u"Invalid Version specified: \n" + text;
    reply = dtpConvertToVORNLinksHandler::convertToTemplate(document, request.getStringAttribute(u"bgColour"), object,
                                                            version);
    return u"";
}

}  // namespace

// Checks the element name and the document, then hands over to convertOneItem if the request names
// a page item and to convertDocument if not. Both outcomes come back as one string, and an empty
// failure text is what marks the reply as valid.
std::u16string dtpConvertToVORNLinksHandler::perform(dtpDocument& document, const std::u16string& text) {
    dtpXMLElement request;
    request.fromString(text);
    std::u16string reply, failure;
    if (request.name != getActionName()) {
        failure = u"Wrong element passed: " + text;
    } else if (!document.getDocumentHelper()) {
        failure = u"Document not found";
    } else {
        // Converted content makes the document a product template, whatever follows.
        dtpVORNDocDataHolder record = document.getVORNDocData();
        // The holder is a copy, so a change has to be written back. A document that is already a
        // product template is not written again.
        if (record.documentKind != dtpVORNDocDataHolder::kProductTemplate) {
            record.documentKind = dtpVORNDocDataHolder::kProductTemplate;
            document.setVORNDocData(record);
        }
        failure = request.hasAttribute(u"pageItemID") ? convertOneItem(document, request, reply)
                                                       : convertDocument(document, request, text, reply);
    }
    if (failure.empty()) return reply;
    DTP_ERROR_MESSAGE("Error - %ls\n", failure.c_str());
    return failure;
}

// Fetches the object's values, reduces them to plain text, sorts them and offers them to the text
// items in turn. A failed fetch shows a message and answers the reply element without counts, not
// a failure text.
std::u16string dtpConvertToVORNLinksHandler::convertToTemplate(dtpDocument& document, const std::u16string& bgColour,
                                                               const dtpVORNObjectRef& object,
                                                               const dtpVersionDetail& version) {
    int32_t links = 0, framesWithoutContent = 0, unreferencedCharacters = 0;
    // The version provides the workspace and the context, so the values are those of that version.
    dtpObjectDetailRequest request(version.workspace, version.context, object, version.context, version.versionID, u"");
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    selector.getAllAttr = true;
    selector.getAllAsset = true;
    selector.assetForm = 5;
    selector.tableForm = 2;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    // A failed call answers an empty detail that reads as success: its reason is asked for too.
    dtpFetchResult<dtpObjectDetail> fetched = retrieval ? retrieval->fetchSingleObjectDetail(request, false, {})
                                                        : dtpFetchResult<dtpObjectDetail>::failure(dtpFetchReason::kNotConnected);
    dtpObjectDetail& detail = fetched.value;
    if (fetched.failed || !dtpDBInterface::isStatusOK(detail)) {
        const std::u16string status =
            fetched.failed ? dtpVORNStringUtils::fromUTF8(fetched.reason.text()) : detail.status;
        DTP_ERROR_MESSAGE("Error - failed to get object details: %ls\n", status.c_str());
        return replyElement(0, 0, 0);
    }
    std::vector<dtpAttributeValue>& values = detail.attributes;
    // Markup goes before the sort, which must compare visible text: "<b>ab</b>" is nine characters
    // long but shows two.
    for (dtpAttributeValue& value : values)
        for (std::u16string& plain : value.values) stripValueMarkup(plain);
    // The object's ID and name are added as pseudo attributes so that they can be matched like
    // other values. They come after the stripping, which leaves them as they are, and before the
    // sort, which has to place them by length too.
    dtpAttributeValue objectID;
    objectID.attribID = dtpAttribID::pseudoObjectID();
    objectID.values = {object.objectID};
    values.push_back(objectID);
    dtpAttributeValue name;
    name.attribID = dtpAttribID::pseudoObjectNameID();
    name.values = {detail.name};
    name.paraStyleName = detail.nameParaStyleName;
    values.push_back(name);
    // Longest first, so that a value inside a longer one is not linked inside it; equal lengths
    // keep the server's order.
    std::stable_sort(values.begin(), values.end(), dtpAttributeValue::longerText);

    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> items =
        factory ? factory->createPageItemIterator(getDefaultIteratorOptions(), document) : nullptr;
    // Without a factory there is no iterator and the loop is skipped, giving zero counts.
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        // Items other than text are passed over. The same three counters go into each call, so
        // that the reply covers the whole document.
        if (auto* text = dynamic_cast<dtpPageItemText*>(item.get()))
            text->convertToTemplate(values, bgColour, links, framesWithoutContent, unreferencedCharacters);
    }
    return replyElement(links, framesWithoutContent, unreferencedCharacters);
}

// Works in place from left to right. "a<b>x</b> <lt/> 3" loses both tags, then "<lt/>" turns into
// its character, leaving "ax < 3".
void stripValueMarkup(std::u16string& text) {
    size_t open = text.find(u'<');
    // The test for npos matters, since npos + 1 wraps to 0 and would search from the start of the
    // text.
    size_t close = open == std::u16string::npos ? open : text.find(u'>', open + 1);
    while (open != std::u16string::npos && close != std::u16string::npos) {
        const std::u16string inner = text.substr(open + 1, close - open - 1);
        size_t next = open;
        if (inner == u"lt/" || inner == u"gt/") {
            text.replace(open, close - open + 1, inner == u"lt/" ? u"<" : u">");
            // Steps past the restored character so that it is not taken for the start of a tag:
            // "<lt/>b<gt/>" ends as "<b>" and keeps it.
            next = open + 1;
        } else {
            // After erasing, the following text moves to this position, so the search resumes here
            // and finds a tag that directly followed.
            text.erase(open, close - open + 1);
        }
        // Both positions are searched anew because the edit has shifted the text behind them.
        open = text.find(u'<', next);
        close = open == std::u16string::npos ? open : text.find(u'>', open + 1);
    }
}
