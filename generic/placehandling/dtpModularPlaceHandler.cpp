// The modular place handler's column flow: copy, fill, adjust and move the module's frames.

#include "dtpModularPlaceHandler.h"

#include "MountTransaction.h"
#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpServerCodes.h"
#include "dtpTemplateItem.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVersionLayerMap.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr double kSameWidth = 1.0;

// The raw pointers are borrowed from the vector, in the same order. They stay usable only while
// the unique pointers in it own the objects, so a list must not be kept past a move or erase.
std::vector<dtpPageItem*> pageItemsOf(const std::vector<std::unique_ptr<dtpPageItem>>& items) {
    std::vector<dtpPageItem*> raw;
    for (const auto& item : items)
        raw.push_back(item.get());
    return raw;
}

// The request as it stands, narrowed to its current item: what the place record reads. Copying
// the whole item list for every product would make a request of N products cost N squared.
dtpPlaceData currentItemOnly(dtpPlaceData& request) {
    // Moving the list out first makes the copy on the next line cheap. It is put back before the
    // current item is read, because the request must be whole again by then. A request of 500
    // items with item 7 current gives a copy holding that one item, and currentItem becomes 0 to
    // match.
    std::vector<dtpPlaceData::PlaceItem> items = std::exchange(request.placeItems, {});
    dtpPlaceData copy = request;
    request.placeItems = std::move(items);
    copy.placeItems.push_back(request.getCurrentPlaceItem());
    copy.currentItem = 0;
    return copy;
}

}  // namespace

dtpModularPlaceHandler::~dtpModularPlaceHandler() = default;

// Builds a borrowed view for the event observers and sibling lookups. It does not follow later
// changes to the list, so callers build a new one after items may have been added or erased.
dtpVORNLogicEvent::TemplateItems dtpModularPlaceHandler::viewOf(const Items& items) {
    dtpVORNLogicEvent::TemplateItems raw;
    for (const auto& item : items)
        raw.push_back(item.get());
    return raw;
}

// Three balance pages give index 2. With no pages the subtraction gives -1, which is raised to 0,
// so page 0 then counts as the last one.
int32_t dtpModularPlaceHandler::lastBalancePage() const {
    return std::max<int32_t>(0, static_cast<int32_t>(fPlaceData->balanceInfo.pages.size()) - 1);
}

bool dtpModularPlaceHandler::balanceOnLastPage() const {
    const dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
    return balance.active && balance.mode == dtpColumnModel::kBalanceColumns && balance.currentPage == lastBalancePage();
}

// Replaces the real column bottoms by the trial height, so getFreeLimit cannot return more than
// that height. Reading column data afresh brings the real bottoms back, so this must be repeated
// afterwards.
void dtpModularPlaceHandler::setTrialBottoms() {
    for (size_t i = 0; i < fPagePlaceData.columns.size(); ++i)
        fPagePlaceData.setColumnBottom(i, fPlaceData->balanceInfo.trialBottom);
}

// ---- place

bool dtpModularPlaceHandler::place() {
    // Copies the template frames to the place position, fills them from the server, then repeats
    // one cycle: settle what fits the current column, step to the next column, move the rest
    // there. The mount succeeds only if the fill worked and no frame is left over at the end.
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::place()");
    if (!initColumnData())
        return false;
    // Taken before prepareToPlace and the copy step change the request's balance and version
    // state, so the place record made further down reads the request as it stood at the start.
    const dtpPlaceData marking = currentItemOnly(*fPlaceData);
    prepareToPlace();
    // prepareToPlace returns nothing; a failed column search reaches this method only through this
    // flag.
    if (fPlaceData->balanceInfo.failed)
        return false;
    // An earlier mount of the request found the versions do not fit its layers: nothing is placed.
    if (fPlaceData->layerVersionMatch == 1)
        return false;
    std::vector<dtpVersionDetail> mapping;
    if (!getVersionMappingForHandler(mapping))
        return false;
    fPlaceData->versionMapping = mapping;

    std::vector<std::unique_ptr<dtpPageItem>> copied;
    bool mismatch = false;
    // The copy enlarges the page and returns the height that has to be put back. Every later exit
    // therefore passes it to setPageHeight, except when it is 0, which means the page was not
    // resized.
    const double pageHeight = copyTemplateFramesToDestination(copied, mapping, mismatch, false);
    if (mismatch) {
        DTP_ERROR_ALERT("0xa7a00kVORNLayerMismatchKey", false);
        return false;
    }
    if (copied.empty()) {
        // A copy that stopped before it read the page height leaves the height alone.
        if (pageHeight > 0)
            fDocumentHelper->setPageHeight(pageHeight);
        DTP_ERROR_ALERT("0xa7a00kVORNNoDataMountedKey", false);
        return false;
    }
    double top = 0.0, left = 0.0;
    getTopLeftOfItems(pageItemsOf(copied), top, left);
    // The offsets tell how far the copies' top-left corner lies from the place position: a left
    // edge of 120 with a place x of 100 gives 20. This must happen while copied still owns the
    // frames.
    fDocument->markPlacedItemsAt(marking, pageItemsOf(copied), mapping, left - fPlacePosition->x,
                                 top - fPlacePosition->y);
    Items items;
    // Ownership passes to the template items here, so copied holds only empty pointers afterwards
    // and must not be read again.
    for (auto copy = copied.rbegin(); copy != copied.rend(); ++copy)
        items.push_back(std::make_unique<dtpTemplateItem>(std::move(*copy), nullptr));
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return dtpTemplateItem::topLeftCompare(a.get(), b.get());
    });

    // Holds only for the first cycle: it is cleared once items are about to leave the first
    // column, so later calls of removeDoneItems see false.
    bool ruleFlag = fPlaceData->placeLocationFixed;
    MountTransaction* transaction = MountTransaction::current;
    // True only when both the transaction and its current rule exist, which is what allows the
    // minimum split size to be read through them in the loop. It is dropped after the first column
    // once the newest saved state is not empty.
    bool minSplit = transaction && transaction->currentRule;
    // Filling can also remove frames, so the list may come back empty although the call succeeded.
    // That case is reported as nothing mounted rather than as success.
    bool filled = applyToTemplate(items, fPagePlaceData.bottom);
    if (filled && items.empty()) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoDataMountedKey", false);
        filled = false;
    }
    // The cycle count is a stop for content that never fits. Running out of cycles leaves items in
    // the list, and the result is then false.
    for (int32_t cycle = 0; filled && cycle < kMaxFlowCycles && !items.empty(); ++cycle) {
        bool continuationNotes = false;
        if (fCurrentColumn < 0 || static_cast<size_t>(fCurrentColumn) >= fPagePlaceData.columns.size()) {
            DTP_LOG(dtpLog::kError, "Index to place data (%d) is too big. Place Data size=%d",
                    static_cast<int32_t>(fCurrentColumn), static_cast<int32_t>(fPagePlaceData.columns.size()));
            break;
        }
        const double limit =
            getFreeLimit(fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)], fPlacePosition->y);
        const double end = removeDoneItems(items, limit, continuationNotes, ruleFlag,
                                           minSplit ? transaction->currentRule->minFirstSplitSize : 0.0);
        // Everything fitted. The place position moves to the end of the content so that what
        // follows starts below it, and the mode that was really used is recorded.
        if (items.empty()) {
            fPlacePosition->y = end;
            fPlaceData->balanceInfo.appliedMode = fPlaceData->balanceInfo.mode;
            break;
        }
        // Page and column edge are saved now because advanceToNextColumn overwrites both.
        // moveItemsToNewLocation needs the old values to keep the frames' indent and to see
        // whether the page changed.
        const int32_t pageBefore = fPagePlaceData.pageIndex;
        const double columnLeftBefore = fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)].left;
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        dtpVORNLogicEvent::TemplateItems moving = viewOf(items);
        events.beforeRelocateMountItems(moving, this);
        ruleFlag = false;
        if (transaction && !transaction->savedStates.empty() && !transaction->savedStates.back().empty)
            minSplit = false;
        // Leaving the loop here keeps the remaining items in the list, which turns the result into
        // false.
        if (!advanceToNextColumn(limit, items))
            break;
        const int32_t pagesBefore = fDocumentHelper->getNumPages();
        matchTemplateColumns();
        if (fDocumentHelper->getNumPages() != pagesBefore)
            DTP_ERROR_MESSAGE("Page skipped whilst placing items. Page already has mounted items so could not change "
                              "column settings.");
        if (continuationNotes)
            addContinuationNotesAfterSplit(items);
        moveItemsToNewLocation(items, fPlacePosition->y, pageBefore, fPagePlaceData.bottom, columnLeftBefore);
        moving = viewOf(items);
        events.afterRelocateMountItems(moving, this);
        // Must follow the move: on a page change moveItemsToNewLocation reads the columns again,
        // and that would wipe out trial bottoms set earlier.
        if (balanceOnLastPage())
            setTrialBottoms();
    }
    // The request's prefetch for its later items stays until the request ends.
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
        retrieval && !RequestValues::holdsPrefetch())
        retrieval->clearCaches(false);
    fDocumentHelper->setPageHeight(pageHeight);
    // Evaluated before the list is cleared, since an empty list is what marks success.
    const bool result = filled && items.empty();
    items.clear();
    fDocumentHelper->reservedOperation1();
    return result;
}

void dtpModularPlaceHandler::prepareToPlace() {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::prepareToPlace()");
    const dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
    if (balanceOnLastPage())
        setTrialBottoms();
    if (!fPlaceData->placeLocationFixed) {
        // On the first page of a balanced mount the search restarts at the top of the item; in
        // other cases it goes on from the place position, with -1.0 passed as the top. A fixed
        // place location skips the search altogether.
        const bool restart = balance.mode == dtpColumnModel::kBalanceColumns && balance.currentPage == 0;
        if (!getNextActiveColumnData(fPlacePosition->y, restart, restart ? balance.itemTop : -1.0, !balance.active)) {
            fPlaceData->balanceInfo.failed = true;
            return;
        }
    }
    matchTemplateColumns();
}

bool dtpModularPlaceHandler::advanceToNextColumn(double limit, const Items& items) {
    dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
    if (balance.active) {
        const bool firstPage = balance.currentPage == 0;
        if (getNextActiveColumnData(limit, firstPage, firstPage ? balance.itemTop : -1.0,
                                    balance.currentPage < lastBalancePage()))
            return true;
        // The page is read again after the search, because getNextColumnData can have raised it in
        // the meantime. Only a failed search on the last balance page ends the mount and records
        // the items left; on an earlier page the flow carries on.
        if (balance.currentPage == lastBalancePage()) {
            balance.failed = true;
            recordUnplacedItems(*fPlaceData, items);
            return false;
        }
        return true;
    }
    // Past the last usable column the flow stops: the items left make the mount fail.
    if (balance.mode == dtpColumnModel::kBalanceColumns && balance.currentPage == 0)
        return getNextActiveColumnData(limit, true, balance.itemTop, true);
    return getNextActiveColumnData(limit, false, -1.0, true);
}

// The extra steps apply once copyTemplateFramesToDestination has found a template of two or more
// pages; before that, and for single pages, the base result stands.
bool dtpModularPlaceHandler::getNextColumnData() {
    const bool found = dtpPlaceHandler::getNextColumnData();
    if (!found || fTemplatePageCount < 2)
        return found;
    // A spread template starts on a left-hand page.
    if (!fPagePlaceData.leftPage && !dtpPlaceHandler::getNextColumnData())
        return false;
    dtpPlaceData::BalanceInfo& balance = fPlaceData->balanceInfo;
    // The facing page is looked up on a copy, so fPagePlaceData stays on the left-hand page. The
    // balance page moves on if the facing page was just created or lies further than counted: with
    // firstPage 4, currentPage 0 and a facing index of 5, 0 is less than 1 and the page becomes 1.
    dtpPagePlaceData facing = fPagePlaceData;
    bool created = false;
    if (fDocumentHelper->getNextColumnData(facing, fUseFreeSpace, {}, created) &&
        (created || balance.currentPage < facing.pageIndex - balance.firstPage)) {
        fPlaceData->setCurrentBalancePage(balance.currentPage + 1);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                         "dtpModularPlaceHandler::getNextColumnData Increment current balance page");
    }
    return true;
}

bool dtpModularPlaceHandler::isNextColumnOnOtherSpread() {
    if (fCurrentColumn + 1 < static_cast<int64_t>(fPagePlaceData.columns.size()))
        return false;
    // The look-ahead is kept until the flow reaches the page it describes. Looked up from page 3
    // it describes page 4 and serves every call while the current index is below 4. A page created
    // only for the lookup is deleted again.
    if (!fLookAheadValid || fPagePlaceData.pageIndex >= fLookAheadPage.pageIndex) {
        fLookAheadPage = fPagePlaceData;
        // Only a helper that cannot tell where a page would go makes the page to read it.
        bool created = false;
        if (fDocumentHelper->getSpreadIndexOfNextPage(fPagePlaceData.pageIndex, fLookAheadPage.spreadIndex))
            ++fLookAheadPage.pageIndex;
        else if (fDocumentHelper->getNextColumnData(fLookAheadPage, fUseFreeSpace, {}, created) && created)
            fDocumentHelper->deletePages(fLookAheadPage.pageIndex, -1, nullptr, -1);
        fLookAheadValid = true;
    }
    return fLookAheadPage.spreadIndex != fPagePlaceData.spreadIndex;
}

// Gives the target page the column layout of the template's first page. This is done only in the
// two modes named below, when the layouts differ, and when the page holds no placed items, since
// changing columns under mounted content would upset it.
void dtpModularPlaceHandler::matchTemplateColumns() {
    const int32_t model = fPlaceData->balanceInfo.mode;
    dtpDocumentHelper* templateHelper = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    if ((model != dtpColumnModel::kNewPageOnLayoutChange && model != dtpColumnModel::kBalanceColumns) || !templateHelper)
        return;
    double x = 0.0, y = 0.0;
    dtpPagePlaceData layout;
    if (!templateHelper->getPageNCoordinates(templateHelper->getPageNumber(0), x, y) ||
        !templateHelper->getColumnData(layout, x, y, false))
        return;
    if (layout.sameColumnLayout(fPagePlaceData))
        return;
    if (fDocumentHelper->getPlacedItems(fDocumentHelper->getPageNumber(fPagePlaceData.pageIndex)).empty())
        fDocumentHelper->setColumns(fPagePlaceData.pageIndex, layout);
}

// ---- copy

double dtpModularPlaceHandler::copyTemplateFramesToDestination(std::vector<std::unique_ptr<dtpPageItem>>& copied,
                                                               const std::vector<dtpVersionDetail>& mapping,
                                                               bool& mismatch, bool skipAdaptor) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::copyTemplateFramesToDestination(...)");
    copied.clear();
    // 0 means not yet checked, 1 a mismatch and 2 a fit. Note the direction: a true answer from
    // checkLayerVersionMatch is stored as the mismatch. The answer stays on the request, so the
    // check is not repeated for its later items.
    if (fPlaceData->layerVersionMatch == 0)
        fPlaceData->layerVersionMatch = checkLayerVersionMatch(mapping) ? 1 : 2;
    mismatch = fPlaceData->layerVersionMatch == 1;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    dtpDocumentHelper* templateHelper = fTemplateDoc ? fTemplateDoc->getDocumentHelper() : nullptr;
    if (mismatch || !templateHelper || !DTP_ASSERT(factory))
        return 0.0;

    double pageTop = 0.0, pageLeft = 0.0, pageRight = 0.0, pageBottom = 0.0;
    templateHelper->getPageDimensions(pageTop, pageLeft, pageRight, pageBottom, 0);
    const bool templateStartsLeft = templateHelper->getPageNumber(0) % 2 == 0;
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    std::unique_ptr<dtpPageItemIterator> walk = factory->createPageItemIterator(getDefaultIteratorOptions(), *fTemplateDoc);
    int32_t spread = -1, lowest = 0, highest = 0;
    bool alerted = false;
    while (walk && walk->hasNext()) {
        std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
        if (!item)
            continue;
        const int32_t pageIndex = walk->getPageIndex();
        // The first item found fixes the spread. Items on other spreads are left out of the copy,
        // and the alert is raised once however many there are.
        if (spread < 0) {
            spread = walk->getSpreadIndex();
            lowest = highest = pageIndex;
        } else if (walk->getSpreadIndex() != spread) {
            if (!alerted)
                DTP_ERROR_ALERT("0xa7a00kinVORNLogicTemplateOneSpreadStringKey", false);
            alerted = true;
            continue;
        }
        lowest = std::min(lowest, pageIndex);
        highest = std::max(highest, pageIndex);
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (item->getLocation(l, t, r, b, false, false)) {
            // An item reaching over the page's outer edge spans the facing page too.
            const bool facing = templateStartsLeft
                                    ? r > pageRight + dtpPageItem::kGreaterTolerance
                                    : pageLeft > l + dtpPageItem::kGreaterTolerance;
            // With an even first page number and a right page edge of 600, a frame on page 0
            // reaching to 900 raises highest to 1, so the template counts as two pages even if
            // nothing is anchored on the second.
            if (facing)
                highest = std::max(highest, pageIndex + 1);
        }
        owned.push_back(std::move(item));
    }
    if (owned.empty())
        return 0.0;
    // With several versions, each should own at least one layer mapping. A version without one
    // only raises the alert; the copy still goes on.
    if (fVersionMappingValid && mapping.size() > 1 &&
        std::any_of(mapping.begin(), mapping.end(), [](const dtpVersionDetail& version) {
            return std::none_of(version.mappings.begin(), version.mappings.end(),
                                [&](const auto& entry) { return entry.second.ownerVersionID == version.versionID; });
        }))
        DTP_ERROR_ALERT("0xa7a00kVORNLogicVersionWithoutLayerStringKey", false);
    fTemplatePageCount = highest - lowest + 1;

    if (fTemplatePageCount >= 2 && !fPagePlaceData.leftPage) {
        // A spread template starts on a left-hand page; the place position keeps its offset.
        const dtpPagePlaceData before = fPagePlaceData;
        // The place position shifts by the difference between the two pages' margin corners: from
        // a left margin of 50 to one of 650, x grows by 600. The second lookup works on a copy, so
        // the facing page is reached while the mount stays on the left one.
        bool created = false;
        if (fDocumentHelper->getNextColumnData(fPagePlaceData, fUseFreeSpace, {}, created)) {
            fPlacePosition->x += fPagePlaceData.left - before.left;
            fPlacePosition->y += fPagePlaceData.top - before.top;
        }
        dtpPagePlaceData facing = fPagePlaceData;
        static_cast<void>(fDocumentHelper->getNextColumnData(facing, fUseFreeSpace, {}, created));
    }
    // The template is centred vertically on a destination page of another height.
    double cornerX = 0.0, cornerY = 0.0;
    templateHelper->getPageNCoordinates(templateHelper->getPageNumber(0), cornerX, cornerY);
    // Half the difference between the two heights inside the margins; it is 0 when they are equal.
    const double centring =
        ((pageBottom - cornerY) - (fPagePlaceData.bottom - fPagePlaceData.top)) * 0.5;
    const double pageHeight = fDocumentHelper->resizeToAllowPageBelowMargin();
    const std::map<std::u16string, std::u16string> layers =
        firstLayerOf(getVersionLayerMap(mapping, templateHelper->getLayers(false)));
    dtpVORNLogicEvent::getInstance().beforeCopyTemplateToDestination(*fPlaceData, this);
    // Copies keep their place on the page; the offsets put the template's top-left margin
    // corner on the place position.
    templateHelper->copyToDestination(fPagePlaceData.pageIndex,
                                      (fPlacePosition->y - fPagePlaceData.top) + (cornerY - pageTop) + centring,
                                      fPlacePosition->x - pageLeft, pageItemsOf(owned), *fDocumentHelper, layers,
                                      copied);
    if (!skipAdaptor && activeAdaptor)
        activeAdaptor->adaptCopiedItems(*this, copied);
    dtpVORNLogicEvent::getInstance().afterCopyTemplateToDestination(*fPlaceData, this);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "copied %d items", static_cast<int32_t>(copied.size()));
    return pageHeight;
}

// ---- fill and adjust

bool dtpModularPlaceHandler::applyToTemplate(Items& items, double limit) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::applyToTemplate");
    std::vector<ItemNode> nodes;
    for (const auto& item : items)
        nodes.push_back({item->getPageItem(), {}});
    // All frames are announced for prefetch before the first one is filled, so the data need not
    // be fetched frame by frame.
    prefetchItemData(nodes);
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    dtpVORNLogicEvent::TemplateItems siblings = viewOf(items);
    events.startApplyToTemplate(*fPlaceData, siblings, this);
    // The ids of all frames are gathered before any frame is filled, because each fill and each
    // follow-up gets the complete set.
    std::set<dtpPageItemIDData> ids;
    for (const auto& item : items) {
        item->locateAnchors(siblings);
        item->collectItemIDs(ids);
    }
    events.beforeApplyToTemplate(*fPlaceData, siblings, this);
    for (const auto& item : items)
        if (item->applyToTemplate(*fPlaceData, true, ids) == dtpPageItem::kTemplateFailed) {
            DTP_LOG(dtpLog::kError, "a frame of %ls could not be filled\n",
                    fPlaceData->getCurrentPlaceItem().objectRef.objectID.c_str());
            return false;
        }
    events.afterApplyToTemplate(siblings, this);
    for (const auto& item : items)
        item->applyUpdateFollowUps(ids);
    // Adjusting copes with wrappers that have lost their page item, so the clean-up can come last.
    // It has to, because erasing entries would leave the siblings view with dangling pointers.
    adjust(items, limit, false);
    compactHierarchy(items);
    return true;
}

// Without events this is a single round. With events, observers can ask for another round after
// each one. A return value of kMaxAdjustPasses means the layout did not settle within the bounds.
int32_t dtpModularPlaceHandler::adjust(const Items& items, double limit, bool noEvents) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::adjust");
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // A retrigger runs the passes again; the rounds are bounded like the passes.
    for (int32_t round = 0; round < kMaxAdjustPasses; ++round) {
        dtpVORNLogicEvent::TemplateItems view = viewOf(items);
        if (!noEvents)
            events.beforeMountAdjust(view);
        const int32_t pass = adjustPasses(view, limit);
        if (noEvents)
            return pass;
        events.afterMountAdjust(view);
        if (!events.getRetriggerEvent())
            return pass;
    }
    DTP_LOG(dtpLog::kError, "adjust retriggered more than %d times\n", kMaxAdjustPasses);
    return kMaxAdjustPasses;
}

int32_t dtpModularPlaceHandler::adjustPasses(const std::vector<dtpTemplateItem*>& items, double limit) {
    int32_t pass = 1;
    for (; pass < kMaxAdjustPasses; ++pass) {
        DTP_LOG_CATEGORY(dtpLog::kFinest, "dtpModularPlaceHandler", "adjust cnt=%d", pass);
        // A pass stops at the first item that moves, and the next pass starts again from the first
        // item. Passes 1 and 2 moving something and pass 3 staying quiet returns 3; a layout
        // already at rest returns 1.
        const bool moved = std::any_of(items.begin(), items.end(), [limit](dtpTemplateItem* item) {
            return item && item->getPageItem() && item->adjust(limit);
        });
        if (!moved)
            break;
    }
    return pass;
}

void dtpModularPlaceHandler::compactHierarchy(Items& items) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::compactHierarchy");
    // Anchors are repaired for the whole list before anything is erased, while all siblings they
    // may refer to still exist.
    for (const auto& item : items)
        item->fixDeletedAnchor();
    std::erase_if(items, [](const auto& item) {
        return !item->getPageItem() || !item->getPageItem()->getPageItemHelper() ||
               item->getPageItem()->getPageItemIDData().isNone();
    });
}

// ---- moving

void dtpModularPlaceHandler::moveItemsToNewLocation(const Items& items, double newTop, int32_t pageIndexBefore,
                                                    double adjustLimit, double columnLeftBefore) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "dtpModularPlaceHandler::moveItemsToNewLocation(...)");
    std::vector<dtpPageItem*> moving;
    // The largest double is the start value for a minimum, so the first movable item always
    // replaces it. Items that cannot move are logged and left out of both the offset and the move.
    double offsetBefore = std::numeric_limits<double>::max();
    for (size_t i = 0; i < items.size(); ++i) {
        dtpPageItem* item = items[i]->getPageItem();
        if (!item || !item->canMove()) {
            DTP_LOG(dtpLog::kError, "moveItemsToNewLocation - item cannot be moved %d", static_cast<int32_t>(i));
            continue;
        }
        // The smallest distance from the old column edge is the indent to keep. With the edge at
        // 50 and the leftmost frame at 62 it is 12, so in a column starting at 300 that frame
        // belongs at 312.
        offsetBefore = std::min(offsetBefore, items[i]->getLeft(0.0) - columnLeftBefore);
        items[i]->collectPageItems(moving);
    }
    const bool pageChanged = fPagePlaceData.pageIndex != pageIndexBefore;
    if (!moving.empty() && fCurrentColumn >= 0 &&
        static_cast<size_t>(fCurrentColumn) < fPagePlaceData.columns.size()) {
        const std::vector<dtpPageItem*>& list = moving;
        // Frames first change page without any offset, so the locations read below are already
        // those on the new page and the final shift can be worked out from them.
        if (pageChanged)
            fDocumentHelper->moveItems(fPagePlaceData.pageIndex, 0.0, 0.0, list);
        const double columnLeft = fPagePlaceData.columns[static_cast<size_t>(fCurrentColumn)].left;
        double offsetNow = std::numeric_limits<double>::max(), top = std::numeric_limits<double>::max();
        for (dtpPageItem* item : list) {
            double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
            if (item->getLocation(l, t, r, b, false, false)) {
                offsetNow = std::min(offsetNow, l - columnLeft);
                top = std::min(top, t);
            }
        }
        // Continuing the numbers above, a frame still at 62 has an offset of -238 from the column
        // at 300; 12 minus -238 gives a shift of 250. The horizontal comparison has a tolerance so
        // that rounding alone causes no shift.
        const bool shift = dtpPageItem::coordinatesDiffer(offsetNow, offsetBefore);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler",
                         "moveItemsToNewLocation - page id %d, x shift: %f, y shift: %f, # items: %d\n",
                         fPagePlaceData.pageIndex, offsetBefore - offsetNow, newTop - top,
                         static_cast<int32_t>(list.size()));
        // One move command for all frames left in the flow.
        if (shift || pageChanged || top != newTop)
            fDocumentHelper->moveItems(fPagePlaceData.pageIndex, newTop - top, shift ? offsetBefore - offsetNow : 0.0,
                                       list);
    }
    std::vector<dtpTemplateItem*> raw;
    for (const auto& item : items)
        raw.push_back(item.get());
    // Runs after the frames have been moved, and before the adjust passes that work on the items.
    for (const auto& item : items)
        item->moveToNewLocation(raw);
    // Passing the largest double as the limit switches the adjust passes off.
    if (adjustLimit != std::numeric_limits<double>::max()) {
        const int32_t passes = adjust(items, adjustLimit, false);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpModularPlaceHandler", "   moveItemsToNewLocation - adjusted %d, limit %f\n",
                         passes, adjustLimit);
        if (passes >= kMaxAdjustPasses)
            DTP_ERROR_MESSAGE("moveItemsToNewLocation adjust loop didn't terminate");
    }
    if (pageChanged) {
        // The moved frames are ignored when the columns are read again; otherwise they would count
        // as occupied ranges and block their own space. The column index is kept across the
        // reading.
        const std::vector<dtpPageItem*> ignore(moving.begin(), moving.end());
        const int64_t column = fCurrentColumn;
        fPagePlaceData.clearColumns();
        fDocumentHelper->getColumnData(fPagePlaceData, fPagePlaceData.pageIndex, fUseFreeSpace, ignore);
        fCurrentColumn = column;
    }
}

// ---- free space

double dtpModularPlaceHandler::getFreeLimit(const dtpPagePlaceData::Column& column, double y) {
    // Only range starts below y count. With a bottom of 700, ranges starting at 200 and 450, and y
    // at 300, the limit is 450; a range starting exactly at y is passed over.
    double limit = column.bottom;
    for (const dtpPagePlaceData::Range& range : column.ranges)
        if (range.first > y)
            limit = std::min(limit, range.first);
    return limit;
}

// Looks at the columns that overlap or touch the span from left to right. With a start of 700 and
// free limits of 450 and 400, stopAtFirst returns 450, the first one that is tighter, and
// otherwise the result is 400. If no column is tighter, start comes back unchanged.
double dtpModularPlaceHandler::getFreeLimitInColumns(const dtpPagePlaceData& page, double left, double right, double y,
                                                     double start, bool stopAtFirst) {
    double end = start;
    for (const dtpPagePlaceData::Column& column : page.columns) {
        if (column.left > right || column.right < left)
            continue;
        const double free = getFreeLimit(column, y);
        if (dtpPageItem::coordinateGreater(end, free)) {
            if (stopAtFirst)
                return free;
            end = free;
        }
    }
    return end;
}

// If no item has a location, top and left are not written, so callers must set them beforehand, as
// place() does with 0.
void dtpModularPlaceHandler::getTopLeftOfItems(const std::vector<dtpPageItem*>& items, double& top, double& left) {
    bool first = true;
    for (dtpPageItem* item : items) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        if (!item || !item->getLocation(l, t, r, b, false, false))
            continue;
        top = first ? t : std::min(top, t);
        left = first ? l : std::min(left, l);
        first = false;
    }
}
