// Vertical justification of a page's mount ranges: gathering, continuation notes, the three
// alignments, and the action and seam that reach them.

#include "dtpJustifyPageHandler.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPageJustification.h"
#include "dtpServerCodes.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <algorithm>

namespace {

// Collects the movable frames of one page into ranges, one per mount and column, and shifts whole
// ranges vertically. An action request or the pagination seam ends in justifyPage, which builds a
// Justify context and runs one alignment on it. The context must be built in order: column data,
// ranges, sort by top, then continuation notes, because the notes' server requests carry sorted
// positions and the alignments rely on the column tops and bottoms the notes have adjusted. Ranges
// hold plain frame pointers, so they are usable only while the context that owns the page items
// lives.
const char* const kJustifyCategory = "dtpJustifyPage";

// Frame types that matter here: furniture never moves; notes below a split may stay at the
// column foot; notes above a continued part push the column top down.
bool isNoteBelowSplit(int32_t frameType) {
    return frameType == dtpFrameType::kNoteBeforeSplit || frameType == dtpFrameType::kSecondNoteBeforeSplit;
}
// Frames of these types never join a range. buildMountRanges uses their bottom edge to lower the
// column top and then drops them.
bool isNoteAboveSplit(int32_t frameType) {
    return frameType == dtpFrameType::kNoteAfterSplit || frameType == dtpFrameType::kSecondNoteAfterSplit;
}

int32_t frameTypeOf(const dtpPageItem& item) { return item.getVORNPageItemData().frameType; }

struct JustifyExtent {
    double top = 0.0, bottom = 0.0;
};

// The horizontal values are needed for the host call but discarded, since justification moves
// frames in y alone.
JustifyExtent extentOf(dtpPageItem& item) {
    double left = 0.0, right = 0.0;
    JustifyExtent extent;
    item.getLocation(left, extent.top, right, extent.bottom, false, false);
    return extent;
}

// Adapts the text result to the seam's yes or no: an empty text means the page was handled. An
// unknown setting therefore counts as success, although nothing moves.
class SeamJustification : public dtpPageJustification {
public:
    bool justifyPage(dtpDocument& document, int32_t pageIndex, int32_t setting) override {
        return dtpJustifyPageHandler::justifyPage(document, pageIndex, setting).empty();
    }
};
// A static object, because install hands out its address and the seam may use it until uninstall.
SeamJustification gSeam;

}  // namespace

// ---- MountObjectColumnFrames

bool dtpJustifyPageHandler::MountObjectColumnFrames::isSameMount(const dtpVORNPlaceDataHolder& place) const {
    // All three values must agree, so the same object mounted twice in a section, with sectionNth
    // 1 and 2, gives two ranges that move independently.
    return fPlace.autopageMountObject == place.autopageMountObject && fPlace.sectionObjectID == place.sectionObjectID &&
           fPlace.sectionNth == place.sectionNth;
}

// The frame is not owned here. A new frame may lie above the others, so the cached top is dropped.
void dtpJustifyPageHandler::MountObjectColumnFrames::addFrame(dtpPageItem* frame, bool continuationNote) {
    fFrames.push_back(frame);
    fHasContinuationNote = fHasContinuationNote || continuationNote;
    fTopValid = false;
}

std::vector<dtpPageItem*> dtpJustifyPageHandler::MountObjectColumnFrames::takeNotesBelowSplit() {
    std::vector<dtpPageItem*> notes;
    // The predicate both collects and removes, which keeps the relative order of the notes taken
    // out and of the frames left behind.
    std::erase_if(fFrames, [&notes](dtpPageItem* frame) {
        if (!isNoteBelowSplit(frameTypeOf(*frame))) return false;
        notes.push_back(frame);
        return true;
    });
    // A note may have been the topmost frame, so the top has to be measured again.
    if (!notes.empty()) fTopValid = false;
    return notes;
}

std::pair<double, double> dtpJustifyPageHandler::MountObjectColumnFrames::getVerticalExtent() const {
    if (fFrames.empty()) return {0.0, 0.0};
    // Starting from the first frame rather than from zeros matters: with an initial top of 0, a
    // range at 120 to 300 would be reported as 0 to 300.
    JustifyExtent all = extentOf(*fFrames.front());
    for (dtpPageItem* frame : fFrames) {
        const JustifyExtent e = extentOf(*frame);
        all.top = std::min(all.top, e.top);
        all.bottom = std::max(all.bottom, e.bottom);
    }
    return {all.top, all.bottom};
}

double dtpJustifyPageHandler::MountObjectColumnFrames::getTop() const {
    // Sorting compares each top several times. The cache keeps that from asking the host for every
    // frame at each comparison.
    if (!fTopValid) {
        fCachedTop = getVerticalExtent().first;
        fTopValid = true;
    }
    return fCachedTop;
}

// All frames shift by the same distance, so their spacing inside the range is kept. A frame that
// refuses to move is logged and skipped, and the extent is then measured anew rather than
// calculated, so callers continue from where the frames really are.
std::pair<double, double> dtpJustifyPageHandler::MountObjectColumnFrames::moveBy(double dy) {
    for (dtpPageItem* frame : fFrames) {
        if (frame->canMove())
            frame->move(0.0, dy);
        else
            DTP_LOG_CATEGORY(dtpLog::kError, kJustifyCategory, "Item cannot be moved\n");
    }
    fTopValid = false;
    return getVerticalExtent();
}

// The returned bottom is where the next range's gap starts. With a range at 100 to 180 and y =
// 120, dy is 20 and the result is 200.
double dtpJustifyPageHandler::MountObjectColumnFrames::setTop(double y) {
    const auto [top, bottom] = getVerticalExtent();
    // An exact comparison: a range already in place asks the host nothing.
    if (y - top == 0.0) return bottom;
    return moveBy(y - top).second;
}

// Mirror image of setTop: the returned top is the limit for the range above. A range at 100 to 180
// set to bottom 700 moves by 520 and returns 620.
double dtpJustifyPageHandler::MountObjectColumnFrames::setBottom(double y) {
    const auto [top, bottom] = getVerticalExtent();
    if (y - bottom == 0.0) return top;
    return moveBy(y - bottom).first;
}

// ---- Justify

dtpJustifyPageHandler::Justify::Justify(dtpDocument& document, int32_t pageIndex)
    : fHelper(document.getDocumentHelper()), fDefaultGap(dtpVORNUtils::getVORNAppDataHolder().MG) {
    // Without a helper fValid stays false, and the alignments then return false before they touch
    // fHelper or the columns.
    if (!fHelper) return;
    fPageNumber = fHelper->getPageNumber(pageIndex);
    fValid = fHelper->hasColumnData(fPagePlaceData, pageIndex);
    if (!fValid) return;
    // buildMountRanges walks the page named here, so the index must be set before the call.
    fPagePlaceData.pageIndex = pageIndex;
    buildMountRanges();
    // Ranges with equal tops keep the order the walk met them, so that a run is repeatable.
    for (auto& [column, ranges] : fRanges)
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const MountObjectColumnFrames& a, const MountObjectColumnFrames& b) {
                             return a.getTop() < b.getTop();
                         });
    // Runs after the sort, because the positions sent to the server count the ranges from top to
    // bottom.
    prepareContinuationNotes();
}

// The iterated items are owned here and die with the context, last first.
dtpJustifyPageHandler::Justify::~Justify() {
    while (!fOwnedItems.empty()) fOwnedItems.pop_back();
}

// Walks the page once and files each mounted frame under its column and mount. Frames without a
// mount object and furniture are left out, so they neither move nor add to a range's height.
void dtpJustifyPageHandler::Justify::buildMountRanges() {
    using Options = dtpPageItemIteratorOptions;
    std::unique_ptr<dtpPageItemIterator> items = fHelper->createPageItemIteratorForNthPage(
        Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups}), fPagePlaceData.pageIndex);
    if (!items) {
        DTP_LOG_CATEGORY(dtpLog::kError, kJustifyCategory, "No page items of page %d\n", fPagePlaceData.pageIndex);
        return;
    }
    const std::vector<dtpPagePlaceData::Column>& columns = fPagePlaceData.columns;
    bool warned = false;
    while (items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item) continue;
        const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
        if (place.autopageMountObject.isEmpty()) continue;
        const int32_t frameType = frameTypeOf(*item);
        if (frameType == dtpFrameType::kFurniture) continue;
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        item->getLocation(left, top, right, bottom, false, false);

        // An item belongs to the first column whose boundary (the middle of the gutter after it,
        // or the page's right edge) lies right of the item's left.
        size_t column = 0;
        double boundary = 0.0;
        for (; column < columns.size(); ++column) {
            // With column 0 ending at 200 and column 1 starting at 212 the boundary is 206: a left
            // edge of 203 still belongs to column 0, one of exactly 206 to column 1. An item left
            // of the first column falls into column 0.
            boundary = column + 1 < columns.size() ? (columns[column].right + columns[column + 1].left) / 2.0
                                                   : fPagePlaceData.right;
            if (boundary > left) break;
        }
        // No boundary lies right of the item, so it starts at or beyond the page's right edge and
        // is ignored.
        if (column == columns.size()) continue;
        // The item stays in the column of its left edge. The flag limits the message to one per
        // page, however many items are too wide.
        if (boundary < right && !warned) {
            warned = true;
            DTP_ERROR_MESSAGE("page item is in column %d, but extends to far\n", static_cast<int32_t>(column));
        }

        if (isNoteAboveSplit(frameType)) {
            // The top only ever moves down, so with several notes the lowest bottom wins: a column
            // top of 50 and notes ending at 62 and 72 give 72.
            if (bottom > columns[column].top) fPagePlaceData.setColumnTop(column, bottom);
            continue;
        }
        std::vector<MountObjectColumnFrames>& ranges = fRanges[column];
        auto range = std::find_if(ranges.begin(), ranges.end(),
                                  [&place](const MountObjectColumnFrames& r) { return r.isSameMount(place); });
        if (range == ranges.end()) range = ranges.insert(ranges.end(), MountObjectColumnFrames(place));
        // The range takes the raw pointer before ownership moves to fOwnedItems. Moving a
        // unique_ptr leaves the object at its address, so the pointer stays good.
        range->addFrame(item.get(), isNoteBelowSplit(frameType));
        fOwnedItems.push_back(std::move(item));
    }
}

// Decides per range whether its notes below a split stay at the column foot. If they do, they
// leave the range and shorten the column for all its ranges. Otherwise they stay in the range and
// move with it.
void dtpJustifyPageHandler::Justify::prepareContinuationNotes() {
    int32_t pagePosition = 0;
    for (auto& [column, ranges] : fRanges) {
        int32_t columnPosition = 0;
        for (MountObjectColumnFrames& range : ranges) {
            // Both counters advance before the skip, so ranges without notes count too. The page
            // position runs on across columns: with two ranges in column 0, the first of column 1
            // has page position 2 and column position 0.
            const int32_t position = pagePosition++;
            const int32_t inColumn = columnPosition++;
            if (!range.hasContinuationNote()) continue;
            const dtpMount::Response& settings =
                getMountSettings(range, position, static_cast<int32_t>(column), inColumn);
            if (settings.continuationNotesPosition != 0) continue;
            // The notes stay where they are and the range is justified in the space above them.
            for (dtpPageItem* note : range.takeNotesBelowSplit()) {
                const double top = extentOf(*note).top;
                // The highest note sets the limit: a column bottom of 800 with notes starting at
                // 790 and 780 ends as 780.
                if (top < fPagePlaceData.columns[column].bottom) fPagePlaceData.setColumnBottom(column, top);
            }
        }
        // A range that was nothing but notes has no frames left: it takes no part in the
        // alignments, and its column goes on from the y it had.
        std::erase_if(ranges, [](const MountObjectColumnFrames& range) { return range.getFrames().empty(); });
    }
}

const dtpMount::Response& dtpJustifyPageHandler::Justify::getMountSettings(const MountObjectColumnFrames& range,
                                                                           int32_t pagePosition, int32_t column,
                                                                           int32_t columnPosition) {
    const dtpVORNPlaceDataHolder& place = range.getPlaceData();
    dtpMount::Request request;
    request.objectID = place.autopageMountObject.objectID;
    request.objectTypeID = place.autopageMountObject.objectTypeID;
    // The version is read from the range's first frame and stands for the whole range. Without a
    // version interface or frames the request keeps its default version.
    if (dtpVersionInterface* versions = dtpVersionInterface::getInstance(); versions && !range.getFrames().empty())
        request.version = versions->getVersionDetail(range.getFrames().front()->getVORNPageItemData().getVersionID());
    request.pageNumber = fPageNumber;
    request.nthOnPage = pagePosition;
    request.column = column;
    request.nthInColumn = columnPosition;
    request.sectionID = dtpVORNObjectRef::Factory::createPublicationSectionRef(place.sectionObjectID).objectID;
    request.nthInSection = place.sectionNth;

    // The version ID joins the key so that ranges differing only in version do not share an
    // answer.
    const std::u16string key = request.toString() + u" V=" + request.version.versionID;
    if (auto known = fMountSettings.find(key); known != fMountSettings.end()) return known->second;
    // The entry is made before the server is asked, so a failure leaves an empty response that is
    // reused instead of asked for again. A std::map keeps its elements in place on insertion, so
    // the returned reference lasts as long as the context.
    dtpMount::Response& response = fMountSettings[key];
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return response;
    dtpFetchResult<dtpMount::Response> fetched = retrieval->getMountSettings(request, {}, true);
    // A failed call justifies with the defaults: no rules (the multi-place gap) and the notes kept
    // at the column foot.
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value)) {
        DTP_LOG_CATEGORY(dtpLog::kWarning, kJustifyCategory, "No mount settings for %ls: %s\n", request.toString().c_str(),
                         fetched.failed ? fetched.reason.text().c_str() : "status not OK");
        return response;
    }
    response = std::move(fetched.value);
    return response;
}

// Only the last rule counts, and a gap of zero or less falls back to the default just as a missing
// rule does.
double dtpJustifyPageHandler::Justify::getGap(const MountObjectColumnFrames& range, int32_t pagePosition,
                                              int32_t column, int32_t columnPosition) {
    const dtpMount::Response& settings = getMountSettings(range, pagePosition, column, columnPosition);
    // The server's gaps are millimetres, the application's multi-place gap points.
    if (!settings.infos.empty() && settings.infos.back().mountGap > 0.0)
        return fHelper->convertMillimetresToPoints(settings.infos.back().mountGap);
    return fDefaultGap;
}

// Stacks the ranges downwards from the column top. Each range starts where the previous one ended
// plus that one's gap: with a top of 50, a height of 100 and a gap of 10, the second range starts
// at 160.
bool dtpJustifyPageHandler::Justify::alignTop() {
    if (!fValid) return false;
    for (auto& [column, ranges] : fRanges) {
        const int32_t k = static_cast<int32_t>(column);
        double y = fPagePlaceData.columns[column].top;
        for (MountObjectColumnFrames& range : ranges) {
            const double gap = getGap(range, k, k, 0);
            y = range.setTop(y) + gap;
        }
    }
    return true;
}

bool dtpJustifyPageHandler::Justify::alignBottom() {
    if (!fValid) return false;
    int32_t total = 0;
    for (const auto& [column, ranges] : fRanges) total += static_cast<int32_t>(ranges.size());
    for (auto& [column, ranges] : fRanges) {
        const int32_t k = static_cast<int32_t>(column);
        const int32_t count = static_cast<int32_t>(ranges.size());
        double y = fPagePlaceData.columns[column].bottom;
        // The last range ends on the column bottom, each one above it its own gap higher.
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            // The gap belongs to the upper range of a pair. If the last range occupies 600 to 700
            // and the one above has a gap of 10, that one ends at 590.
            if (range != ranges.rbegin()) y -= getGap(*range, total - k, k, count);
            y = range->setBottom(y);
        }
    }
    return true;
}

bool dtpJustifyPageHandler::Justify::distribute() {
    if (!fValid) return false;
    for (auto& [column, ranges] : fRanges) {
        // A single range has no gap to spread and stays where it is. The test also keeps the
        // division below from dividing by zero.
        if (ranges.size() < 2) continue;
        double sum = 0.0;
        for (const MountObjectColumnFrames& range : ranges) {
            const auto [top, bottom] = range.getVerticalExtent();
            sum += bottom - top;
        }
        const dtpPagePlaceData::Column& area = fPagePlaceData.columns[column];
        // Applied as computed, also when the ranges overfill the column.
        const double gap = (area.bottom - area.top - sum) / static_cast<double>(ranges.size() - 1);
        double y = area.top;
        for (MountObjectColumnFrames& range : ranges) y = range.setTop(y) + gap;
    }
    return true;
}

// ---- the handler

std::u16string dtpJustifyPageHandler::justifyPage(dtpDocument& document, int32_t pageIndex, int32_t setting) {
    // Building the context moves no frame. That happens in the chosen alignment, and the items are
    // released on return.
    Justify justify(document, pageIndex);
    bool handled = true;
    switch (setting) {
        case kAlignTop: handled = justify.alignTop(); break;
        case kAlignBottom: handled = justify.alignBottom(); break;
        case kDistribute: handled = justify.distribute(); break;
        default: break;
    }
    return handled ? u"" : kProblemWithPage;
}

std::u16string dtpJustifyPageHandler::perform(dtpDocument& document, const std::u16string& request) {
    dtpXMLElement root;
    root.fromString(request);
    std::u16string reply;
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (root.name != getActionName()) {
        reply = u"wrong element passed: " + request;
    } else if (!helper) {
        reply = u"Actual document not found";
    } else {
        const int32_t setting = root.getIntAttribute(u"setting");
        const int32_t first = helper->getPageOffset(root.getIntAttribute(u"firstPage"));
        const int32_t end = helper->getPageOffset(root.getIntAttribute(u"endPage"));
        // Only the document's pages are walked, so that a wild page number costs no endless
        // loop; pages outside it are a problem all the same.
        const int32_t pages = helper->getNumPages();
        // With 10 pages and offsets 8 to 12, pages 8 and 9 are justified, and the check below then
        // adds the problem text for the rest. An empty or reversed range does nothing and yields
        // OK.
        for (int32_t index = std::max(first, 0); index < std::min(end, pages); ++index)
            reply += justifyPage(document, index, setting);
        if (first < end && (first < 0 || end > pages)) {
            DTP_LOG_CATEGORY(dtpLog::kWarning, kJustifyCategory, "Pages %d to %d lie outside the document's %d pages\n",
                             first, end, pages);
            reply += kProblemWithPage;
        }
    }
    if (reply.empty()) return u"OK";
    DTP_ERROR_MESSAGE("Error - %ls\n", reply.c_str());
    return reply;
}

void dtpJustifyPageHandler::install() { dtpPageJustification::setInstance(&gSeam); }

void dtpJustifyPageHandler::uninstall() {
    // Clears the seam only if it still points here, so that a justification installed later by
    // someone else survives.
    if (dtpPageJustification::getInstance() == &gSeam) dtpPageJustification::setInstance(nullptr);
}
