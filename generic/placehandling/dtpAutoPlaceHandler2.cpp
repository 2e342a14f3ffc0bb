// The automatic pagination handler: construction and destruction, the current page, save
// positions, section data per page and the recording of mounted items.

#include "dtpAutoPlaceHandler2.h"

#include "DocumentCache.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

// A missing version interface gives a default-constructed detail instead of an error, so callers
// store the result without knowing whether the lookup worked.
dtpVersionDetail fetchVersion(const std::u16string& versionID) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(versions)) return dtpVersionDetail();
    return versions->getVersionDetail(versionID);
}

// The kinds of reference documents: asset kind 1 is a document.
constexpr int32_t kDocumentAsset = 1;

}  // namespace

// Every early return leaves fItems null, which items() reports as an empty list, so a failed fetch
// looks like a section with nothing to place. In mode 2 the name and the items are filled, but
// section keeps its default.
dtpAutoPlaceHandler2::SectionData::SectionData(const dtpVersionDetail& version, const dtpVORNObjectRef& sectionRef,
                                              int32_t mode) {
    dtpObjectDetailRequest request(version, sectionRef);
    // The selector has to be on the request before the fetch, because the referenced details read
    // below for mode 2 are the objects it reaches.
    if (mode == 2) request.addDefaultSelector();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return;
    dtpObjectDetail detail = retrieval->getSingleObjectDetail(request, false);
    if (!dtpDBInterface::isStatusOK(detail)) {
        DTP_ERROR_MESSAGE("Section info status %ls\n", detail.status.c_str());
        return;
    }
    name = detail.name;
    if (mode == 2) {
        // The dropped object's default values: the objects the default selector reaches.
        const auto values = detail.referencedDetails.find(dtpAttribID::SourceRefID());
        std::vector<dtpVORNObjectRef> objects;
        // With no entry under the source reference attribute, objects stays empty and fItems still
        // points to a valid empty list.
        if (values != detail.referencedDetails.end())
            for (const dtpObjectDetail& value : values->second) objects.push_back(value.objectRef);
        fItems = std::make_shared<const std::vector<dtpVORNObjectRef>>(std::move(objects));
        return;
    }
    section = sectionRef;
    // The list is moved out of the local detail and made const, so the per-page copies of this
    // section share one list that none of them can change.
    fItems = std::make_shared<const std::vector<dtpVORNObjectRef>>(std::move(detail.autoPageObjects));
    if (fItems->empty())
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "No autopage items in section %ls\n",
                         sectionRef.objectID.c_str());
}

// The reference points into the shared list, or into a static empty one when nothing was fetched.
// It stays valid only while some copy of this SectionData still holds the list.
const std::vector<dtpVORNObjectRef>& dtpAutoPlaceHandler2::SectionData::items() const {
    static const std::vector<dtpVORNObjectRef> none;
    return fItems ? *fItems : none;
}

dtpAutoPlaceHandler2::dtpAutoPlaceHandler2(const Params& params, bool placeIntoGivenDoc, dtpDocument* document,
                                           int32_t pageIndex)
    : fParams(params), fPlaceIntoGivenDoc(placeIntoGivenDoc), fDestPageIndex(pageIndex) {
    // After a refused log-in, the version, template and actual document steps are all skipped, but
    // the destination document and the event registration are still set up, so the destructor can
    // undo them unconditionally.
    const bool connected = !fParams.setupFailed;
    // The run's scope begins before the publication template is opened: the template belongs to
    // the run's job, whose later runs find it open.
    fDocumentScope.emplace(fParams.processInternalID);
    if (connected) {
        // The version detail comes first because its context is used to open the template here and
        // the actual document further down.
        fVersionDetail = fetchVersion(fParams.V);
        fPubTemplate = dtpCachedDoc::Factory::openPublicationTemplateFromVersion(
            fVersionDetail.context, u"", dtpVORNObjectRef::Factory::createVersionRef(fParams.V));
    }
    if (document) {
        fDestDoc = document;
    } else {
        fOwnDestDoc = std::make_unique<dtpDocument>();
        fDestDoc = fOwnDestDoc.get();
    }
    const MountEntry* first = fParams.mounts.empty() ? nullptr : &fParams.mounts.front();
    // The location is assigned in place because fMountRecord holds a reference to this member. The
    // first mount entry supplies section and nth; an unset mountNth of -1 becomes 0.
    fItemColumnLocation = ItemColumnLocation(fDestDoc->getDocumentHelper(), first ? first->sectionID : u"",
                                             first ? std::max(0, first->mountNth) : 0);
    fCurrentSectionData.empty = true;
    fCurrentSectionData.minPages = 2;

    fPublicationType = dtpVORNObjectRef::Factory::createPublicationRef(u"").objectTypeID;
    fVersionType = dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID;
    fPublicationSectionType = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"").objectTypeID;

    // Without listed versions the run uses V alone. Otherwise only the listed versions are taken,
    // in request order, and V is not added to them.
    if (connected && fParams.versionIDs.empty()) {
        fVersions.push_back(fVersionDetail);
        fPlaceData.setVersion(fVersionDetail);
    } else if (connected) {
        for (const std::u16string& versionID : fParams.versionIDs) {
            fVersions.push_back(fetchVersion(versionID));
            fPlaceData.addVersionID(versionID);
        }
    }
    // Copied only after both branches above have filled fVersions; the layer map is built from the
    // same list.
    fPlaceData.versionMapping = fVersions;
    if (fPubTemplate && fPubTemplate->getDocumentHelper())
        fVersionLayerMap = getVersionLayerMap(fVersions, fPubTemplate->getDocumentHelper()->getLayers(false));

    if (connected && !fPlaceIntoGivenDoc && !fParams.actualDocID.empty()) {
        fActualDoc = dtpCachedDoc::Factory::open(
            fVersionDetail.context, u"",
            dtpVORNObjectRef::Factory::createAssetObjectRef(fParams.actualDocID, kDocumentAsset), 0);
        if (fActualDoc && fActualDoc->getDocumentHelper()) {
            // Replacing fOwnDestDoc destroys the blank document made above, so fDestDoc and the
            // helper held by the item location must both be renewed before further use.
            fOwnDestDoc = fActualDoc->openCopy();
            fDestDoc = fOwnDestDoc.get();
            fItemColumnLocation = ItemColumnLocation(fDestDoc->getDocumentHelper(), fItemColumnLocation.getSectionID(),
                                                     fItemColumnLocation.getNth());
            if (fDestDoc->getDocumentHelper()) fDestDoc->getDocumentHelper()->saveDocumentAs(kWorkingDocName, true);
        } else {
            DTP_ERROR_MESSAGE("Actual document not found");
            // The flag is set on the handler's own copy of the request, not on the caller's. The
            // destination chosen earlier stays in place.
            fParams.actualDocNotFound = true;
        }
    }

    const dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    // Placing into a given document turns the first option on whatever the settings say.
    fPlaceData.setPlaceOptions(settings.SC || fPlaceIntoGivenDoc, settings.GP, settings.FS, settings.MG);
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    attach(&events);
    events.addValueHandler(&fParams);
    events.addValueHandler(this);
    // Remembered here so that the destructor can put back the handler scripts as they stood before
    // the run.
    fHandlersBefore = events.getHandlers();
}

dtpAutoPlaceHandler2::~dtpAutoPlaceHandler2() {
    // The events object outlives this handler and was given the addresses of this and fParams, so
    // both must be deregistered before the members are destroyed.
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.setHandlers(fHandlersBefore);
    events.removeValueHandler(this);
    events.removeValueHandler(&fParams);
}

void dtpAutoPlaceHandler2::trace(const char* operation) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::%s", operation);
}

// The index is stored even when the document has no helper; fPageNumber then keeps its previous
// value.
void dtpAutoPlaceHandler2::setDestDocPageID(int32_t pageIndex) {
    fDestPageIndex = pageIndex;
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) {
        DTP_LOG(dtpLog::kWarning, "setDestDocPage called with no dest doc %d\n", pageIndex);
        return;
    }
    fPageNumber = helper->getPageNumber(pageIndex);
}

// Compares with the save position added first, which need not be the smallest. With positions 4
// and 7, the mount counts as ended from page index 4 on.
bool dtpAutoPlaceHandler2::mountEnded() const {
    return (!fSavePositions.empty() && fDestPageIndex >= fSavePositions.front()) || fMountEnded;
}

// Positions keep the order in which they were added, and a page is entered once.
void dtpAutoPlaceHandler2::addSavePosition(int32_t pageIndex) {
    if (std::find(fSavePositions.begin(), fSavePositions.end(), pageIndex) == fSavePositions.end())
        fSavePositions.push_back(pageIndex);
}

// Only shrinks: with 5 entries and 3 pages the last two are dropped, while fewer entries than
// pages stay as they are. A missing helper counts as 0 pages and clears the list.
void dtpAutoPlaceHandler2::trimSectionDataToPageCount() {
    fSavePositions.clear();
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    const size_t pages = helper ? static_cast<size_t>(std::max(0, helper->getNumPages())) : 0;
    if (fSectionData.size() > pages) fSectionData.resize(pages);
}

// Option 1 is passed on as 2 and option 2 as 3. Any other option returns false and leaves the
// place data untouched.
bool dtpAutoPlaceHandler2::applyMountOption(const dtpMount::Info& rule) {
    if (rule.mountOption != 1 && rule.mountOption != 2) return false;
    fPlaceData.setMountSource(rule.mountObject.assetRef.objectID, rule.mountOption == 1 ? 2 : 3);
    return true;
}

void dtpAutoPlaceHandler2::recordMountedItem(dtpPageItem* item, bool balancing) {
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    const bool otherObject = fMountRecord.recordItem(item, balancing, helper ? helper->getNumPages() : 0);
    // The flag is only raised here, never lowered, and only for a run on an actual document with a
    // reflow boundary page.
    if (otherObject && !fParams.actualDocID.empty() && fParams.reflowBoundaryPage > 0) fOtherObjectInMountArea = true;
    if (!item || !item->getPageItemHelper()) return;
    // A page that receives a mounted item is no longer a place to cut the document.
    const int32_t pageIndex = item->getPageItemHelper()->getPageIndex();
    const auto at = std::find(fSavePositions.begin(), fSavePositions.end(), pageIndex);
    if (at == fSavePositions.end()) return;
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "Found save pos for recorded item page index %d, removing\n",
                     pageIndex);
    fSavePositions.erase(at);
}

void dtpAutoPlaceHandler2::insertPagesAfter(int32_t pageIndex, int32_t count) {
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!DTP_ASSERT(helper)) return;
    fMountRecord.shiftPages(pageIndex, count);
    helper->insertPages(count, pageIndex);
    // With pageIndex 3 and count 2, the new pages are 4 and 5, and each gets the publication
    // template.
    for (int32_t page = pageIndex + 1; page <= pageIndex + count; ++page) applyPubTemplateToPage(page);
    const size_t pages = static_cast<size_t>(std::max(0, helper->getNumPages()));
    // New entries repeat the section of the page inserted after: with 3 entries, pageIndex 2 and 5
    // pages, entries 3 and 4 become copies of entry 2. Nothing is added when that page has no
    // entry of its own.
    if (pageIndex >= 0 && static_cast<size_t>(pageIndex) < fSectionData.size() && fSectionData.size() < pages) {
        const SectionData copy = fSectionData[static_cast<size_t>(pageIndex)];
        fSectionData.resize(pages, copy);
    }
}

std::u16string dtpAutoPlaceHandler2::pointToString(double x, double y) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever the process locale is, so 12.5 and
    // 3 give "X: 12.5 Y: 3".
    text.imbue(std::locale::classic());
    text << "X: " << x << " Y: " << y;
    const std::string narrow = text.str();
    // Widening char by char is enough because the text holds only ASCII characters.
    return std::u16string(narrow.begin(), narrow.end());
}
