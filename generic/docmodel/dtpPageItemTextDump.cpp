// The text frame in a document dump: its link to the next frame, its text as static runs and
// references with their content, the overset rest of the story, and its anchored items.
#include "dtpPageItemText.h"

#include "dtpDumpDocumentHandler.h"
#include "dtpPageFactory.h"
#include "dtpRef.h"
#include "dtpVORNTextIterator.h"
#include "dtpXMLElement.h"

#include <algorithm>

namespace {

// Builds the frame's share of the dump as one string, which goes out verbatim before the anchored
// items are dumped. writeXMLDescription chooses the story ranges and describeRange turns a range
// into lines. Without a dump handler or a text helper nothing is written, and describeRange relies
// on that check because it uses fTextHelper without testing it.
constexpr const char16_t* kLineEnd = u"\n";

std::u16string staticText(const std::u16string& run) {
    return u"<STATICTEXT>" + dtpXMLElement::encodeEntities(run) + u"</STATICTEXT>" + kLineEnd;
}

}  // namespace

std::u16string dtpPageItemText::describeRange(int32_t start, int32_t end) {
    std::u16string out;
    // The result tells whether a non-empty run was written; the reference branch needs it to
    // choose between tag pairs and a single tag.
    const auto runs = [this, &out](int32_t from, int32_t to, const std::function<std::u16string(const std::u16string&)>& write) {
        bool any = false;
        if (from < to)
            for (const auto& [runStart, runEnd] : fTextHelper->getSpecialCharacters(from, to)) {
                const std::u16string text = fTextHelper->getText(runStart, runEnd, false);
                if (text.empty()) continue;
                out += write(text);
                any = true;
            }
        return any;
    };
    int32_t at = start;
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (iterator) {
        iterator->setStart(start);
        iterator->setEnd(end);
    }
    // Tag-form elements are literal text of the runs; only ref-form references are written as such.
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        const auto elementStart = static_cast<int32_t>(iterator->getStart());
        const auto elementEnd = static_cast<int32_t>(iterator->getEnd());
        // Skips elements nested in a reference already written: after one at 10 to 30, at is 30,
        // so an inner one starting at 15 is passed over. An element reaching beyond end stays part
        // of the static text.
        if (elementStart < at || elementEnd > end) continue;
        if (iterator->getKind() != dtpVORNTextIterator::kRefForm) continue;
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        // Because at does not move here, the element's text goes out with the next static run.
        if (!reference) continue;
        runs(at, elementStart, staticText);
        const std::u16string startTag = reference->toString(dtpXMLElement::kStartTag);
        const std::u16string endTag = reference->toString(dtpXMLElement::kEndTag);
        // The content bounds are offsets from the element's start: start 10 with contentStart 4
        // gives story index 14. Each run gets its own tag pair.
        const bool content = runs(elementStart + iterator->contentStart, elementStart + iterator->contentEnd,
                                  [&](const std::u16string& run) {
                                      return startTag + dtpXMLElement::encodeEntities(run) + endTag + kLineEnd;
                                  });
        if (!content) out += reference->toString(dtpXMLElement::kSingleTag) + kLineEnd;
        at = elementEnd;
    }
    runs(at, end, staticText);
    return out;
}

void dtpPageItemText::writeXMLDescription(dtpXMLElement& description) {
    dtpDumpDocumentHandler* dump = dtpDumpDocumentHandler::getInstance();
    if (!dump || !fTextHelper) return;
    const std::vector<dtpPageItemIDData> frames = getPageItemDataList();
    // A frame missing from the list counts as having no next one, so it writes no link and may
    // write the overset rest.
    const auto self = std::find(frames.begin(), frames.end(), getPageItemIDData());
    const bool hasNext = self != frames.end() && self + 1 != frames.end();
    std::u16string text;
    if (hasNext && dump->writesLinks()) text += u"<LINK NEXT=\"" + (self + 1)->getUIDString() + u"\" />" + kLineEnd;
    int32_t frameStart = 0, frameEnd = 0, storyEnd = 0;
    getShownRange(frameStart, frameEnd, storyEnd);
    text += describeRange(frameStart, frameEnd);
    // With a next frame, the text after frameEnd is not overset here. In a last frame ending at 80
    // of 100, the second call describes 80 to 100.
    if (frameEnd < storyEnd && !hasNext)
        text += std::u16string(u"<OVERSET>") + kLineEnd + describeRange(frameEnd, storyEnd) + u"</OVERSET>" + kLineEnd;
    dtpDumpDocumentHandler::appendVerbatim(description, text);

    dtpPageFactory* factory = dtpPageFactory::getInstance();
    using Flag = dtpPageItemIteratorOptions::Flag;
    std::unique_ptr<dtpPageItemIterator> children =
        factory ? factory->createChildIterator(dtpPageItemIteratorOptions::with({Flag::kGraphicFrames, Flag::kTables}), *this)
                : nullptr;
    while (children && children->hasNext())
        if (std::unique_ptr<dtpPageItem> child = children->getCurrentItem())
            dump->dumpPageItem(*child, children->getAnchorIndex(), description);
}
