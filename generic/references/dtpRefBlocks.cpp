// Expansion and reconciliation of the blocks of attribute-group and repeat areas.

#include "dtpRefBlocks.h"

#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpRef.h"
#include "dtpUndoScope.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNTextIterator.h"

#include <set>

namespace {

// Imports tagged text and answers how much the story grew.
int64_t importMeasured(dtpPageItemTextHelper& textHelper, const std::u16string& text, int64_t position) {
    // The growth is measured at the story's end and not taken from the length of the text, because
    // tags in tagged text need not become characters of the story.
    const int64_t before = dtpRef::storyEnd(textHelper);
    textHelper.importTaggedText(text, index32(position), false);
    return dtpRef::storyEnd(textHelper) - before;
}

}  // namespace

// Everything is built behind the literal area, which is cut only at the end, so the template keeps
// its position while it is copied. Example: an area [10, 40) in a story ending at 100 gives a
// distance of 60; the return moves the end to 101, so without a placeholder blocksStart is 101 -
// 60 = 41. With no items the loop does nothing and the area is marked over an empty range.
bool dtpRefBlocks::expand(dtpRef& area, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                          const Expansion& expansion) {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    const int64_t start = iterator.getStart();
    const int64_t end = iterator.getEnd();
    const int64_t templateStart = start + area.contentStart;
    int64_t templateEnd = start + area.contentEnd;
    iterator.release();
    dtpUndoScope change("VORN update reference area");
    // The text behind the area keeps its length during the insertions, so storyEnd minus this
    // distance gives the current end of the inserted text however much the imports added.
    const int64_t distance = dtpRef::storyEnd(textHelper) - end;
    // A paragraph return after the literal area keeps the blocks apart from it until it goes.
    textHelper.importTaggedText(u"\r", index32(end), true);
    // The placeholder goes in at the template's start, so only the template's end moves and each
    // copy carries it.
    if (!expansion.placeholder.empty())
        templateEnd += importMeasured(textHelper, expansion.placeholder, templateStart);
    const int64_t blocksStart = dtpRef::storyEnd(textHelper) - distance;
    const int64_t templateLength = templateEnd - templateStart;
    // Blocks go in from last to first at the same position, each pushing the later ones back, so
    // no position has to be recomputed. For items A, B, C the text grows from "sep C" to "sep B
    // sep C" to "A sep B sep C"; item 0 gets no separator.
    for (size_t k = expansion.count; k-- > 0;) {
        std::unique_ptr<dtpRef> block = expansion.makeBlock(k);
        const int64_t at = blocksStart + (k > 0 ? importMeasured(textHelper, expansion.separator, blocksStart) : 0);
        textHelper.duplicateText(index32(templateStart), index32(templateEnd), index32(at));
        const std::u16string style = expansion.styleOf ? expansion.styleOf(k) : std::u16string();
        if (!style.empty()) textHelper.applyStyle(style, index32(at), index32(at + templateLength));
        textHelper.markRange(*block, index32(at), index32(at + templateLength));
    }
    if (templateStart < 0) {
        DTP_LOG(dtpLog::kInfo, "Area template at %lld lies before the story\n", static_cast<long long>(templateStart));
        change.finish(false);
        iterator.resume(-1);
        return false;
    }
    const int64_t blocksEnd = dtpRef::storyEnd(textHelper) - distance;
    textHelper.markRange(area, index32(blocksStart), index32(blocksEnd));
    // Marking puts one character in front of the range, hence the + 1 at both ends. This runs
    // before the literal text is cut, while blocksStart still holds.
    const bool ok = area.processRange(blocksStart + 1, blocksEnd + 1, &item);
    // The range covers the literal tags, the template and the separating return together.
    textHelper.deleteText(index32(start), index32(blocksStart));
    change.finish(ok);
    iterator.resume(-1);
    return ok;
}

// The change is applied before process, so the reference already names its new item when it is
// processed. A failure is remembered in ok but does not stop the loop.
bool dtpRefBlocks::retargetRange(dtpRef& area, dtpPageItemText& item, int64_t start, int64_t end,
                                 const std::function<void(dtpRef&)>& change) {
    std::unique_ptr<dtpVORNTextIterator> iterator = dtpRef::rangeIterator(*item.getTextHelper(), start, end);
    if (!iterator) return false;
    bool ok = true;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = item.getRefAt(iterator.get(), skipped, &area);
        if (!reference) {
            area.addContent(skipped);
            continue;
        }
        change(*reference);
        // A retargeted block counts once.
        dtpUpdateCounts::Suspension uncounted;
        ok = reference->process(iterator.get(), &item, false) && ok;
    }
    return ok;
}

// Blocks of current items are processed and all ranges noted, then stale blocks are paired with
// missing items, and what is left over is deleted or appended. Deleting and appending exclude each
// other, since a stale block is left over only when each missing item already has one. Blocks are
// not reordered: blocks A, B, C with keys B, D, E end as D, B, E.
bool dtpRefBlocks::reconcile(dtpRef& area, dtpPageItemText& item, int64_t start, int64_t end,
                             const Reconciliation& reconciliation) {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    dtpUpdateCounts& counts = dtpUpdateCounts::ofRun();
    std::unique_ptr<dtpVORNTextIterator> iterator = dtpRef::rangeIterator(textHelper, start, end);
    if (!iterator) return false;
    dtpUndoScope change("VORN update reference area");
    const int64_t distance = dtpRef::storyEnd(textHelper) - end;
    std::set<std::u16string> pending(reconciliation.keys.begin(), reconciliation.keys.end());

    struct Entry {
        int64_t start = 0;
        int64_t end = 0;
        bool stale = false;
        bool reuse = false;
    };
    std::vector<Entry> entries;
    bool ok = true;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> block = item.getRefAt(iterator.get(), skipped, &area);
        if (!block) {
            area.addContent(skipped);
            continue;
        }
        const std::u16string key = reconciliation.keyOf(*block);
        // A key is struck off once its block is found, so a second block with the same key is
        // stale. When forced, no key is struck off, all items count as missing and the blocks go
        // on to reuse or deletion.
        const bool stale = reconciliation.forced || pending.count(key) == 0;
        if (!stale) {
            ok = block->process(iterator.get(), &item, false) && ok;
            area.addContent(block->getHasContent());
            pending.erase(key);
        }
        // The range is read after process, which can change the block's length; the later steps
        // cut and shift by it.
        entries.push_back({iterator->getStart(), iterator->getEnd(), stale, false});
    }
    iterator.reset();

    std::vector<size_t> missing;
    for (size_t k = 0; k < reconciliation.keys.size(); ++k)
        if (pending.count(reconciliation.keys[k]) > 0) missing.push_back(k);
    size_t chosen = 0;
    for (Entry& entry : entries) {
        if (entry.stale && chosen < missing.size()) {
            entry.stale = false;
            entry.reuse = true;
            ++chosen;
        }
    }

    // Stale blocks go from the last to the first, each with the separator in front of it (the
    // first with the one behind it).
    const auto shiftAfter = [&entries](size_t from, int64_t delta) {
        for (size_t k = from; k < entries.size(); ++k) {
            entries[k].start += delta;
            entries[k].end += delta;
        }
    };
    std::vector<bool> deleted(entries.size(), false);
    // Going backwards, the block in front is still in the text when its end is used as the cut's
    // start. Example: with [10, 20), [21, 30), [31, 40) and the middle one stale, [20, 30) is cut
    // and the third moves to [21, 30).
    for (size_t k = entries.size(); k-- > 0;) {
        if (!entries[k].stale) continue;
        int64_t from = k > 0 ? entries[k - 1].end : entries[k].start;
        int64_t to = entries[k].end;
        if (k == 0) {
            // Blocks behind the first may be gone already, so the cut runs to the nearest one
            // left; with none left it stops at the block's own end.
            for (size_t next = 1; next < entries.size(); ++next) {
                if (deleted[next]) continue;
                to = entries[next].start;
                break;
            }
        }
        textHelper.deleteText(index32(from), index32(to));
        shiftAfter(k + 1, from - to);
        deleted[k] = true;
        counts.incrementCount(reconciliation.countKind);
    }

    // Reused blocks take the missing items in list order, handled from the last.
    std::vector<size_t> reused;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].reuse) reused.push_back(k);
    for (size_t r = reused.size(); r-- > 0;) {
        Entry& entry = entries[reused[r]];
        const size_t itemIndex = missing[r];
        const int64_t before = dtpRef::storyEnd(textHelper);
        ok = retargetRange(area, item, entry.start, entry.end,
                           [&](dtpRef& reference) { reconciliation.retarget(reference, itemIndex); }) &&
             ok;
        // The new item's data can change the block's length. A growth of 3 turns [10, 20) into
        // [10, 23) and moves the blocks behind it by 3, which keeps the range of the copy source
        // below correct.
        const int64_t delta = dtpRef::storyEnd(textHelper) - before;
        entry.end += delta;
        shiftAfter(reused[r] + 1, delta);
        counts.incrementCount(reconciliation.countKind);
    }

    // The rest are appended as copies of the first block left.
    const Entry* first = nullptr;
    for (size_t k = 0; k < entries.size() && !first; ++k)
        if (!deleted[k]) first = &entries[k];
    // The first reused.size() missing items already have blocks. Copies go to the area's end,
    // behind the source block, whose range therefore stays valid. A copy stands for the source's
    // item until retargetRange points it at its own. With no block left there is nothing to copy
    // and the loop does not run.
    for (size_t m = reused.size(); first && m < missing.size(); ++m) {
        int64_t at = dtpRef::storyEnd(textHelper) - distance;
        if (!reconciliation.separator.empty()) at += importMeasured(textHelper, reconciliation.separator, at);
        const int64_t length = first->end - first->start;
        textHelper.duplicateText(index32(first->start), index32(first->end), index32(at));
        const size_t itemIndex = missing[m];
        ok = retargetRange(area, item, at, at + length,
                           [&](dtpRef& reference) { reconciliation.retarget(reference, itemIndex); }) &&
             ok;
        counts.incrementCount(reconciliation.countKind);
    }
    return change.finish(ok);
}

bool dtpRefBlocks::processBlock(dtpRef& block, dtpVORNTextIterator* iterator, dtpPageItemText* item,
                                const char* tagFormError) {
    if (!block.checkProcessable(iterator, item)) return false;
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    int64_t start = iterator->getStart();
    int64_t contentFrom = start + block.contentStart;
    int64_t contentTo = start + block.contentEnd;
    iterator->release();
    // The edits run from back to front so that the offsets before them stay valid. Example: start
    // 10, content [19, 29), end 39. [29, 39) is cut, the marker goes in at 19, then [10, 19) is
    // cut, leaving the marker at 10 and the content at [11, 21).
    if (iterator->getKind() == dtpVORNTextIterator::kTagForm) {
        DTP_ERROR_MESSAGE("%s", tagFormError);
        textHelper->deleteText(index32(contentTo), index32(iterator->getEnd()));
        textHelper->markRange(block, index32(contentFrom), index32(contentTo));
        textHelper->deleteText(index32(start), index32(contentFrom));
        // This must come before contentFrom is overwritten, because the length needs the old
        // value.
        contentTo = start + 1 + (contentTo - contentFrom);
        contentFrom = start + 1;
    }
    textHelper->updateTagging(block, index32(start));
    const bool ok = block.processRange(contentFrom, contentTo, item);
    iterator->resume(-1);
    return ok;
}
