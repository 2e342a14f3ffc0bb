// Reapplying the publication template of a document's version onto every page.
#include "dtpReapplyPubTemplateHandler.h"

#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpMount.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpRawPointers.h"
#include "dtpServerCodes.h"
#include "dtpVORNPageItemDataHolder.h"

#include <algorithm>

namespace {

const char* const kReapplyCategory = "dtpReapplyPubTemplateHandler";

// Used both to scan the document and to read the template pages. A kind of item that is copied but
// not visited by the document scan would never be found again as earlier furniture, so a change
// here affects both sides.
dtpPageItemIteratorOptions iteratorOptions() {
    using Options = dtpPageItemIteratorOptions;
    return Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups, Options::kTables,
                          Options::kDescendIntoGroups, Options::kTableOnce});
}

// Topmost first, then leftmost; a record without section never wins.
bool placesBefore(const dtpVORNPlaceDataHolder& candidate, const dtpVORNPlaceDataHolder& kept) {
    // With a kept record at y 10, x 5, a candidate at y 10, x 3 wins and one at y 12, x 0 loses.
    // Equal positions keep the record found first.
    if (candidate.sectionObjectID.empty()) return false;
    // A page starts with a default record that has no section, so the first candidate with a
    // section replaces it wherever it lies.
    if (kept.sectionObjectID.empty() || kept.y > candidate.y) return true;
    return kept.y == candidate.y && kept.x > candidate.x;
}

}  // namespace

dtpReapplyPubTemplateHandler& dtpReapplyPubTemplateHandler::getInstance() {
    static dtpReapplyPubTemplateHandler instance;
    return instance;
}

// The answer is written to reply and returned as a reference to that same string, so the result
// lives only as long as the caller's variable.
const std::u16string& dtpReapplyPubTemplateHandler::perform(std::u16string& reply, dtpDocument& document) {
    if (!document.getDocumentHelper()) return reply = u"Destination document not setup correctly";
    if (!prepare(document)) return reply = u"No publication version found on the document";
    // Exists because prepare returns true only when there is at least one version detail. This
    // first version decides the template, its context and the spreads for the whole document.
    const dtpVersionDetail& version = fVersionDetails.front();
    // The pointer may be null when the template cannot be opened; applyTemplate turns that into an
    // error reply. The document is held here until all pages have been copied from it.
    const std::unique_ptr<dtpCachedDoc> pubTemplate = dtpCachedDoc::Factory::openPublicationTemplateFromVersion(
        version.context, dtpDBInterface::getMainWorkspaceID().id,
        dtpVORNObjectRef::Factory::createVersionRef(version.versionID));
    return reply = applyTemplate(document, pubTemplate.get());
}

// Has to run before applyTemplate, which relies on the page records, version details, place
// request and earlier copies gathered here.
bool dtpReapplyPubTemplateHandler::prepare(dtpDocument& document) {
    collectPageRecords(document);
    // The identifiers come from a set, so each version is asked for once however many items carry
    // it.
    fVersionDetails =
        dtpFlatPlanHandler::getMapping(std::vector<std::u16string>(fVersionIDs.begin(), fVersionIDs.end()));
    if (fVersionDetails.empty()) {
        // Lets go of the item objects without calling destroy, so the furniture stays on the
        // pages.
        fEarlierCopies.clear();
        return false;
    }
    fPlaceRequest.setVersion(fVersionDetails.front());
    return true;
}

std::u16string dtpReapplyPubTemplateHandler::applyTemplate(dtpDocument& document, dtpDocument* pubTemplate) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    dtpDocumentHelper* templateHelper = pubTemplate ? pubTemplate->getDocumentHelper() : nullptr;
    // The earlier furniture stays while no template replaces it.
    const std::vector<std::unique_ptr<dtpPageItem>> earlierCopies = std::move(fEarlierCopies);
    // A moved-from vector has no guaranteed content. Clearing it makes sure that a second call
    // cannot destroy the same items again.
    fEarlierCopies.clear();
    // Returning here drops the earlier copies without destroying them. All conditions are checked
    // before the loop below starts deleting.
    if (!helper || !templateHelper || fVersionDetails.empty()) return u"Error opening Publication Template";
    // Runs before any page is copied, so old and new furniture never lie on a page together.
    for (const std::unique_ptr<dtpPageItem>& item : earlierCopies) item->destroy();

    // Worked out once from the first page's record and used for every page.
    const std::pair<int32_t, int32_t> spreads = getPubTemplateSpreads(fVersionDetails.front(), *templateHelper);
    const dtpTemplateLayerMap layers = buildLayerMap(*templateHelper, fVersionDetails);
    // The page count is asked again after every page.
    for (int32_t page = 0; page < helper->getNumPages(); ++page)
        copyOntoPage(*templateHelper, *helper, page, spreads, layers);
    return u"OK";
}

void dtpReapplyPubTemplateHandler::copyOntoPage(dtpDocumentHelper& pubTemplate, dtpDocumentHelper& document,
                                                int32_t page, std::pair<int32_t, int32_t> spreads,
                                                const dtpTemplateLayerMap& layers) {
    // Even page numbers are left-hand pages. The printed number decides, not the index: the page
    // at index 0 is a left-hand one if its number is 4.
    const bool left = document.getPageNumber(page) % 2 == 0;
    // With spreads {1, 2}, page number 4 takes the left page of template spread 1 and page number
    // 5 the right page of spread 2.
    const int32_t templatePage = pubTemplate.getPageIndex(left ? spreads.first : spreads.second, left, false);
    std::vector<std::unique_ptr<dtpPageItem>> items = getItemsOnPage(pubTemplate, templatePage);
    // Continuation notes are removed from the list before copying, so those of the template never
    // reach the document.
    std::erase_if(items, [](const std::unique_ptr<dtpPageItem>& item) {
        const int32_t kind = item->getVORNPageItemData().frameType;
        return dtpFrameType::isContinuationNote(kind);
    });
    dtpDocumentHelper::PageItems copies;
    pubTemplate.copyToDestination(page, 0, 0, dtpRawPointers(items), document, firstLayerOf(layers), copies);
    for (const std::unique_ptr<dtpPageItem>& copy : copies) {
        // Only copies without a frame type are marked as furniture; one that already has a type
        // keeps it. collectPageRecords recognizes the items to replace on the next run by this
        // mark.
        if (!copy || copy->getVORNPageItemData().frameType != 0) continue;
        dtpVORNPageItemDataHolder record = copy->getVORNPageItemData();
        record.frameType = dtpFrameType::kFurniture;
        copy->setVORNPageItemData(record);
    }
    // The records were sized when prepare ran. A page added since then, for instance while
    // copying, has none and gets an empty section instead of an access past the end.
    const std::u16string section =
        page < static_cast<int32_t>(fPageRecords.size()) ? fPageRecords[page].sectionObjectID : u"";
    // Comes after the furniture mark has been set, on the same copies, and gives them the section
    // of their page and the versions of the document.
    dtpPlaceHandler::setPlaceDataOnCopiedItems(dtpRawPointers(copies), fPlaceRequest,
                                               dtpVORNObjectRef::Factory::createPublicationSectionRef(section),
                                               fVersionDetails);
}

void dtpReapplyPubTemplateHandler::collectPageRecords(dtpDocument& document) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    // A missing helper or a negative count becomes 0; cast to size_t, a negative count would ask
    // for an enormous vector.
    const int32_t pages = helper ? std::max(helper->getNumPages(), 0) : 0;
    // The handler is a single shared instance, so results of the previous document have to be
    // removed first.
    fVersionIDs.clear();
    fEarlierCopies.clear();
    // One record without section for each page, so that the page index can be used directly as the
    // position.
    fPageRecords.assign(static_cast<size_t>(pages), dtpVORNPlaceDataHolder());
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    const dtpPageItemIteratorOptions options = iteratorOptions();
    // Without a factory there is no iterator and the loop is skipped, which leaves no versions and
    // no earlier copies.
    std::unique_ptr<dtpPageItemIterator> items = factory ? factory->createPageItemIterator(options, document) : nullptr;
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        dtpPageItemHelper* itemHelper = item ? item->getPageItemHelper() : nullptr;
        if (!itemHelper) continue;
        const dtpVORNPlaceDataHolder place = itemHelper->getPlaceDataHolder();
        const int32_t page = itemHelper->getPageIndex();
        // An item whose page index lies outside the document is passed over here, but its versions
        // and its furniture mark still count below.
        if (page >= 0 && page < pages && placesBefore(place, fPageRecords[page])) fPageRecords[page] = place;
        // A reference obtained from the item, so everything needed from it is read before the item
        // is moved into fEarlierCopies.
        const dtpVORNPageItemDataHolder& data = item->getVORNPageItemData();
        fVersionIDs.insert(data.versions.begin(), data.versions.end());
        // Deleted only once the template is open.
        if (data.frameType == dtpFrameType::kFurniture) fEarlierCopies.push_back(std::move(item));
    }
}

std::pair<int32_t, int32_t> dtpReapplyPubTemplateHandler::getPubTemplateSpreads(const dtpVersionDetail& version,
                                                                                 dtpDocumentHelper& pubTemplate) {
    // A document without pages uses a default record, so the request then carries no object and no
    // section.
    const dtpVORNPlaceDataHolder first = fPageRecords.empty() ? dtpVORNPlaceDataHolder() : fPageRecords.front();
    dtpMount::Request request;
    request.objectID = first.objectRef.objectID;
    request.objectTypeID = first.objectRef.objectTypeID;
    request.version = version;
    request.sectionID = first.sectionObjectID;
    request.nthInSection = first.sectionNth;
    dtpMount::Response response;
    std::vector<std::unique_ptr<dtpCachedDoc>> documents;
    // Called for the response only; the documents it hands over are released when this method
    // returns.
    dtpCachedDoc::getMountSettings(request, version.context, response, documents);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kReapplyCategory, "dtpMount %ls,\n         %ls\n", request.toString().c_str(),
                     response.toString().c_str());
    const int32_t count = pubTemplate.getNumSpreads();
    // Spreads count from 1. With 3 spreads in the template, 2 stays 2, while 0 and 4 both become
    // 1.
    const auto valid = [count](int32_t spread) { return spread < 1 || spread > count ? 1 : spread; };
    return {valid(response.leftSpread), valid(response.rightSpread)};
}

dtpTemplateLayerMap dtpReapplyPubTemplateHandler::buildLayerMap(dtpDocumentHelper& pubTemplate,
                                                                const std::vector<dtpVersionDetail>& details) {
    const std::set<std::u16string> layers = pubTemplate.getLayers(false);
    dtpTemplateLayerMap map = getVersionLayerMap(details, layers);
    // Example: the template has layers A and B and the versions map A to B. B is then a target and
    // also a template layer, so B is added as its own target and its items are copied as well.
    std::set<std::u16string> targets;
    for (const auto& [layer, documentLayers] : map) targets.insert(documentLayers.begin(), documentLayers.end());
    // Walks the template's layer set and not the map, because map[layer] may insert a new entry.
    for (const std::u16string& layer : layers)
        if (targets.count(layer)) map[layer].insert(layer);
    return map;
}

std::vector<std::unique_ptr<dtpPageItem>> dtpReapplyPubTemplateHandler::getItemsOnPage(dtpDocumentHelper& pubTemplate,
                                                                                      int32_t page) {
    // The caller owns the returned items and has to keep them while it works with the raw pointers
    // made from them.
    return takeAllItems(pubTemplate.createPageItemIteratorForNthPage(iteratorOptions(), page));
}
