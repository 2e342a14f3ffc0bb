// The text frame's place information: which of its areas static text and the placed references
// fill, its tables and inline items, and the rest of the story that did not fit.
#include "dtpPageItemText.h"

#include "dtpLog.h"
#include "dtpRef.h"
#include "dtpVORNTextIterator.h"

#include <algorithm>

namespace {

// The walk over the elements starts at the story's start, so that a reference opened in an
// earlier run or frame is found and its content here counts as referenced.
constexpr int32_t kStoryStart = 0;

}  // namespace

void dtpPageItemText::getShownRange(int32_t& start, int32_t& end, int32_t& storyEnd) {
    start = end = storyEnd = 0;
    if (!fTextHelper) return;
    // The last frame's range reaches to the story's end; what it shows ends at shownEnd.
    int32_t shownEnd = -1;
    fTextHelper->getTextRange(start, end, storyEnd, nullptr, &shownEnd);
    if (shownEnd >= start) end = std::min(end, shownEnd);
}

void dtpPageItemText::getPlaceInfo(dtpPageInfo::FrameInfo& info) {
    dtpPageItem::getPlaceInfo(info);
    if (!fTextHelper) return;
    // The children fill the same record; what it says of the frame itself stays this frame's.
    const int32_t frameType = info.frameType;
    const std::u16string layer = info.layer;
    int32_t frameStart = 0, frameEnd = 0, storyEnd = 0;
    getShownRange(frameStart, frameEnd, storyEnd);
    for (const auto& [runStart, runEnd] : fTextHelper->getSpecialCharacters(frameStart, frameEnd))
        getSpaceUsage(info, runStart, kStoryStart, runEnd, false, false);
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTables, Flag::kAllInlineItems},
                 [&info](dtpPageItem& child) { child.getPlaceInfo(info); });
    info.frameType = frameType;
    info.layer = layer;
    if (frameEnd < storyEnd && isLastPart()) getSpaceUsage(info, frameEnd, kStoryStart, storyEnd, true, false);
}

void dtpPageItemText::getSpaceUsage(dtpPageInfo::FrameInfo& info, int32_t start, int32_t iteratorStart, int32_t end,
                                    bool overset, bool skipStatic) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) {
        DTP_LOG(dtpLog::kError, "dtpPageItemText::getSpaceUsage can't get iter");
        return;
    }
    iterator->setStart(iteratorStart);
    iterator->setEnd(end);
    const auto addStatic = [&](int32_t from, int32_t to) {
        if (!skipStatic && from < to) addStaticSpaceUsage(info, from, to, overset);
    };
    // Static text from here on: the range's start, after a reference, or a tag-form element's text.
    int32_t at = start;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        const auto elementStart = static_cast<int32_t>(iterator->getStart());
        const auto elementEnd = static_cast<int32_t>(iterator->getEnd());
        if (elementEnd <= start) continue;
        if (elementStart >= end) break;
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (!reference) continue;
        addStatic(at, elementStart);
        if (iterator->getKind() == dtpVORNTextIterator::kRefForm) {
            const int32_t from = std::max(start, elementStart + iterator->contentStart);
            const int32_t to = std::min(end, elementStart + iterator->contentEnd);
            addRefSpaceUsage(info, *reference, from, std::max(from, to), overset);
            at = std::min(end, elementEnd);
        } else {
            const int32_t tagStart = std::max(start, elementStart);
            addRefSpaceUsage(info, *reference, tagStart, tagStart, overset);
            at = tagStart;
        }
    }
    addStatic(at, end);
}

void dtpPageItemText::addStaticSpaceUsage(dtpPageInfo::FrameInfo& info, int32_t start, int32_t end, bool overset) {
    std::u16string text = fTextHelper->getText(start, end, false);
    fTextHelper->normaliseMarkup(text);
    if (overset) {
        if (text.empty()) return;
        dtpPageInfo::OversetInfo entry;
        entry.kind = dtpPageInfo::kPlainText;
        entry.text = std::move(text);
        info.oversets.push_back(std::move(entry));
        return;
    }
    dtpPageInfo::UsageInfo entry;
    entry.kind = dtpPageInfo::kPlainText;
    entry.areas = fTextHelper->getSpaceUsage(start, end - 1);
    entry.text = std::move(text);
    info.usages.push_back(std::move(entry));
}

void dtpPageItemText::addRefSpaceUsage(dtpPageInfo::FrameInfo& info, const dtpRef& reference, int32_t start,
                                       int32_t end, bool overset) {
    std::u16string text = fTextHelper->getText(start, end, false);
    fTextHelper->normaliseMarkup(text);
    const auto fill = [&](auto& entry) {
        entry.kind = dtpPageInfo::kRefText;
        entry.object = reference.getObjectRef();
        entry.attribute = reference.getAttribID();
        entry.text = std::move(text);
        return entry;
    };
    if (overset) {
        dtpPageInfo::OversetInfo entry;
        info.oversets.push_back(fill(entry));
        return;
    }
    dtpPageInfo::UsageInfo entry;
    entry.areas = fTextHelper->getSpaceUsage(start, end - 1);
    info.usages.push_back(fill(entry));
}
