// The text item's split, adjust and template slots: where and how a frame splits, fitting a frame
// to its content while its references go on placing, and applying or turning a story into a template.
#include "dtpPageItemText.h"

#include "AttributeTextRanges.h"
#include "dtpAttributeValue.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemTableHelper.h"
#include "dtpPlaceData.h"
#include "dtpServerCodes.h"
#include "dtpStatus.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// Decides where a text frame may be cut, cuts it, fits a frame to its content while references go
// on placing, and applies place data to a template or turns finished text into one. canSplit and
// canSplitFrame test a cut and may move the split point; split then leaves the cut to
// splitMountedItems, splitFrame or the base class. The first two pass the placement state to the
// new part through handOverPlaceGroup, so that the part's adjust resumes at fPendingRef and
// fProcessToIndex. A bottom edge moved for a test or a refused cut is put back before the method
// returns.
const char* const kTextSplitCategory = "dtpPageItemText";
const char* const kAdjustCategory = "dtpPageItemText::adjust";

// A bottom that moved less than this did not move.
constexpr double kBottomMoved = 0.001;
// The tint of the fill that marks a frame where no value was found.
constexpr double kFullTint = 100.0;

// Split mode 1 always splits, 2 only when the caller does not restrict.
bool splitModeAllows(int32_t mode, bool restricted) { return mode == 1 || (mode == 2 && !restricted); }

// The distance is absolute, so shrinking counts as a move just as growing does: 500.0005 against
// 500.0 is no move, 499.9 is one.
bool movedBeyond(double bottom, double oldBottom) { return std::fabs(bottom - oldBottom) > kBottomMoved; }

// Counts UTF-16 units, so a character stored as a surrogate pair counts twice. The text "A b"
// followed by a line feed gives 2.
int32_t nonWhiteSpaceCount(const std::u16string& text) {
    int32_t count = 0;
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\u00A0') ++count;
    return count;
}

}  // namespace

// ---- splitting

bool dtpPageItemText::frameSplitAllowed(bool restricted) const {
    dtpPageItemHelper* helper = getPageItemHelper();
    return helper && helper->isRectangularBox() && splitModeAllows(getVORNPageItemData().getCanSplitFrame(), restricted);
}

// Among the placed tables that start above the split point, picks the one whose bottom is lowest
// on the page. The count takes in the placed tables that cannot be picked too, since canSplitFrame
// moves the split point only when the frame holds exactly one. With a split point of 300 and
// tables at 50-120, 150-400 and 350-500, the count is 3 and the second table is returned.
std::unique_ptr<dtpPageItemTable> dtpPageItemText::findTableAtSplitPoint(double splitPoint, int32_t& count) {
    count = 0;
    std::unique_ptr<dtpPageItemTable> found;
    double foundBottom = 0.0;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> children =
        factory ? factory->createChildIterator(dtpPageItemIteratorOptions::with({dtpPageItemIteratorOptions::kTables}),
                                               *this)
                : nullptr;
    while (children && children->hasNext()) {
        std::unique_ptr<dtpPageItem> child = children->getCurrentItem();
        auto* table = dynamic_cast<dtpPageItemTable*>(child.get());
        dtpPageItemTableHelper* tableHelper = table ? table->getTableHelper() : nullptr;
        if (!tableHelper || !dtpTableRef(tableHelper->getXMLElement(), nullptr).hasPlacedTable()) continue;
        ++count;
        const dtpRect b = table->getItemBounds();
        const bool point = b.left == b.right && b.top == b.bottom;
        if (b.top >= splitPoint || point || (found && b.bottom <= foundBottom)) continue;
        foundBottom = b.bottom;
        // The child pointer gives up the object before found takes it, so that it has one owner;
        // reset also frees the candidate held before.
        child.release();
        found.reset(table);
    }
    return found;
}

bool dtpPageItemText::canSplitFrame(bool restricted, double* splitPoint, bool upward) {
    if (!frameSplitAllowed(restricted)) return false;
    dtpPageItemHelper* helper = getPageItemHelper();
    // Without a split point to test, or when not working upward, the frame's permission is the
    // whole answer and nothing is measured.
    if (!splitPoint || !upward) return true;
    // The table and its bounds as laid out before the bottom moves: a host that lays the story out
    // again at once would show only the rows above the point, and no table would cross it.
    int32_t tables = 0;
    std::unique_ptr<dtpPageItemTable> table = findTableAtSplitPoint(*splitPoint, tables);
    const dtpRect tableBounds = table ? table->getItemBounds() : dtpRect();
    // setBottom answers the bottom it replaced. The frame is cut short only for the test, and the
    // old value must go back at the end whatever the outcome.
    const double oldBottom = helper->setBottom(*splitPoint);
    bool result = true;
    if (table) {
        dtpTableRef reference(table->getTableHelper()->getXMLElement(), nullptr);
        auto* pending = dynamic_cast<dtpTableRef*>(fPendingRef.get());
        // A table whose reference is still pending has more to place, so it is asked about the
        // break even when its present bottom does not reach the split point.
        const bool continued = pending && pending->getAttribID().compareTo(reference.getAttribID()) == 0;
        if (tableBounds.bottom > *splitPoint || continued) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "%ls vs %ls continueRow %d\n",
                             reference.getAttribID().id.c_str(), pending ? pending->getAttribID().id.c_str() : u"null",
                             -1);
            reference.adaptMountedTable(*table, false, std::nullopt);
            const int32_t reply = reference.getMountResponse().fPaginationReply;
            const bool breaks = reply == dtpTableMount::Response::kTryThis ||
                                reply == dtpTableMount::Response::kContinueWithThis ||
                                reply == dtpTableMount::Response::kContinueInNewColumn;
            // With a frame top of 100 and a single table at 180-420, a refused break at 300 moves
            // the split point to 180. Had the table started at 100, no split would be possible,
            // because nothing would stay in the upper frame.
            if (!breaks && tables == 1) {
                // The table cannot be broken here: it moves to the next frame whole, unless it
                // already starts at the frame's top.
                if (tableBounds.top > getItemBounds().top)
                    *splitPoint = tableBounds.top;
                else
                    result = false;
            }
        }
    } else {
        // The probe flag is set and the returned part is dropped: what counts is whether the host
        // reports content for the strip between the split point and the old bottom. Without a text
        // helper hasContent stays false and the split is refused.
        bool hasContent = false;
        if (fTextHelper) fTextHelper->createSplitPart(*splitPoint, oldBottom, true, hasContent);
        result = hasContent;
    }
    helper->setBottom(oldBottom);
    return result;
}

bool dtpPageItemText::canSplit(bool restricted, double* splitPoint, bool upward) {
    // Splitting between mounted objects needs a template section item whose object mode allows it.
    // Otherwise the answer rests on the frame alone, which may still move the split point.
    const bool frameMaySplit = frameSplitAllowed(restricted);
    if (!(isTemplateSectionItem() && splitModeAllows(getVORNPageItemData().getCanSplitObject(), restricted))) {
        if (!frameMaySplit) return false;
        return splitPoint ? canSplitFrame(restricted, splitPoint, upward) : true;
    }
    if (!splitPoint) return true;
    const double original = *splitPoint;
    // This is a copy, so reversing it for the upward walk leaves the order of the mounted list as
    // it was.
    std::vector<dtpPageItem*> items = getMountedItems();
    if (upward) std::reverse(items.begin(), items.end());
    for (dtpPageItem* mounted : items) {
        // While placing is unfinished, this object is measured in place of a mounted item that
        // stands for the same frame, because canSplitFrame reads the pending reference of the
        // object it is called on.
        dtpPageItem* measured = mounted->isSameItemAs(*this) && !isPlaceComplete() ? this : mounted;
        const dtpRect b = measured->getItemBounds();
        // Items that merely touch the split point are not crossed, and each item is tested against
        // the point as the earlier ones left it. Going upward with items at 100-200 and 200-320, a
        // point of 280 and frames that may not split, the second item moves the point to 200, and
        // the first then no longer crosses it.
        if (!(*splitPoint > b.top && coordinateGreater(b.bottom, *splitPoint))) continue;
        double point = *splitPoint;
        if (frameMaySplit && measured->canSplitFrame(restricted, &point, upward)) continue;
        *splitPoint = upward ? b.top : b.bottom;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTextSplitCategory, "Adjusting split point from %f to %f\n", original, *splitPoint);
    return true;
}

void dtpPageItemText::handOverPlaceGroup(dtpPageItemText& to) {
    if (&to == this) return;
    // The part goes on with this part's pass where this one stopped.
    to.setPlaceGroupContext(fPlace);
    // fOptions may be a run's, set by a guard of the caller's: the part outlives that guard, so it
    // takes a copy (shared along a chain of parts) instead of the pointer.
    if (!fOptions)
        to.fHandedOptions.reset();
    else if (fOptions != fHandedOptions.get())
        to.fHandedOptions = std::make_shared<const dtpUpdateOptions>(*fOptions);
    else
        to.fHandedOptions = fHandedOptions;
    // The pointer refers to the copy the receiving item holds itself, so it stays valid as long as
    // that item does. When no options were set the holder is empty and the pointer becomes null.
    to.fOptions = to.fHandedOptions.get();
    to.fProcessToIndex = fProcessToIndex;
    // Moved, not copied: from here on the receiving item alone continues the reference, and this
    // item has none pending.
    to.fPendingRef = std::move(fPendingRef);
    to.fQueryFlags = fQueryFlags;
    to.fInProcessLoop = fInProcessLoop;
}

// Any mode other than zero is enough here; the restricted case is judged by canSplit beforehand. A
// true result means that an item came back, not that the split stands: when a table refuses to be
// paginated, splitFrame returns a part it has already destroyed and sets splitDone to false, so a
// caller must read both.
bool dtpPageItemText::split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone) {
    splitDone = true;
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    if (isTemplateSectionItem() && record.getCanSplitObject() != 0) {
        if (record.getCanSplitFrame() == 0) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kTextSplitCategory, "Splitting between objects");
            return dtpPageItem::split(newItem, y, splitDone);
        }
        newItem = splitMountedItems(y);
    } else if (record.getCanSplitFrame() != 0) {
        newItem = splitFrame(y, splitDone);
    } else {
        newItem.reset();
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kError, kTextSplitCategory, dtpStatus::kInvalidInput,
                                 "Cannot split text frame - split not enabled for frame?");
    }
    // splitMountedItems and splitFrame said why when they gave no part.
    return newItem != nullptr;
}

// Shares the mounted items out around y. With y at 300, an item at 50-200 stays here, one at
// 320-500 goes to the part whole, and one at 250-400 is cut so that its lower piece is mounted on
// the part. If that cut gives no piece, the item goes over whole.
std::unique_ptr<dtpPageItem> dtpPageItemText::splitMountedItems(double y) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItem> part = factory ? factory->getPageItem(getPageItemIDData(), -1) : nullptr;
    if (!part) {
        DTP_LOG_CATEGORY(dtpLog::kInfo, kTextSplitCategory,
                         "Mounted items not split - no second page item for the frame");
        return nullptr;
    }
    auto* textPart = dynamic_cast<dtpPageItemText*>(part.get());
    // The loop walks a copy, because removeMountedItem changes the list while the items are shared
    // out.
    const std::vector<dtpPageItem*> mountedItems = getMountedItems();
    int32_t number = 0;
    for (dtpPageItem* mounted : mountedItems) {
        ++number;
        dtpPageItem* measured = mounted->isSameItemAs(*this) && !isPlaceComplete() ? this : mounted;
        const dtpRect b = measured->getItemBounds();
        if (b.top >= y) {
            // When the mounted item is this object itself, the part is mounted on itself instead,
            // so that it does not refer back to the item it was split from.
            part->addMountedItem(mounted == this ? part.get() : mounted);
        } else if (coordinateGreater(b.bottom, y)) {
            bool pieceDone = false;
            std::unique_ptr<dtpPageItem> piece = textPart ? measured->splitFrame(y, pieceDone) : nullptr;
            if (piece) {
                part->addMountedItem(piece.get());
                // addMountedItem gets a bare pointer, so the part must also own the piece to keep
                // it alive. Moving the owner into fSplitPieces does not change the address already
                // mounted.
                textPart->fSplitPieces.push_back(std::move(piece));
            } else {
                DTP_LOG_CATEGORY(dtpLog::kError, kTextSplitCategory, "Split text frame failed for repeated object number %d.",
                                 number);
                part->addMountedItem(mounted == this ? part.get() : mounted);
            }
        } else {
            continue;
        }
        removeMountedItem(mounted);
    }
    const std::vector<dtpPageItem*>& moved = part->getMountedItems();
    if (!moved.empty()) {
        dtpPageItem* first = moved.front();
        // The part takes on the identity of its first moved item and, where both are text items,
        // that item's placement state. If the first item is the part itself, handOverPlaceGroup
        // returns at once.
        part->setPageItemIDData(first->getPageItemIDData());
        if (auto* firstText = dynamic_cast<dtpPageItemText*>(first); firstText && textPart)
            firstText->handOverPlaceGroup(*textPart);
    }
    // Offsets add up over repeated splits: a cut at 300 in an item whose own offset is 120 gives
    // the part 420. Items tiled across start again at 0.
    part->setSplitOffset(getVORNPageItemData().tileAcross ? 0.0 : y + getSplitOffset());
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTextSplitCategory, "Split - new item mounted items is %d, old kept %d\n",
                     static_cast<int32_t>(moved.size()), static_cast<int32_t>(getMountedItems().size()));
    return part;
}

std::unique_ptr<dtpPageItem> dtpPageItemText::splitFrame(double y, bool& splitDone) {
    splitDone = true;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTextSplitCategory, "splitting the text frame fProcessToIndex %d\n", fProcessToIndex);
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!helper || !fTextHelper) {
        DTP_LOG_CATEGORY(dtpLog::kInfo, kTextSplitCategory, "Text frame not split - it has no helper");
        return nullptr;
    }
    // The frame is shortened before the part is made, and the host gets both the cut and the old
    // bottom, which bound the strip the new part is to cover.
    const double oldBottom = helper->setBottom(y);
    bool hasContent = false;
    std::unique_ptr<dtpPageItem> part = fTextHelper->createSplitPart(y, oldBottom, false, hasContent);
    if (!part) {
        helper->setBottom(oldBottom);
        DTP_LOG_CATEGORY(dtpLog::kInfo, kTextSplitCategory, "Text frame not split - the host made no split part");
        return nullptr;
    }
    part->setVORNPageItemData(getVORNPageItemData());
    auto* textPart = dynamic_cast<dtpPageItemText*>(part.get());
    // A part that is not a text item has no placement state to receive, so it is returned as it
    // is.
    if (!textPart) return part;
    if (auto* table = dynamic_cast<dtpTableRef*>(fPendingRef.get());
        table && !table->paginate(dtpTableRef::kMountSplitting, this)) {
        // The plug-in could not lay the table over the two frames: no split.
        splitDone = false;
        part->destroy();
        helper->setBottom(oldBottom);
        return part;
    }
    // This comes after the pagination, which still needs the pending reference in this item. A
    // refused split therefore leaves the reference and the progress index here.
    handOverPlaceGroup(*textPart);
    return part;
}

// ---- fitting to the content

bool dtpPageItemText::adjust(double limit, double* newBottom) {
    const bool result = dtpPageItem::adjust(limit, newBottom);
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!fTextHelper || !helper || !fTextHelper->isSetHeightToContent()) return result;
    if (!canMove()) {
        DTP_LOG_CATEGORY(dtpLog::kWarning, kAdjustCategory, "dtpPageItemText::adjust ignored - frame cannot move");
        return result;
    }
    double left = 0.0, top = 0.0, right = 0.0, oldBottom = 0.0;
    helper->getBounds(left, top, right, oldBottom);
    // The limit must lie below the frame's top; otherwise setting the bottom to it would leave no
    // height.
    if (!coordinateGreater(limit, top)) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kAdjustCategory, "Not adjusting t: %f, oldBottom: %f, pLimit %f\n", top,
                         oldBottom, limit);
        return result;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kAdjustCategory, "setBottom to pLimit t: %f, oldBottom: %f, pLimit %f\n", top,
                     oldBottom, limit);
    // The frame is opened up to the limit first, so that the references placed next have all the
    // room there is. The text helper fits it to the content afterwards.
    helper->setBottom(limit);
    const auto currentBottom = [&] {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        helper->getBounds(l, t, r, b);
        return b;
    };

    // A reference left unfinished must be completed before the walk goes on to later ones. If it
    // still cannot finish, it stays pending, the frame keeps the height it has reached, and the
    // later references are not touched. On success continueProcessLoop clears fInProcessLoop at
    // its end.
    if (fPendingRef) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kAdjustCategory, "ref continuing to place\n");
        fInProcessLoop = true;
        if (!fPendingRef->continuePlace(this)) {
            fInProcessLoop = false;
            return movedBeyond(currentBottom(), oldBottom) || result;
        }
        fPendingRef.reset();
    }
    continueProcessLoop();

    int32_t start = 0, end = 0, last = 0;
    fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
    // The fitted height is accepted only when the story has text from this frame's start on and
    // the host can tell whether that text fits. With an old bottom of 400, a limit of 700 and a
    // host that settles at 520, newBottom becomes 520 and the result is true. Otherwise the old
    // bottom is put back and newBottom is not set here.
    if (start < last) {
        fTextHelper->adjust(limit);
        if (getOversetState() != kOversetUndecided) {
            const double bottom = currentBottom();
            if (newBottom) *newBottom = bottom;
            return movedBeyond(bottom, oldBottom);
        }
    }
    helper->setBottom(oldBottom);
    return false;
}

void dtpPageItemText::continueProcessLoop() {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kAdjustCategory, "begin ref process loop fProcessToIndex %d\n", fProcessToIndex);
    fInProcessLoop = true;
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    // The walk starts one index before the progress mark, but not below the story's start: a mark
    // of 57 starts at 56, and marks of 0 and 1 both start at 0.
    if (iterator) iterator->setStart(fProcessToIndex < 1 ? 0 : fProcessToIndex - 1);
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        // Leaving the frame ends the walk only once the overset state is known; while it is
        // undecided, the position alone is not trusted and the walk goes on.
        if (!iterator->currentInFrame() && getOversetState() != kOversetUndecided) break;
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (!reference) continue;
        const bool processed = reference->process(iterator.get(), this, true);
        // The reference ran out of room. It is kept beyond this loop so that the next adjust, or
        // the part that receives it through handOverPlaceGroup, can go on with continuePlace.
        if (!reference->isPlaced() && getOversetState() != kOversetUndecided) {
            fPendingRef = std::move(reference);
            break;
        }
        if (!processed) {
            // The mark is set back before the element that was not processed, so that the next
            // walk meets it again: an element start of 80 and a run length of 5 give 75.
            fProcessToIndex = static_cast<int32_t>(iterator->getStart() - iterator->getRunLength());
            break;
        }
        fProcessToIndex = static_cast<int32_t>(iterator->getEnd());
    }
    fInProcessLoop = false;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kAdjustCategory, "end ref process loop fProcessToIndex %d\n", fProcessToIndex);
}

// This item goes on placing where its first mounted text item stopped, which gives up its pending
// reference. With no mounted item, or a first one of another type, just the base step runs.
bool dtpPageItemText::adoptFirstMountedItem() {
    const std::vector<dtpPageItem*>& mounted = getMountedItems();
    if (!mounted.empty())
        if (auto* first = dynamic_cast<dtpPageItemText*>(mounted.front())) first->handOverPlaceGroup(*this);
    return dtpPageItem::adoptFirstMountedItem();
}

// ---- templates

int32_t dtpPageItemText::applyToTemplate(dtpPlaceData& request, bool sectionFlag, std::set<dtpPageItemIDData>& done,
                                         int32_t& count, dtpTemplateItem* templateItem) {
    count = 0;
    if (sectionFlag && !getVORNPageItemData().attribute.isEmpty()) {
        dtpPageItem::applyToTemplate(request, sectionFlag, done, count, templateItem);
        return processTemplateSection(request, count, templateItem);
    }
    // An earlier part of the story deleted this part's frame when it was left empty. (A table
    // cell's text has no frame helper of its own.)
    dtpPageItemHelper* helper = getPageItemHelper();
    const bool deletedBefore = helper ? !helper->isValid() : !fTextHelper;
    const dtpPageItemIDData self = getPageItemIDData();
    // Only the frames of a thread share the work; a single frame or a table cell's text (whose
    // identity may be its table's) is worked on its own at every call.
    std::vector<dtpPageItemIDData> parts = deletedBefore ? std::vector<dtpPageItemIDData>() : getPageItemDataList();
    const bool threaded = parts.size() > 1 && std::find(parts.begin(), parts.end(), self) != parts.end();
    if (!threaded) parts = {self};
    // This frame was already worked through another frame of its thread. The count stays 0, so its
    // references are not counted twice.
    if (!deletedBefore && threaded && done.count(self)) return kTemplateApplied;

    int32_t result = deletedBefore ? kTemplateDeleted : kTemplateApplied;
    if (!deletedBefore) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        // Owns the thread's other parts until the end of this block, because emptied keeps bare
        // pointers to them that are used after the loop.
        std::vector<std::unique_ptr<dtpPageItem>> fetched;
        std::vector<dtpPageItem*> emptied;
        // The story index up to which references have been processed. Each part starts where the
        // part before it stopped, and a part marked for deletion does not move it forward.
        int32_t carried = 0;
        bool contentSeen = true;
        for (size_t k = 0; k < parts.size(); ++k) {
            const bool isSelf = parts[k] == self;
            if (!isSelf && threaded && done.count(parts[k])) {
                DTP_LOG_CATEGORY(dtpLog::kError, kTextSplitCategory, "Should not be possible for this item to need a result.");
                continue;
            }
            if (!isSelf) fetched.push_back(factory ? factory->getPageItem(parts[k], -1) : nullptr);
            auto* part = isSelf ? this : dynamic_cast<dtpPageItemText*>(fetched.back().get());
            if (!part) continue;

            part->storePlaceInfo(request);
            // This is a copy of the record, so a change to it takes effect only through
            // setVORNPageItemData.
            dtpVORNPageItemDataHolder data = part->getVORNPageItemData();
            if (data.frameType == dtpFrameType::kKeyLetter && request.currentItem < request.placeItems.size()) {
                data.object = request.getCurrentPlaceItem().objectRef;
                data.context = request.contextID;
                part->setVORNPageItemData(data);
            }
            part->setPlaceGroupContext(part->placeContextFromPlaceData(request));
            int32_t total = 0;
            part->forEachChild({dtpPageItemIteratorOptions::kGraphicFrames, dtpPageItemIteratorOptions::kTables,
                                dtpPageItemIteratorOptions::kTableOnce},
                               [&](dtpPageItem& child) {
                                   int32_t childCount = 0;
                                   if (child.applyToTemplate(request, false, done, childCount, templateItem) ==
                                       kTemplateApplied)
                                       total += childCount;
                               });
            part->fProcessToIndex = carried;
            const bool lastPart = k + 1 == parts.size();
            total += part->processRefs(!lastPart ? kProcessAll : data.fitHeightToContent ? kProcessTables : kProcessNone);

            int32_t status = kTemplateApplied;
            if (total == 0 && data.deleteNoContent) {
                int32_t start = 0, end = 0, last = 0;
                if (part->fTextHelper) part->fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
                // A part where nothing was placed goes if it begins the story, shows no text, or
                // follows a part that went. Take three parts at 0-40, 40-90 and 90-90, all set to
                // be deleted when empty. If none places anything, all three go; if the first does,
                // the second stays for its text and the third goes.
                if (start < 1 || start >= end || !contentSeen) status = kTemplateDeleted;
            }
            if (status == kTemplateDeleted) {
                contentSeen = false;
                if (!isSelf) emptied.push_back(part);
            } else {
                contentSeen = true;
                carried = part->fProcessToIndex;
            }
            if (threaded) done.insert(parts[k]);
            // The caller gets the count and status of this part alone, although the other parts
            // were worked in the same call.
            if (isSelf) {
                fProcessToIndex = carried;
                count = total;
                result = status;
            }
        }
        // The story's other empty parts go once every part has been worked, last first, so that
        // no part's text moved while the parts were worked.
        for (auto part = emptied.rbegin(); part != emptied.rend(); ++part) (*part)->destroy();
    }
    // Both helpers belong to the deleted frame and must not be used again. With them gone, a later
    // call takes the deletedBefore path and answers kTemplateDeleted again.
    if (result == kTemplateDeleted) {
        destroy();
        setPageItemHelper(nullptr);
        fTextHelper.reset();
    }
    return result;
}

void dtpPageItemText::convertToTemplate(const std::vector<dtpAttributeValue>& values, const std::u16string& swatch,
                                        int32_t& attributeRanges, int32_t& frames, int32_t& staticCharacters) {
    bool converted = false;
    if (fTextHelper) {
        int32_t start = 0, end = 0, last = 0;
        fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
        std::u16string text = fTextHelper->getCharacters(start, end);
        // One character replaces one character, so positions found in this text still match those
        // in the story.
        std::replace(text.begin(), text.end(), u'\r', u'\n');
        AttributeTextRanges found(text);
        for (const dtpAttributeValue& value : values)
            if (found.findAttributeValue(value.getValueString(u", ", true), value.attribID)) break;
        const std::vector<AttributeTextRanges::Range> ranges = found.ranges();
        // Last to first: a tag put in never moves the ranges still to come.
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            if (range->attribute.id.empty()) {
                staticCharacters += nonWhiteSpaceCount(range->text);
                continue;
            }
            // Counts the ranges found, before it is known whether a tag can be put in.
            ++attributeRanges;
            dtpPlaceData request;
            request.addAttribPlace(dtpVORNObjectRef(), range->attribute, dtpTextType::kAttribute);
            std::unique_ptr<dtpRef> reference = createRefForPlaceItem(request);
            if (!reference || !reference->isValid()) continue;
            // Found ranges count from the start of this frame's text, not of the story: with a
            // frame start of 100, the range 5-12 becomes 105-112.
            const int32_t rangeStart = start + range->start;
            const int32_t rangeEnd = start + range->end;
            if (rangeEnd > last) {
                DTP_LOG_CATEGORY(dtpLog::kWarning, AttributeTextRanges::kLogCategory,
                                 "Text range end (%d) is beyond story end (%d). Ignoring text \"%ls\".\n", rangeEnd,
                                 last, range->text.c_str());
                continue;
            }
            const std::u16string tag = reference->getTagText();
            if (!fTextHelper->importTaggedText(tag, rangeStart, true)) {
                DTP_LOG_CATEGORY(dtpLog::kWarning, AttributeTextRanges::kLogCategory,
                                 "Failed to insert text \"%ls\" at position %d. Ignoring text .\n", tag.c_str(),
                                 rangeStart);
                continue;
            }
            // The tag goes in ahead of the old characters and pushes them back by its own length.
            // A tag of 20 units put in at 105 moves the old text from 105-112 to 125-132, and that
            // range is deleted.
            const int32_t inserted = static_cast<int32_t>(tag.size());
            fTextHelper->deleteText(rangeStart + inserted, rangeEnd + inserted);
            converted = true;
        }
    }
    // One tag put in is enough to count the item as converted. Otherwise, also when it has no text
    // helper, it is added to frames and its fill is coloured if it has a page-item helper.
    if (converted) return;
    ++frames;
    if (dtpPageItemHelper* helper = getPageItemHelper()) helper->applyFillSwatch(swatch, kFullTint);
}
