// The automatic pagination run: the preparation of the destination, the loop over the request's
// mount entries and section items, the document's save positions and the reply.

#include "dtpAutoPlaceHandler2.h"

#include "SoapRetryCounter.h"
#include "dtpCachedDoc.h"
#include "dtpDiagnosticInfo.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPlaceHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <algorithm>

namespace {

const char* itemResultName(dtpAutoPlaceHandler2::ItemResult result) {
    switch (result) {
        case dtpAutoPlaceHandler2::AUTOPAGE_MOUNT_OK: return "returning AUTOPAGE_MOUNT_OK";
        case dtpAutoPlaceHandler2::AUTOPAGE_MOUNT_FAILED: return "returning AUTOPAGE_MOUNT_FAILED";
        default: return "returning AUTOPAGE_RESTART_MOUNT";
    }
}

// Passes the result through unchanged, so that a return statement can log and return in one step.
dtpAutoPlaceHandler2::ItemResult traced(dtpAutoPlaceHandler2::ItemResult result) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "%s", itemResultName(result));
    return result;
}

}  // namespace

// A null document makes performRun() work on the handler's own destination, which perform() then
// saves and closes.
std::u16string dtpAutoPlaceHandler2::performDocumentRun(const std::u16string& requestXML) {
    return performRun(requestXML, nullptr, 0);
}

std::u16string dtpAutoPlaceHandler2::performRun(const std::u16string& requestXML, dtpDocument* document,
                                                int32_t pageIndex) {
    // The reply carries the run's errors and warnings: monitored unless the caller already does.
    dtpLog& log = dtpLog::getInstance();
    // True only when this call started the monitoring itself. A caller that was already monitoring
    // keeps its entries and its monitoring, because the stop below is then skipped.
    const bool monitoring = !log.isMonitoring() && log.startMonitoring();
    std::u16string reply;
    {
        // One retry budget for the run: once a call has used up its retries, the later ones fail
        // at once, so that a server that keeps failing ends the run within one call's budget.
        SoapRetryCounter::RunScope serverRun;
        const Params params(requestXML);
        dtpAutoPlaceHandler2 handler(params, document != nullptr, document, pageIndex);
        // The reply is built inside perform() and takes in the monitored entries, so it must be
        // complete before the monitoring is stopped.
        reply = handler.perform();
    }
    if (monitoring) log.stopMonitoring(true);
    return reply;
}

// Finds the start position, runs the mounts, completes the save positions and stores the result.
// The reply is made from fParams, which the steps update on the way, so it reports the state
// reached and not the request as received.
std::u16string dtpAutoPlaceHandler2::perform() {
    trace("perform()");
    const dtpDiagnosticInfo diagnostic(u"Auto Place2");
    dtpDocumentHelper* helper = nullptr;
    // The error logged here still reaches the caller, since toString() adds the monitored entries
    // to the reply.
    if (!fPubTemplate) {
        DTP_ERROR_MESSAGE("Problem locating Publication Template for autopage");
        return fParams.toString(fSentEntries);
    }
    // Filled in by the mounts: each object placed successfully overwrites it, so the value of the
    // last one decides about the justification below. It stays 0 when none was placed.
    int32_t justify = 0;
    // With a document given by the caller, the start page is the caller's. Nothing is unmounted,
    // and the document is neither cut, saved nor closed here.
    if (fPlaceIntoGivenDoc) {
        dtpPageInfo info;
        helper = fDestDoc->getDocumentHelper();
        if (!helper || !helper->getPageInfo(info, fDestPageIndex))
            DTP_ERROR_MESSAGE("Problem with getting location of mount page");
        fPageNumber = info.pageNumber;
    } else {
        prepareToPerform(fParams.flowFromPageTop);
    }
    performMounts(justify);

    // Fetched here for both branches: the one that prepares the handler's own destination leaves
    // the local pointer null.
    helper = fDestDoc->getDocumentHelper();
    if (!helper) {
        DTP_ERROR_MESSAGE("Dest document is invalid after autopage\n");
        return fParams.toString(fSentEntries);
    }
    int32_t pages = helper->getNumPages();
    // Held to the last existing page, in case the destination index points past the end of the
    // document.
    const int32_t lastPage = std::min(fDestPageIndex, pages - 1);
    if (justify != 0 && !fSectionData.empty() && pages >= static_cast<int32_t>(fSectionData.size()))
        justifyPage(lastPage, justify);

    if (!fPlaceIntoGivenDoc) {
        // A run that inserts before a page, applies changes or has a reflow boundary leaves the
        // tail of the document as it is.
        if (fParams.beforePageInternalID.empty() && fParams.actionType != u"ApplyChangesCommand" &&
            fParams.reflowBoundaryPage == 0) {
            // A page added to end the section on the required side is empty on purpose. The flag
            // keeps it from being deleted with the other empty pages at the end.
            if (!fCurrentSectionData.empty && !fSectionEndPageAdded)
                pages = fMountRecord.deleteTrailingEmptyPages(fCurrentSectionData.minPages, *helper);
            const int32_t continued = fMountRecord.lastContinuedPage(fDestPageIndex);
            // A save position counts the pages before the cut. If the last continued page has
            // index 4 in a document of 8 pages, position 5 cuts behind it, provided that the
            // minimum page count allows it and no recorded item stands on a later page.
            if (continued < pages - 1 && canAddSavePosition(continued + 1) && !fMountRecord.hasItemsAfter(continued))
                addSavePosition(continued + 1);
        }
        if (fSavePositions.empty() || fSavePositions.back() < pages - 1) addSavePosition(pages);
        // The page number for a following run, returned in the reply. With a last save position of
        // 8, the page at index 7 is asked for its number; if that is 12, the reply says 13.
        fParams.firstPage = helper->getPageNumber(fSavePositions.back() - 1) + 1;
    }
    // Comes before the saving, while the document is still open and in one piece.
    dtpVORNLogicEvent::getInstance().afterAutopage(fDestDoc, lastPage);
    if (!fPlaceIntoGivenDoc) {
        handleSaveDocToDB();
        if (dtpLog::getInstance().getDynamicConfig("dtpAutopage:writeback").empty()) helper->saveDocument();
        helper->closeDocument(1, false);
    }
    return fParams.toString(fSentEntries);
}

// Walks the destination's items once, destroying those the request unmounts and recording the
// others, then chooses where the run starts. That is the top of the page, the end of the kept
// content or the place of the removed content. The item counters are derived last, from that
// position.
void dtpAutoPlaceHandler2::prepareToPerform(bool flowFromPageTop) {
    trace("prepareToPerform(...)");
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) return;
    // Creates the records for the existing pages up front. isCurrentPageRecorded() asks for them,
    // and a page without items would not get one from the walk below.
    if (!fParams.actualDocID.empty()) fMountRecord.ensurePages(helper->getNumPages());
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    using Options = dtpPageItemIteratorOptions;
    const Options options =
        Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups, Options::kTableOnce});
    std::unique_ptr<dtpPageItemIterator> iterator = factory ? factory->createPageItemIterator(options, *fDestDoc) : nullptr;
    if (!iterator) {
        DTP_ERROR_MESSAGE("Problem with iterator creation.\n");
        return;
    }
    std::set<int32_t> unmountPages;
    std::set<std::u16string> versionIDs;
    bool unmountFound = false, keptFound = false;
    int32_t unmountPage = fDestPageIndex, keptPage = fDestPageIndex;
    ItemColumnLocation::Point unmountPoint, keptPoint;
    while (iterator->hasNext()) {
        std::unique_ptr<dtpPageItem> item = iterator->getCurrentItem();
        dtpPageItemHelper* itemHelper = item ? item->getPageItemHelper() : nullptr;
        if (!itemHelper) continue;
        const dtpVORNPlaceDataHolder place = itemHelper->getPlaceDataHolder();
        const auto unmount = fParams.unmounts.find(place.sectionObjectID);
        // Section and object must both match, so the same object placed for another section stays.
        if (unmount != fParams.unmounts.end() && unmount->second.count(place.objectRef)) {
            const int32_t pageIndex = itemHelper->getPageIndex();
            // The insertion succeeds once per page, so the event is raised once for each page,
            // before its first item is destroyed.
            if (unmountPages.insert(pageIndex).second)
                dtpVORNLogicEvent::getInstance().beforeUnmount(fDestDoc, pageIndex);
            // The item's position and versions must be read before destroy().
            fItemColumnLocation.trackUnmountStart(item.get(), unmountFound, unmountPage, unmountPoint);
            const std::set<std::u16string>& versions = item->getVORNPageItemData().versions;
            versionIDs.insert(versions.begin(), versions.end());
            item->destroy();
            continue;
        }
        // Kept items count only until the first removal. What the walk meets afterwards must not
        // push the start position behind the gap.
        if (unmountPages.empty()) fItemColumnLocation.trackKeptItemEnd(item.get(), keptFound, keptPage, keptPoint);
        fMountRecord.recordItem(item.get(), place, fPlaceData.balanceInfo.active, helper->getNumPages());
    }
    const bool unmounted = !unmountPages.empty();
    // The page of the kept content is used only when there is such content, nothing was unmounted
    // and the flow need not begin at the page top. In all other cases the run's own destination
    // page is looked up.
    const int32_t startPage = flowFromPageTop || unmounted || !keptFound ? fDestPageIndex : keptPage;
    dtpPageInfo info;
    if (!helper->getPageInfo(info, startPage) || info.columns.empty()) {
        DTP_ERROR_MESSAGE("Problem with getting location of mount page");
        return;
    }
    fPageNumber = info.pageNumber;
    const dtpRect& first = info.columns.front();
    // flowFromPageTop wins over both the kept and the removed content: the position is then the
    // top left corner of the destination page's first column.
    if (!unmounted || flowFromPageTop) {
        if (keptFound && !flowFromPageTop) {
            fDestPageIndex = keptPage;
            fPlaceData.setPosition(keptPoint.x, keptPoint.y);
        } else {
            fPlaceData.setPosition(first.left, first.top);
        }
    } else {
        fDestDoc->tidyTags();
        fDestPageIndex = unmountPage;
        // The start is kept within the columns of its own page, which may stand elsewhere than the
        // run's first page.
        dtpPageInfo unmountInfo;
        const std::vector<dtpRect>& columns =
            unmountPage != startPage && helper->getPageInfo(unmountInfo, unmountPage) && !unmountInfo.columns.empty()
                ? unmountInfo.columns
                : info.columns;
        // With columns at 36 to 200 and 220 to 384, from 40 down to 700: x 20 becomes 36, x 400
        // becomes 220 (the left edge of the last column, not its right one), and y 710 becomes 40.
        double x = unmountPoint.x, y = unmountPoint.y;
        if (x < columns.front().left) x = columns.front().left;
        if (x > columns.back().right) x = columns.back().left;
        if (y < columns.front().top || y > columns.front().bottom) y = columns.front().top;
        fPlaceData.setPosition(x, y);
    }
    // Needs the final page and position. The counts tell the later mounts whether something
    // already precedes them on the page or in the column.
    std::tie(fNthOnPage, fNthInColumn) =
        fMountRecord.countItemsBefore(fDestPageIndex, fPlaceData.position.x, fPlaceData.position.y);

    if (versionIDs.empty()) return;
    // Remounted content is placed for the versions of what was removed.
    fVersions.clear();
    fPlaceData.clearVersionIDs();
    fPlaceData.setVersion(dtpVersionDetail());
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    for (const std::u16string& versionID : versionIDs) {
        if (versions) fVersions.push_back(versions->getVersionDetail(versionID));
        fPlaceData.addVersionID(versionID);
    }
}

// Takes the entries in order, but a section run may ask for a restart, and the index then jumps
// back to that section's first entry. The loop ends when the entries are used up or mountEnded()
// says so.
void dtpAutoPlaceHandler2::performMounts(int32_t& justify) {
    trace("performMounts(...)");
    fMountEnded = false;
    fSectionEndPageAdded = false;
    // Shared by all entries: a placement that needs a restart names the section, object and mount
    // source here, and the next section run reads them.
    Remount remount;
    size_t index = 0;
    while (index < fParams.mounts.size() && !mountEnded()) {
        MountEntry& entry = fParams.mounts[index];
        const dtpVORNObjectRef reference = entry.mountMode == 2
                                               ? entry.object
                                               : dtpVORNObjectRef::Factory::createPublicationSectionRef(entry.sectionID);
        // Made anew for each pass, restarts included. handleSectionRangeMount() takes its items
        // from here.
        fCurrentSectionData = SectionData(fVersionDetail, reference, entry.mountMode);
        fCurrentSectionData.startPageNumber = fParams.firstPage;
        const StartNode start{entry.balancingAlreadyOn, entry.startNodeXCoord, entry.startNodeYCoord,
                              entry.startNodeNewPage,   entry.startNodeGap,    entry.specifyPlacePosition};
        // Advanced before the entry runs, so that a restart can simply overwrite it. If no entry
        // has the restart section, the run goes on with the next one.
        ++index;
        switch (entry.mountMode) {
            case 0: {
                DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                                 "handleSectionRangeMount(section(%ls)) remountFromSection(%ls) remountFromObject(%ls) "
                                 "remountFromMountSource(%ls)",
                                 entry.sectionID.c_str(), remount.section.c_str(), remount.object.objectID.c_str(),
                                 remount.mountSource.c_str());
                // True means the section is done. False with a section named means a restart, or a
                // restart object that could not be found; the emptied object below tells the two
                // apart.
                if (handleSectionRangeMount(entry, justify, remount, start, entry.balanceAfterPlace,
                                            entry.sectionTreeEnd) ||
                    remount.section.empty())
                    break;
                // A remount object the section lacks ends the restart: the run goes on with the
                // next entry instead of running the section again for ever.
                if (remount.object.objectID.empty()) {
                    remount = Remount();
                    break;
                }
                // A restart runs the section's first entry again.
                for (size_t k = 0; k < fParams.mounts.size() && !mountEnded(); ++k) {
                    if (fParams.mounts[k].sectionID == remount.section) {
                        index = k;
                        break;
                    }
                }
                break;
            }
            case 1:
                handleObjectPosMount(entry);
                break;
            case 2:
                positionAtMountEntry(entry, false);
                // A lone object is both first and last of its run, hence 1 and 1.
                handleObjectAutoPlace(entry.object, 1, 1, justify, remount, 2, start, entry.balanceAfterPlace,
                                      entry.sectionTreeEnd);
                break;
            default:
                DTP_ERROR_MESSAGE("Mount mode invalid (%d) - how?\n", entry.mountMode);
                break;
        }
    }
}

// Places the items from mountNth up to untilNth. The entry is the one in fParams, so the progress
// written to mountNth appears in the reply. Returns false when a placement asks for a restart or
// the restart object is not in the section.
bool dtpAutoPlaceHandler2::handleSectionRangeMount(MountEntry& entry, int32_t& justify, Remount& remount,
                                                   StartNode start, bool balanceAfterPlace, bool sectionTreeEnd) {
    trace("handleSectionRangeMount(...)");
    const std::vector<dtpVORNObjectRef>& items = fCurrentSectionData.items();
    int32_t i = 0;
    if (remount.object.objectID.empty()) {
        // While balancing is active the section begins at its first item, whatever the entry says.
        if (fPlaceData.balanceInfo.active) entry.mountNth = -1;
        i = entry.mountNth == -1 ? 0 : entry.mountNth;
        entry.mountNth = i;
    } else {
        const auto found = std::find_if(items.begin(), items.end(), [&](const dtpVORNObjectRef& item) {
            return item.objectID == remount.object.objectID;
        });
        if (found == items.end()) {
            DTP_ERROR_MESSAGE("Remount object %ls not found\n",
                              (remount.object.objectID + u", " + remount.object.objectTypeID).c_str());
            // The emptied object is the signal to performMounts() to give up this restart.
            remount.object = dtpVORNObjectRef();
            return false;
        }
        // Must be emptied before the loop: handleObjectAutoPlace() takes a filled object as a
        // request for a new restart.
        remount.object = dtpVORNObjectRef();
        i = static_cast<int32_t>(found - items.begin());
        entry.mountNth = i;
        dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
        dtpPagePlaceData data;
        if (helper) {
            fPageNumber = helper->getPageNumber(fDestPageIndex);
            helper->getColumnData(data, fPlaceData.position.x, fPlaceData.position.y, false);
        }
        // getColumnAtPoint() counts from 1, fColumn from 0.
        fColumn = data.columns.empty() ? 0 : getColumnAtPoint(data, fPlaceData.position.x) - 1;
        // These are not real counts but say whether anything precedes the restart point. With a
        // column top of 40, a y of 39 gives 0 and a y of 300 gives 1. A later column, or a 1 here,
        // makes it 1 for the page as well.
        fNthInColumn = !data.columns.empty() && data.columns.front().top - fPlaceData.position.y > 0.00001 ? 0 : 1;
        fNthOnPage = fColumn != 0 || fNthInColumn == 1 ? 1 : 0;
    }
    const int32_t count = static_cast<int32_t>(items.size());
    // With 5 items, an untilNth of 3 stops after item 2, while -1 or 9 runs through all 5.
    const int32_t end = entry.untilNth != -1 && entry.untilNth < count ? entry.untilNth : count;
    const dtpPlaceHandler::RunValues values(items);
    bool lastOfSection = false;
    for (; i < end; ++i) {
        if (mountEnded()) return true;
        if (start.balancingAlreadyOn && fNthOnPage == 0) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                             "WE ARE IN THE MIDDLE OF A REFLOW, CAN'T BE FIRST ITEM ON PAGE!!!!, OBJECT(%ls)",
                             fPlaceData.autopageMountObject.objectID.c_str());
            ++fNthOnPage;
            ++fNthInColumn;
        }
        // Balancing looks at the section's last item, the tree end at the last item of this range.
        // For a range that ends after item 2 of 5, item 2 can be the tree end but does not trigger
        // the balancing.
        lastOfSection = lastOfSection || (balanceAfterPlace && i == count - 1);
        const bool treeEnd = sectionTreeEnd && i == end - 1;
        const ItemResult result = handleObjectAutoPlace(items[static_cast<size_t>(i)], i, end - 1, justify, remount,
                                                        entry.mountMode, start, lastOfSection, treeEnd);
        if (result == AUTOPAGE_RESTART_MOUNT) return false;
        // A failed item is passed over: the loop goes on, mountNth stays behind the last success,
        // and the start settings remain for the next item. The first success uses them up, because
        // they describe where the run begins.
        if (result == AUTOPAGE_MOUNT_OK) {
            entry.mountNth = i + 1;
            start.specifyPlacePosition = start.balancingAlreadyOn = start.newPage = false;
        }
    }
    return true;
}

// Asks for the mount response, places the item and reports the outcome. A failure is returned
// before the restart is looked at, and justify is taken from completed placements alone.
dtpAutoPlaceHandler2::ItemResult dtpAutoPlaceHandler2::handleObjectAutoPlace(
    const dtpVORNObjectRef& object, int32_t nth, int32_t last, int32_t& justify, Remount& remount, int32_t mountMode,
    const StartNode& start, bool lastOfSection, bool treeEnd) {
    trace("handleObjectAutoPlace(...)");
    if (lastOfSection) fBalanceAfterPlace = true;
    // The object-detail records carry no "autoPage" flag: a document run's objects never are.
    fObjectIsAutoPage = false;
    dtpMount::Request request = initMountRequest(object, nth, mountMode);
    dtpMount::Response response;
    getMountResponse(request, response);
    if (!handleItemMount(response, request, false, nth == last, remount, start)) return traced(AUTOPAGE_MOUNT_FAILED);
    if (!remount.object.objectID.empty()) return traced(AUTOPAGE_RESTART_MOUNT);
    justify = response.justify;
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    dtpPagePlaceData data;
    if (treeEnd && response.endSectionSide != 0 && helper &&
        helper->getColumnData(data, fPlaceData.position.x, fPlaceData.position.y, false)) {
        const bool right = !data.leftPage;
        // Side 1 asks for an end on a left page, side 2 for one on a right page, and 0 asks for
        // nothing. A section with side 1 that stops on a right page gets one more page.
        if ((response.endSectionSide == 1 && right) || (response.endSectionSide == 2 && !right)) {
            insertPagesAfter(fDestPageIndex, 1);
            dtpPagePlaceData next;
            helper->getColumnData(next, fDestPageIndex + 1, false, std::vector<dtpPageItem*>());
            fColumn = fNthInColumn = 0;
            setDestDocPageID(fDestPageIndex + 1);
            fNthOnPage = 0;
            // A hair above the bottom of the first column, which leaves practically no room there
            // for whatever is placed next.
            if (!next.columns.empty())
                fPlaceData.setPosition(next.columns.front().left, next.columns.front().bottom - 0.001);
            fSectionEndPageAdded = true;
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "added page %d\n", fDestPageIndex);
        }
    }
    return traced(AUTOPAGE_MOUNT_OK);
}

// Places one object at a given spot, outside the section flow: it passes on neither a
// justification nor a restart.
void dtpAutoPlaceHandler2::handleObjectPosMount(const MountEntry& entry) {
    trace("handleObjectPosMount(...)");
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) {
        DTP_ERROR_MESSAGE("Bad mount mode %d\n", entry.mountMode);
        return;
    }
    // The offset of a number past the last page is no page either.
    const int32_t pageIndex = helper->getPageOffset(entry.pageNumber);
    if (pageIndex < 0 || pageIndex >= helper->getNumPages()) {
        DTP_ERROR_MESSAGE("Page number not found %d\n", entry.pageNumber);
        return;
    }
    // positionAtMountEntry() switches the free-space search off for this object. The old setting
    // is put back at the end for the entries that follow.
    const bool useFreeSpace = fPlaceData.useFreeSpace;
    positionAtMountEntry(entry, true);
    dtpMount::Request request = initMountRequest(entry.object, entry.mountNth, entry.mountMode);
    dtpPageInfo info;
    // positionAtMountEntry() moves the page index but not fPageNumber, so the request gets its
    // number from the page itself.
    if (helper->getPageInfo(info, fDestPageIndex)) request.pageNumber = info.pageNumber;
    dtpMount::Response response;
    getMountResponse(request, response);
    Remount none;
    handleItemMount(response, request, true, true, none, StartNode());
    fPlaceData.useFreeSpace = useFreeSpace;
}

// Moves the run to the entry's page and point. A relative point is measured from the margins: with
// a left margin of 36, a mountX of 100 ends at 136. An unknown page number leaves everything
// unchanged.
void dtpAutoPlaceHandler2::positionAtMountEntry(const MountEntry& entry, bool relative) {
    trace("positionAtMountEntry(...)");
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) return;
    const int32_t index = helper->getPageOffset(entry.pageNumber);
    if (index < 0) return;
    fDestPageIndex = index;
    dtpPageInfo info;
    helper->getPageInfo(info, index);
    const double x = relative ? info.margins.left + entry.mountX : entry.mountX;
    const double y = relative ? info.margins.top + entry.mountY : entry.mountY;
    fPlaceData.setPosition(x, y);
    fPlaceData.useFreeSpace = false;
    fPlaceData.placeLocationFixed = relative;
    std::tie(fNthOnPage, fNthInColumn) = fMountRecord.countItemsBefore(index, x, y);
    for (size_t c = 0; c < info.columns.size(); ++c) {
        // The first column whose right edge lies beyond x. With columns 36 to 200 and 220 to 384,
        // an x of 210 between them belongs to the second. An x beyond the last column leaves
        // fColumn as it was.
        if (info.columns[c].right > x) {
            fColumn = static_cast<int32_t>(c);
            break;
        }
    }
}

// A cut must leave at least minPages since the nearest earlier one. With cuts at 4 and 8 and a
// minimum of 4, page 10 is refused and page 12 allowed. Once the mounting has ended, the minimum
// no longer applies.
bool dtpAutoPlaceHandler2::canAddSavePosition(int32_t pageIndex) const {
    if (fPlaceIntoGivenDoc || fAutoPageRuleWithoutObject) return false;
    int32_t previous = 0;
    for (int32_t position : fSavePositions)
        if (position < pageIndex) previous = std::max(previous, position);
    return pageIndex - previous >= fCurrentSectionData.minPages || fMountEnded;
}

bool dtpAutoPlaceHandler2::isCurrentPageRecorded() const {
    return !fParams.actualDocID.empty() && fMountRecord.getPages().count(fDestPageIndex) > 0;
}

int32_t dtpAutoPlaceHandler2::classifyObjectType(const std::u16string& type) const {
    if (type == fPublicationType || type == fVersionType) return 0;
    return type == fPublicationSectionType ? 1 : 2;
}

bool dtpAutoPlaceHandler2::refreshPagePlaceData() {
    // Reset first, so that a failed look-up leaves no columns of an earlier page behind.
    fPagePlaceData = dtpPagePlaceData();
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper ||
        !helper->getColumnData(fPagePlaceData, fPlaceData.position.x, fPlaceData.position.y, fPlaceData.useFreeSpace))
        return false;
    // fColumnToBalanceFrom counts from 1, and a smaller value is taken as 1. From 2 on, the first
    // column keeps its own bottom and the others get the trial one.
    if (trialBottomApplies())
        for (size_t c = static_cast<size_t>(std::max(1, fColumnToBalanceFrom) - 1); c < fPagePlaceData.columns.size(); ++c)
            fPagePlaceData.columns[c].bottom = fTrialBottom;
    return true;
}

bool dtpAutoPlaceHandler2::isNearlyEqual(double a, double b) { return b > a - 0.001 && b < a + 0.001; }

// Writes the root's start tag, one line per mount, the sent entries and the monitored log entries.
// The end tag is written by hand and must match getActionName().
std::u16string dtpAutoPlaceHandler2::Params::toString(const std::u16string& sentEntries) const {
    dtpXMLElement root;
    root.name = getActionName();
    root.setAttribute(u"processInternalID", processInternalID);
    root.setAttribute(u"actualDocID", actualDocID);
    root.setAttribute(u"V", V);
    root.setIntAttribute(u"firstPage", firstPage);
    root.setIntAttribute(u"reflowBoundaryPage", reflowBoundaryPage);
    std::u16string text = root.toString(dtpXMLElement::kStartTag) + u"\n";
    for (const MountEntry& entry : mounts) {
        dtpXMLElement mount;
        mount.name = u"mount";
        mount.setAttribute(u"sectionID", entry.sectionID);
        // Item 0 is a position like any other: written, unlike the writer's zero integers.
        if (entry.mountNth != -1) mount.setAttribute(u"mountNth", dtpVORNStringUtils::fromUTF8(std::to_string(entry.mountNth)));
        if (entry.untilNth != -1) mount.setAttribute(u"untilNth", dtpVORNStringUtils::fromUTF8(std::to_string(entry.untilNth)));
        text += u"\t" + mount.toString(dtpXMLElement::kSingleTag) + u"\n";
    }
    return text + sentEntries + dtpLog::getInstance().getMonitoredEntries(false) + u"</autopage2>\n";
}
