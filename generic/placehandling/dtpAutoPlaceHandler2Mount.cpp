// Automatic pagination's mount of one item: the request built from the run's position, the
// server's answer sanitised, its rules placed one by one, and the mount rolled back and asked
// for again when it landed elsewhere than the answer planned.

#include "dtpAutoPlaceHandler2.h"

#include "DocumentCache.h"
#include "MountTransaction.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageJustification.h"
#include "dtpPlaceHandler.h"
#include "dtpServerCodes.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The texts are indexed by the number of the MountResult, so a new result needs its text at the
// same place and a higher bound below.
const char* resultText(int32_t result) {
    static const char* const kTexts[] = {"nothing mounted",
                                         "performed OK",
                                         "response split (page)",
                                         "mounted on different page",
                                         "mounted on different column",
                                         "response split (column)",
                                         "other object in mount area",
                                         "restart section mount from object"};
    return result >= 0 && result < 8 ? kTexts[result] : "default???";
}

// Spreads count from 1, and a number outside the template falls back to the first: 3 of 2 gives 1.
// With 0 spreads, as without a template, the answer is 1 for any number.
int32_t spreadWithin(int32_t spread, int32_t spreads) { return spread < 1 || spread > spreads ? 1 : spread; }

const char* const kBalancingIgnoresJustify =
    "Vertical alignment pagination rule ignored because column balancing activated.";

// The mount transaction of one item: the process-wide pointer names it until it is closed,
// and closing commits its sequence (an uncommitted abortable sequence would undo the mount).
class OpenTransaction {
public:
    // Without a page factory the sequence is null, and the transaction is still made current.
    OpenTransaction()
        : fTransaction(dtpPageFactory::getInstance()
                           ? dtpPageFactory::getInstance()->createCommandSequence(dtpAutoPlaceHandler2::kCommandKey, true)
                           : nullptr),
          fScope(MountTransaction::current, &fTransaction) {}
    // The body runs before the members are destroyed, so the commit happens while the transaction
    // is still the current one.
    ~OpenTransaction() {
        if (fTransaction.sequence) fTransaction.sequence->commit();
    }
    // The scope holds the address of this object's transaction, and a copy would commit the same
    // sequence a second time.
    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;

private:
    // Must be declared before fScope: members are built in this order, and the scope takes the
    // address of the transaction. They are destroyed in reverse, so the scope goes first.
    MountTransaction fTransaction;
    MountTransaction::Scope fScope;
};

}  // namespace

// Describes the run as it stands now: page, column and counters are copied, not advanced.
// handleItemMount later changes the same request when it has to ask again from another place.
dtpMount::Request dtpAutoPlaceHandler2::initMountRequest(const dtpVORNObjectRef& object, int32_t nth,
                                                         int32_t mountMode) {
    trace("initMountRequest(...)");
    dtpMount::Request request;
    request.objectID = object.objectID;
    request.objectTypeID = object.objectTypeID;
    request.version = fVersionDetail;
    request.processInternalID = fParams.processInternalID;
    // Before the document exists there is no page to number, so the number comes from the start of
    // the section, or from the run's first page when no section is open.
    if (fDestDoc->getDocumentHelper())
        request.pageNumber = fPageNumber;
    else
        request.pageNumber = fCurrentSectionData.empty ? fParams.firstPage : fCurrentSectionData.startPageNumber;
    request.nthOnPage = fNthOnPage;
    request.column = fColumn;
    request.nthInColumn = fNthInColumn;
    if (fCurrentSectionData.empty) {
        // Outside a section, an object of the section type names itself as the section; any other
        // object goes without a section ID.
        if (object.objectTypeID == fPublicationSectionType) request.sectionID = object.objectID;
        request.nthInSection = 0;
    } else {
        // In mount mode 2 the section ID stays empty, but nth is sent all the same.
        if (mountMode != 2) request.sectionID = fCurrentSectionData.section.objectID;
        request.nthInSection = nth;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                     "initMountRequest Object(%ls) NthOnPage(%d) fColumn(%d) NthInColumn(%d) NthInSection(%d)",
                     object.objectID.c_str(), fNthOnPage, fColumn, fNthInColumn, request.nthInSection);
    const std::u16string entries = dtpLog::getInstance().getMonitoredEntries(true);
    // The entries are kept here as well as sent, so fSentEntries gathers what has gone out with
    // all requests so far.
    fSentEntries += entries;
    request.previousRequestErrorMessages = u"<autopage2>" + entries + u"</autopage2>";
    return request;
}

// On false the response has a status that is not OK and no rules, and the section data is
// untouched. On true the spreads are in range, split sizes are in points, and spreads, minimum
// pages and document section ID have been copied to the current section.
bool dtpAutoPlaceHandler2::getMountResponse(dtpMount::Request request, dtpMount::Response& response) {
    trace("getMountResponse(...)");
    // The cache answers an equal request itself; the rules' templates are opened by the placing.
    dtpFetchResult<dtpMount::Response> fetched = DocumentCache::getInstance().getMountSettings(request);
    response = std::move(fetched.value);
    // A failed fetch may still carry an OK status; giving it a text here lets the one test below
    // catch both kinds of failure.
    if (fetched.failed && dtpDBInterface::isStatusOK(response)) response.status = u"Mount settings not available";
    if (!dtpDBInterface::isStatusOK(response)) {
        response.infos.clear();
        return false;
    }
    // A template that came with the answer goes into the cache (its document given back at once),
    // so that the placing opens it without downloading it again.
    dtpCachedDoc::openMountTemplates(response, request.version.context);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "dtpMount %ls,\n         %ls\n", request.toString().c_str(),
                     response.toString().c_str());
    dtpDocumentHelper* pubTemplate = fPubTemplate ? fPubTemplate->getDocumentHelper() : nullptr;
    const int32_t spreads = pubTemplate ? pubTemplate->getNumSpreads() : 0;
    response.leftSpread = spreadWithin(response.leftSpread, spreads);
    response.rightSpread = spreadWithin(response.rightSpread, spreads);
    fCurrentSectionData.leftSpread = response.leftSpread;
    fCurrentSectionData.rightSpread = response.rightSpread;
    // A section keeps at least 2 as its minimum, so an answer of 0 or 1 is raised.
    fCurrentSectionData.minPages = std::max(2, response.minPages);
    fCurrentSectionData.docStoreSectionID = response.documentSectionID;
    response.continuationNotesSpread = spreadWithin(response.continuationNotesSpread, spreads);

    // Split sizes arrive in millimetres; the modular handler works in points, at most half a
    // template column.
    bool limitRead = false;
    // A negative limit means none is known, for want of a template or of columns; sizes are then
    // converted but not capped.
    double limit = -1.0;
    for (dtpMount::Info& rule : response.infos) {
        if (rule.minFirstSplitSize <= 0.0 && rule.minLastSplitSize <= 0.0) continue;
        // The template is read once for the whole response, and only when some rule has a split
        // size.
        if (!limitRead && pubTemplate) {
            limitRead = true;
            // An odd page number takes the right spread, an even one the left, matching the sides
            // used for mount positions.
            const bool odd = request.pageNumber % 2 != 0;
            const int32_t page =
                pubTemplate->getPageIndex(odd ? response.rightSpread : response.leftSpread, !odd, false);
            dtpPagePlaceData columns;
            // Half the height of the first column: a column of 700 points gives a limit of 350, so
            // a minimum split of 150 mm, about 425 points, is cut to 350.
            if (pubTemplate->getColumnData(columns, page, false, std::vector<dtpPageItem*>()) && !columns.columns.empty())
                limit = (columns.columns.front().bottom - columns.columns.front().top) * 0.5;
        }
        dtpDocumentHelper* converter = pubTemplate ? pubTemplate : fDestDoc->getDocumentHelper();
        auto convert = [&](double& size, const char* message) {
            // Zero or less means that no size is set, and must stay so.
            if (size <= 0.0) return;
            // Without any document the plain ratio is used, 72 points to 25.4 mm, so 10 mm gives
            // about 28.3 points.
            size = converter ? converter->convertMillimetresToPoints(size) : size * 72.0 / 25.4;
            if (limit >= 0.0 && size > limit) {
                DTP_ERROR_MESSAGE(message, limit);
                size = limit;
            }
        };
        convert(rule.minFirstSplitSize, "Min first split size too large, constraining to %f points");
        convert(rule.minLastSplitSize, "Min last split size too large, constraining to %f points");
    }
    return true;
}

// A justify of 0 asks for nothing. The balancing mode is the one stored in the place data when
// this is called; column balancing and justification exclude each other, so the alert is raised
// and the page stays as it is.
void dtpAutoPlaceHandler2::justifyPage(int32_t pageIndex, int32_t justify) {
    if (justify == 0) return;
    if (fPlaceData.balanceInfo.mode == dtpColumnModel::kBalanceColumns) {
        DTP_ERROR_ALERT(kBalancingIgnoresJustify, true);
        return;
    }
    dtpPageJustification* justification = dtpPageJustification::getInstance();
    if (!justification) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "no page justification installed, page %d not justified\n",
                         pageIndex);
        return;
    }
    if (!justification->justifyPage(*fDestDoc, pageIndex, justify))
        DTP_LOG(dtpLog::kError, "Page %d could not be justified\n", pageIndex);
}

// Mounts one object and repeats until the answer fits the place where it landed. The result is
// true when something was mounted or the only rule says not to mount; false covers failures and an
// object held back at a section boundary. The request is changed on the way, and remount is filled
// when balancing wants the section mounted again.
bool dtpAutoPlaceHandler2::handleItemMount(const dtpMount::Response& response, dtpMount::Request& request,
                                           bool fixedPositionOff, bool isLast, Remount& remount,
                                           const StartNode& start) {
    trace("handleItemMount(...)");
    if (!dtpDBInterface::isStatusOK(response)) {
        // A failed item, not a done one: the reply names it and the run goes on.
        DTP_LOG(dtpLog::kError, "Mount status not OK - %ls (object %ls, section %ls, nth %d)\n",
                response.status.c_str(), request.objectID.c_str(), request.sectionID.c_str(), request.nthInSection);
        return false;
    }
    // Counts as done, and is decided before a document is created, so an object that is not to be
    // mounted leaves no trace.
    if (response.infos.size() == 1 && response.infos.front().mountOption == dtpMount::Info::kNoMount) return true;
    // Has to come before the helper is fetched, as there may be no document until now.
    createDocFromPubTemplate();
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    if (!helper) return false;
    // Opened only after the early returns. From here on, each way out closes and commits it, also
    // after a rollback.
    const OpenTransaction transaction;

    if (start.specifyPlacePosition) {
        fPlaceData.setPosition(start.x, start.y);
        dtpPagePlaceData data;
        // The page index is set one past the page that holds the start point: a point on index 4
        // gives 5.
        if (start.newPage && helper->getColumnData(data, start.x, start.y, false)) fDestPageIndex = data.pageIndex + 1;
    }
    // Saved after the start node was applied, so a mount taken back returns to the requested start
    // and not to the place before it.
    const dtpPlaceData::Position savedPosition = fPlaceData.position;
    const int32_t savedPage = fDestPageIndex;
    const int32_t savedColumn = fColumn;
    // A mount that is taken back no longer counts on its page.
    const int32_t savedNthOnPage = fNthOnPage;
    const int32_t pagesBefore = helper->getNumPages();
    const int32_t justify = response.justify;
    // 0 is the first pass, 1 a pass after a reflow, 2 a pass with a newly fetched answer, and 3
    // ends the loop.
    int32_t attempt = 0;
    MountResult h = kNothingMounted;
    dtpMount::Response current = response;
    bool endEvent = true;

    for (int32_t pass = 1; attempt != 3; ++pass) {
        // A reflow sets attempt back to 1, so attempt alone would not bound the loop; the pass
        // count does.
        if (pass > kMaxMountPasses) {
            DTP_LOG(dtpLog::kError, "Mount of %ls did not settle after %d passes (section %ls, nth %d)\n",
                    request.objectID.c_str(), kMaxMountPasses, request.sectionID.c_str(), request.nthInSection);
            break;
        }
        const int32_t rulePosition = current.infos.empty() ? 0 : current.infos.front().mountPosition;
        // performMountResponse reads these flags but does not clear them, so a value from the pass
        // before would decide the result of this one.
        fMountedOnNewPage = fMountedOnNewColumn = false;
        fPlacingFailed = false;
        // Only the first pass may stop at a split, since its work is going to be taken back; later
        // passes place the remaining rules too.
        h = performMountResponse(current, request, request.nthInSection, fixedPositionOff, isLast, remount, start,
                                 attempt == 0);
        DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpAutoPlaceHandler2::handleItemMount performMountResponse returned %d",
                         static_cast<int32_t>(h));
        // The document is rolled back and page, column, count and position return to their saved
        // values, so the next object starts where this one did.
        if (fPlacingFailed) {
            rollbackDocument(pagesBefore, request);
            fDestPageIndex = savedPage;
            fColumn = savedColumn;
            fNthOnPage = savedNthOnPage;
            fPlaceData.position = savedPosition;
            fMountState = 0;
            DTP_LOG(dtpLog::kError, "Mount of %ls failed and was taken back (section %ls, nth %d)\n",
                    request.objectID.c_str(), request.sectionID.c_str(), request.nthInSection);
            return false;
        }

        // Two ways to try again: a reflow keeps the answer and makes room with new pages, while
        // asking again fetches an answer for the next page or column.
        bool reflow = false, askAgain = false;
        if (h == kMountedOnDifferentPage) {
            // The page after the starting one is a boundary if it can become a save position or is
            // the latest one already.
            const bool boundary = canAddSavePosition(savedPage + 1) ||
                                  (!fSavePositions.empty() && fSavePositions.back() == savedPage + 1);
            if (boundary &&
                !fMountRecord.isDifferentSectionNthMountedLater(savedPage, request.sectionID, request.nthInSection)) {
                // The object belongs after a section boundary.
                rollbackDocument(pagesBefore, request);
                if (helper->getNumPages() > 2) helper->deletePages(savedPage + 1, -1, nullptr, 0);
                addSavePosition(savedPage + 1);
                justifyPage(savedPage, justify);
                // Fills the list up to the starting page, so that it has an entry for this index:
                // with 2 entries and page index 3, two copies of the current section are added.
                if (!fCurrentSectionData.empty)
                    while (static_cast<int32_t>(fSectionData.size()) <= savedPage)
                        fSectionData.push_back(fCurrentSectionData);
                return false;
            }
        }
        switch (h) {
            case kMountedOnDifferentPage:
            case kResponseSplitPage:
                // The start already met the position the rule demands, so an answer for the next
                // page could not honour it; the split stands.
                if (fixedPositionMatch(savedPosition.x, savedPosition.y, rulePosition, *helper)) {
                    DTP_LOG(dtpLog::kWarning,
                            "Responses split, but rules specific position.  No further process for this mount\n");
                    attempt = 3;
                } else if (attempt == 0) {
                    // On the first pass, a mount that leaves the boundary page of an existing
                    // document gets new pages; in other cases the server is asked again.
                    reflow = !fParams.actualDocID.empty() && fParams.reflowBoundaryPage > 0 &&
                             fParams.reflowBoundaryPage == helper->getPageNumber(savedPage);
                    askAgain = !reflow;
                } else {
                    // An answer fetched for the new place is not questioned again, otherwise the
                    // two places could alternate.
                    askAgain = attempt != 2;
                    if (!askAgain) attempt = 3;
                }
                break;
            case kMountedOnDifferentColumn:
            case kResponseSplitColumn:
                askAgain = attempt != 2;
                if (!askAgain) attempt = 3;
                break;
            // The area is taken, and another answer would not free it, so room is made instead.
            // This can repeat until the pass limit.
            case kOtherObjectInMountArea:
                reflow = true;
                break;
            case kRestartSectionMount:
                attempt = 3;
                break;
            default:
                // The mount went well but ran past the boundary page. With boundary 5 and an end
                // on page 6, it is redone with two more pages and the boundary becomes 7. The last
                // object may run past it.
                if (!fParams.actualDocID.empty() && fParams.reflowBoundaryPage > 0 && fDestPageIndex != savedPage &&
                    !isLast && fParams.reflowBoundaryPage < helper->getPageNumber(fDestPageIndex)) {
                    reflow = true;
                } else if (justify != 0 && fDestPageIndex <= savedPage) {
                    // The mount ended on the page it began on. More objects may follow there, so
                    // the page is not justified yet.
                    endEvent = false;
                    attempt = 3;
                } else {
                    if (justify != 0) justifyPage(savedPage, justify);
                    attempt = 3;
                }
                break;
        }
        // The mount is taken back before pages are inserted. Two new pages move the boundary by
        // two, and an even number keeps the later pages on their left or right sides. The same
        // answer is then placed again from the saved position.
        if (reflow) {
            rollbackDocument(pagesBefore, request);
            fParams.reflowBoundaryPage += 2;
            fMountState = 0;
            fDestPageIndex = savedPage;
            fPlaceData.position = savedPosition;
            insertPagesAfter(savedPage, 2);
            attempt = 1;
            continue;
        }
        // Each case that neither reflows nor asks again has set attempt to 3, so this ends the
        // loop.
        if (!askAgain) continue;

        // A column move asks for the next column of the same page, from column 0 for column 1; a
        // page move asks for the next page number with both counters at 0.
        const bool columnMove = h == kMountedOnDifferentColumn || h == kResponseSplitColumn;
        if (columnMove) {
            request.nthInColumn = 0;
            request.column = savedColumn + 1;
            fDestPageIndex = savedPage;
        } else {
            request.pageNumber += 1;
            request.nthInColumn = 0;
            request.nthOnPage = 0;
            request.column = fColumn;
        }
        // Remembers the page the mount began on. The next pass starts there again, also after a
        // page move, and flows on from its end.
        fChangePageIndex = savedPage;
        dtpMount::Response next;
        // A failed answer has no rules, so the pass that follows it places nothing.
        getMountResponse(request, next);
        // The whole object landed elsewhere and the answer for that place is the same, so what is
        // mounted is right already and is kept. A split is different: its rules are spread over
        // two places and have to be placed again. The page is justified only if it was left, not
        // after a column move.
        if (h != kResponseSplitPage && h != kResponseSplitColumn && next == current) {
            if (h != kMountedOnDifferentColumn) justifyPage(savedPage, justify);
            attempt = 3;
            continue;
        }
        // Not done earlier, because the comparison above may decide to keep the mount.
        rollbackDocument(pagesBefore, request);
        if (h == kResponseSplitPage || h == kMountedOnDifferentPage) justifyPage(savedPage, justify);
        // After a reflow, room is added again only if no recorded item lies behind the starting
        // page.
        if (attempt == 1 && !fMountRecord.hasItemsAfter(savedPage)) insertPagesAfter(savedPage, 2);
        if (h == kResponseSplitColumn) {
            fColumn = savedColumn + 1;
            fNthInColumn = 0;
        }
        dtpPageInfo info;
        if (!helper->getPageInfo(info, savedPage)) {
            const std::string text = "failed to find page " + std::to_string(savedPage);
            DTP_ERROR_ALERT(text.c_str(), true);
            attempt = 3;
            continue;
        }
        fDestPageIndex = fChangePageIndex;
        fPageNumber = request.pageNumber;
        fNthInColumn = 0;
        // On a column move the page stays, so the items counted before this mount still count. The
        // position goes to the top margin of the new column.
        if (columnMove) {
            fNthOnPage = savedNthOnPage;
            if (fColumn < static_cast<int32_t>(info.columns.size()))
                fPlaceData.setPosition(info.columns[static_cast<size_t>(fColumn)].left, info.margins.top);
            else
                DTP_ERROR_MESSAGE("Column does not exist on the page: column - %d, page - %d, num columns - %d",
                                  fColumn, savedPage, static_cast<int32_t>(info.columns.size()));
        } else {
            // Puts the point just inside the bottom margin of the last column, where no further
            // column on the page can take the content.
            fNthOnPage = 0;
            // No room left on this page: the placing continues on the next one.
            if (!info.columns.empty()) fPlaceData.setPosition(info.columns.back().left, info.margins.bottom - 0.002);
        }
        current = next;
        attempt = 2;
    }
    // The event is for a page that the run has left, and names the page the mount started on.
    if (endEvent && savedPage < fDestPageIndex) dtpVORNLogicEvent::getInstance().afterAutopage(fDestDoc, savedPage);
    fMountState = 0;
    return h != kNothingMounted;
}

// Places the rules in order and sums up where they landed. The first placed rule sets the result,
// and later ones can turn it into a split or a blocked area. The page and column flags it reads
// are raised while a rule is placed, not computed here.
dtpAutoPlaceHandler2::MountResult dtpAutoPlaceHandler2::performMountResponse(
    const dtpMount::Response& response, const dtpMount::Request& request, int32_t nth, bool fixedPositionOff,
    bool isLast, Remount& remount, const StartNode& start, bool firstAttempt) {
    trace("performMountResponse(...)");
    fPlaceData.autopageMountObject = dtpVORNObjectRef(request.objectID, request.objectTypeID);
    fBalancingAlreadyOn = start.balancingAlreadyOn;
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    // With balancing already running, the object must start below what its column holds. For a
    // used bottom of 300 and a gap of 12, a y of 290 becomes 312, while 320 stays: the position
    // only moves down.
    if (start.balancingAlreadyOn && helper) {
        fPagePlaceData = dtpPagePlaceData();
        helper->getColumnData(fPagePlaceData, fPlaceData.position.x, fPlaceData.position.y, true);
        for (const dtpPagePlaceData::Column& column : fPagePlaceData.columns) {
            if (!(column.left <= fPlaceData.position.x + 0.5 && fPlaceData.position.x < column.right)) continue;
            const double y = usedBottom(column) + start.gap;
            if (fPlaceData.position.y < y) fPlaceData.position.y = y;
            break;
        }
    }
    fStartNode = {start.x, start.y};
    DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Mount Object(%ls) fMountInfos.size(%d) mountSource(%ls)",
                     request.objectID.c_str(), static_cast<int32_t>(response.infos.size()),
                     fPlaceData.mountSource.c_str());
    fPlaceData.setContinuationNotes(fPubTemplate ? fPubTemplate->getDocumentHelper() : nullptr,
                                    response.continuationNotesSpread, response.continuationNotesPosition);
    fAutoPageRuleWithoutObject = false;
    MountResult h = kNothingMounted;
    bool ruleWithoutObject = false;
    const size_t n = response.infos.size();
    for (size_t r = 0; r < n; ++r) {
        const dtpMount::Info& rule = response.infos[r];
        const bool last = r + 1 == n;
        // Points into the response, so it is good only as long as that response lives.
        if (MountTransaction::current) MountTransaction::current->currentRule = &rule;
        if (fObjectIsAutoPage && rule.object.isEmpty()) ruleWithoutObject = true;
        // A skipped rule still counts in the number of rules, on which the split decisions below
        // depend.
        if (!applyMountOption(rule)) continue;
        // After a restart, rules are passed over until the one with the wanted mount source comes.
        // Clearing the name there lets that rule and all after it be placed.
        if (!remount.mountSource.empty()) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                             "performMountResponse got mountSource(%ls) looking for mountSource(%ls)",
                             fPlaceData.mountSource.c_str(), remount.mountSource.c_str());
            if (fPlaceData.mountSource != remount.mountSource) continue;
            remount.mountSource.clear();
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "Reached mount source looking for.");
        }
        if (!fCurrentSectionData.empty && classifyObjectType(request.objectTypeID) != 1) {
            fCurrentSectionData.leftSpread = response.leftSpread;
            fCurrentSectionData.rightSpread = response.rightSpread;
        }
        setPlaceData(rule, request, fixedPositionOff, response.justify);
        // setPlaceData may have found a demand for the first page that can no longer be met. Asked
        // before placing, so at the first rule nothing has been mounted yet.
        if (r == 0 && mountEnded()) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage",
                             "performMountResponse %ls (mountedEnded before perform - nothing mounted)\n",
                             response.toString().c_str());
            return kNothingMounted;
        }
        // An end at a later rule is reported as a different page, which lets handleItemMount ask
        // for a new answer.
        if (firstAttempt && mountEnded()) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage",
                             "performMountResponse %ls (mountedEnded during perform - mounted on different page)\n",
                             response.toString().c_str());
            return kMountedOnDifferentPage;
        }
        if (!fCurrentSectionData.empty)
            fPlaceData.setSection(fCurrentSectionData.section, static_cast<uint64_t>(std::max(0, nth)));
        else
            DTP_ERROR_MESSAGE("Auto mount without a section %ls\n", request.objectID.c_str());
        dtpVORNLogicEvent::getInstance().setHandlers(rule.scriptEventHandlers);
        // These three speak about one rule and start fresh for each; fMountedOnNewPage and
        // fMountedOnNewColumn last for the whole pass.
        fPageChangedByMount = fColumnChangedByMount = fOtherObjectInMountArea = false;

        // If this is false the rule is not placed here and not counted, but the balancing steps
        // below still run.
        if (checkForColumnBalancing()) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "PLACE OBJECT(%ls) at location(%f/%f)",
                             request.objectID.c_str(), fPlaceData.position.x, fPlaceData.position.y);
            // Counted before the placing, which is why handleItemMount puts the count on the page
            // back when the placing fails.
            ++fNthOnPage;
            ++fNthInColumn;
            fMountState = 1;
            // A balancing trial's overflow is the trial's signal, not a failed placing.
            if (!dtpPlaceHandler::mountPlaceData(*fDestDoc, fPlaceData, u"") && !fPlaceData.balanceInfo.failed) {
                fPlacingFailed = true;
                return tracePerformMount(h, response);
            }
        }
        const bool outOfSpace = fPlaceData.balanceInfo.failed;
        // A trial that ran out of space is handled as a failure at once. Otherwise the outcome is
        // looked at only when balancing was due after this placing, and that request is cleared so
        // it serves one rule.
        if (fBalancingOn && outOfSpace) {
            preMountBalanceFailed();
        } else if (fBalanceAfterPlace) {
            if (outOfSpace)
                preMountBalanceFailed();
            else
                postMountBalance();
            fBalanceAfterPlace = false;
        }
        // Hands the caller the section, object and mount source to begin again from, and sets the
        // run back to the page and column where balancing started. fColumnToBalanceFrom counts
        // from 1 and fColumn from 0, so 2 becomes 1. The remaining rules are dropped.
        if (fRestartPending) {
            remount.section = fRestartSection;
            remount.object = dtpVORNObjectRef(fRestartObject, u"");
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing", "FORCE REMOUNT FROM MOUNTSOURCE(%ls)",
                             fRestartMountSource.c_str());
            remount.mountSource = fRestartMountSource;
            fRestartPending = false;
            fDestPageIndex = fBalancePageIndex;
            if (helper) fPageNumber = helper->getPageNumber(fDestPageIndex);
            fColumn = fColumnToBalanceFrom - 1;
            h = kRestartSectionMount;
            break;
        }

        const bool stopAtFirst = firstAttempt;
        // First placed rule. The order is a ranking: a new page outweighs a new column, and both
        // outweigh a foreign object or a split.
        if (h == kNothingMounted) {
            if (fMountedOnNewPage) {
                h = kMountedOnDifferentPage;
            } else if (fMountedOnNewColumn) {
                h = kMountedOnDifferentColumn;
            } else if (fOtherObjectInMountArea) {
                h = kOtherObjectInMountArea;
            } else if (n > 1 && fPageChangedByMount) {
                // Only a response with several rules can be split: a single rule that flows over
                // the page end ends up as performed OK.
                h = kResponseSplitPage;
                fChangePageIndex = fDestPageIndex;
                if (stopAtFirst) break;
            } else if (fColumnChangedByMount && n >= 2) {
                h = kResponseSplitColumn;
                fChangePageIndex = fDestPageIndex;
                // With exactly two rules the pass stops here. With more, the rest are placed
                // first, and a page change among them still turns the result into a page split.
                if (n == 2 && stopAtFirst) break;
            } else {
                h = kPerformedOK;
                if (fObjectIsAutoPage && ruleWithoutObject) fAutoPageRuleWithoutObject = true;
            }
        } else if (fPageChangedByMount && !last) {
            h = kResponseSplitPage;
            fChangePageIndex = fDestPageIndex;
            if (stopAtFirst) break;
        } else if (fOtherObjectInMountArea) {
            h = kOtherObjectInMountArea;
        } else if (h == kPerformedOK) {
            // Once an automatic-page object has had a rule without an object of its own, later
            // moves to a new page or column do not count as splits.
            const bool exempt = fObjectIsAutoPage && fAutoPageRuleWithoutObject;
            if (fMountedOnNewPage) {
                fChangePageIndex = fDestPageIndex;
                if (!exempt) {
                    h = kResponseSplitPage;
                    break;
                }
            } else if (fMountedOnNewColumn || (fColumnChangedByMount && !last)) {
                fChangePageIndex = fDestPageIndex;
                if (!exempt) {
                    h = kResponseSplitColumn;
                    if (last && stopAtFirst) break;
                }
            } else if (fObjectIsAutoPage && ruleWithoutObject) {
                fAutoPageRuleWithoutObject = true;
            }
        }
    }
    fAutoPageRuleWithoutObject = false;
    return tracePerformMount(h, response);
}

void dtpAutoPlaceHandler2::setPlaceData(const dtpMount::Info& rule, const dtpMount::Request& request,
                                        bool fixedPositionOff, int32_t justify) {
    trace("setPlaceData(...)");
    fPlaceData.clearPlaceItems();
    // A rule without its own object places the requested one.
    fPlaceData.addObjectPlace(rule.object.isEmpty() ? dtpVORNObjectRef(request.objectID, request.objectTypeID)
                                                    : rule.object);
    fPlaceData.overrideDefaultTemplate = true;
    // With fixed positions off, the run stays where it is and placeLocationFixed keeps its value.
    if (!fixedPositionOff) {
        bool fixed = false;
        if (rule.mountPosition >= kNewColumn && rule.mountPosition <= kFirstPageRight) {
            const int32_t pageBefore = fDestPageIndex;
            // A true result means the run has left pageBefore, so that page can be justified now.
            // The place counts as fixed even if nothing had to move.
            if (ensurePlaceLocation(rule.mountPosition) && justify != 0) justifyPage(pageBefore, justify);
            fixed = true;
        }
        fPlaceData.placeLocationFixed = fixed;
    }
    dtpDocumentHelper* helper = fDestDoc->getDocumentHelper();
    auto toPoints = [helper](double mm) { return helper ? helper->convertMillimetresToPoints(mm) : mm * 72.0 / 25.4; };
    // -1.0 marks that no mount came before, so there is no gap to adjust.
    if (fPreviousMountGap != -1.0) {
        double d = 0.0;
        // Method 0 takes the override as it is, 1 can only shrink the gap and 2 only widen it.
        // With an override of 3, a previous gap of 5 gives -2 under method 1 and 0 under 2; a
        // previous gap of 2 gives 0 and +1. The difference is converted to points afterwards.
        switch (rule.gapCalculationMethod) {
            case 0: d = rule.overrideGap; break;
            case 1: d = fPreviousMountGap > rule.overrideGap ? rule.overrideGap - fPreviousMountGap : 0.0; break;
            case 2: d = fPreviousMountGap < rule.overrideGap ? rule.overrideGap - fPreviousMountGap : 0.0; break;
            default: break;
        }
        fPlaceData.preMountGapAdjust = toPoints(d);
    }
    double g = 0.0;
    if (rule.mountGap > 0.0) {
        fPlaceData.multiPlaceGap = toPoints(rule.mountGap);
        g = rule.mountGap;
    } else {
        g = fPlaceData.multiPlaceGap = dtpVORNUtils::getVORNAppDataHolder().MG;
    }
    // Kept unconverted, because the next rule compares it with its override gap before converting.
    fPreviousMountGap = g;
    // Stored after the position was settled, so ensurePlaceLocation and justifyPage above do not
    // yet see this rule's mode.
    fPlaceData.balanceInfo.mode = rule.columnHandlingModel;
    fPlaceData.balanceInfo.gap = rule.balanceGap;
}

// Hands the result back unchanged, so a return can go through it. The log level is tested first to
// avoid building the response text for nothing.
dtpAutoPlaceHandler2::MountResult dtpAutoPlaceHandler2::tracePerformMount(MountResult result,
                                                                        const dtpMount::Response& response) {
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, "dtpAutopage"))
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "performMountResponse %ls (%s)\n", response.toString().c_str(),
                         resultText(result));
    return result;
}
