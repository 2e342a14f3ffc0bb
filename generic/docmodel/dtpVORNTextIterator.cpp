// The generic reference-tag walk over a text: incremental recognition of tag-form elements.

#include "dtpVORNTextIterator.h"

#include "dtpLog.h"
#include "dtpVORNUtils.h"

#include <cwctype>

namespace {

// Scans a text one character at a time, growing a buffer and a stack of open tags until an
// outermost reference element is complete. A stop reads the element into the inherited element
// part and cuts it from the buffer, leaving the text that preceded it. Positions derive from the
// read index and the length of the last element, so these two must move together. Each new search
// drops the buffer and the stack, so an element cut off by the end is not reported.
const char16_t kTagStart[] = u"<VORN";
constexpr size_t kTagStartLength = 5;

bool endsWith(const std::u16string& text, const std::u16string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

dtpVORNTextIterator::dtpVORNTextIterator(std::u16string text, bool recogniseMarkers)
    : fText(std::move(text)), fEndIndex(static_cast<int64_t>(fText.size())), fRecogniseMarkers(recogniseMarkers) {}

dtpVORNTextIterator::~dtpVORNTextIterator() = default;

void dtpVORNTextIterator::resetElement() {
    setName(u"", true);
    contentStart = 0;
    contentEnd = 0;
}

int32_t dtpVORNTextIterator::next() {
    fKind = kNone;
    fCollected.clear();
    // Open tags point into the collected text, which starts afresh.
    fOpenTags.clear();
    resetElement();
    if (fText.empty())
        return fKind;
    // Both limits are needed: setEnd may name an index beyond the text.
    while (fCurrentIndex < fEndIndex && fCurrentIndex < static_cast<int64_t>(fText.size())) {
        fCollected.push_back(fText[static_cast<size_t>(fCurrentIndex)]);
        ++fCurrentIndex;
        if (aSubStrMatch()) {
            fKind = kTagForm;
            break;
        }
    }
    return fKind;
}

bool dtpVORNTextIterator::aSubStrMatch() {
    if (fCollected.size() < kTagStartLength)
        return false;
    const char16_t c = fCollected.back();
    // Inside a quoted attribute value nothing is markup: a "/" or ">" there neither closes the
    // element nor opens a nested one.
    if (!fOpenTags.empty() && fOpenTags.back().quote != 0) {
        if (c == fOpenTags.back().quote)
            fOpenTags.back().quote = 0;
        // The closing quote returns here too, so it cannot open a new value further down.
        return false;
    }
    if (endsWith(fCollected, kTagStart)) {
        OpenTag tag;
        tag.start = fCollected.size() - kTagStartLength;
        fOpenTags.push_back(tag);
        return false;
    }
    if (fOpenTags.empty())
        return false;

    OpenTag& top = fOpenTags.back();
    if (top.closingTag.empty()) {
        if (!std::iswalnum(static_cast<wint_t>(c))) {
            const size_t nameStart = top.start + 1;
            // The name ends before c. For "<VORN " with start 0 the size is 6, so four characters
            // from index 1 give "</VORN".
            top.closingTag = u"</" + fCollected.substr(nameStart, fCollected.size() - 1 - nameStart);
            if (c == u'/')
                top.slash = true;
        }
        return false;
    }
    size_t elementStart = 0;
    bool ended = false;
    // Quotes count only in the start tag; an apostrophe in content is plain text.
    if (!top.content && (c == u'"' || c == u'\'')) {
        top.quote = c;
    } else if (c == u'/') {
        if (!top.content)
            top.slash = true;
    } else if (c == u'>') {
        if (top.slash) {
            elementStart = top.start;
            fOpenTags.pop_back();
            ended = true;
        } else {
            top.content = true;
            top.slash = false;
        }
    } else if (fCollected.size() > top.closingTag.size()) {
        if (endsWith(fCollected, top.closingTag))
            top.slash = true;
    } else {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpVORNLogic::dtpVORNTextIterator", "aSubStrMatch() not enough to match %d, %ls\n",
                         static_cast<int32_t>(fCollected.size()), top.closingTag.c_str());
    }
    // A nested element that closes only leaves the stack; the scan goes on until its outermost
    // parent closes.
    if (!ended || !fOpenTags.empty())
        return false;

    const std::u16string elementText = fCollected.substr(elementStart);
    startTagFromString(elementText);
    // An empty element has no content: both offsets lie after it.
    if (elementText.size() >= 2 && elementText.compare(elementText.size() - 2, 2, u"/>") == 0)
        contentEnd = contentStart;
    // In "ab<VORN/>c" the element starts at 2 and is 7 long. The buffer shrinks to "ab", the read
    // index is 9, and getStart gives 9 - 7 = 2.
    fCollected.resize(elementStart);
    fTagLength = dtpVORNUtils::asLong(elementText.size());
    return true;
}

int64_t dtpVORNTextIterator::getStart() const { return fCurrentIndex - fTagLength; }

int64_t dtpVORNTextIterator::getEnd() const { return fCurrentIndex; }

int32_t dtpVORNTextIterator::getRunLength() const { return dtpVORNUtils::asLong(fCollected.size()); }

int32_t dtpVORNTextIterator::getFirstAnchorOffset() const { return dtpVORNUtils::asLong(fCollected.size()); }

void dtpVORNTextIterator::setPosition(int64_t index) {
    fCurrentIndex = index;
    fTagLength = 0;
}

void dtpVORNTextIterator::shiftAndResume(int64_t delta, int64_t index) {
    advance(delta);
    resume(index);
}

void dtpVORNTextIterator::advance(int64_t delta) {
    // Growing length and index alike keeps getStart fixed while the end moves: an element at 10 to
    // 30 advanced by 5 spans 10 to 35.
    fTagLength += static_cast<int32_t>(delta);
    fCurrentIndex += delta;
}
