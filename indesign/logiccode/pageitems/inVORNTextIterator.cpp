// The reference walk over a text frame's story.
#include "inVORNTextIterator.h"

#include "IFrameList.h"
#include "IMultiColumnTextFrame.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemBaseTextHelper.h"
#include "inVORNPageItemTextTableCellHelper.h"

#include <algorithm>

namespace {

constexpr const char* kTextIteratorCategory = "inVORNTextIterator";
// The characters that anchor tables in text.
constexpr char16_t kFirstTableAnchor = 22, kLastTableAnchor = 24;
const std::u16string kIteratorReferencePrefix = u"VORN";
// A reference element's name is longer than the prefix alone.
constexpr size_t kMinReferenceNameLength = 4;

}  // namespace

inVORNTextIterator::inVORNTextIterator(inVORNPageItemBaseTextHelper* textHelper) : fTextHelper(textHelper) {
    if (!fTextHelper) return;
    int32_t start = 0, end = 0, last = 0;
    fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
    // Both ends must be known before createIterator runs, because it clamps its index to
    // fStoryEnd.
    fFrameEnd = end;
    fStoryEnd = last;
    createIterator(start);
    // An element with no attribute but the cell's origins carries no reference.
    const UIDRef element = fTextHelper->getFrameXMLReference();
    if (element != UIDRef()) {
        const dtpXMLElement frameElement = inVORNLogicUtils::copyHostXMLElement(element);
        // No attributes, or the cell origins alone, leave the flag false; the cell origins plus
        // one more attribute set it, and next() then reports the frame's element before any text.
        fFrameElementPending = !frameElement.attributes.empty() &&
                               !(frameElement.attributes.size() == 1 && frameElement.hasAttribute(inVORNPageItemTextTableCellHelper::kCellOrigins));
    }
}

// Reports the helper's whole text as one reference. With a range from 10 to 60, the tag length is
// 50, the content runs from 0 to 50, and getStart and getEnd give 10 and 60. The flag is cleared
// first, so an element that cannot be read is not tried again, and the position is left at the
// story's end.
bool inVORNTextIterator::takeFrameElement() {
    fFrameElementPending = false;
    int32_t start = 0, end = 0, last = 0;
    fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
    fStoryEnd = last;
    // setPosition clamps to fStoryEnd and zeroes fTagLength, so it has to stand between the
    // assignments of these two.
    setPosition(last);
    fTagLength = fPosition - start;
    // Offsets from the element's start, so that the content is the helper's text wherever it begins.
    contentStart = 0;
    contentEnd = fTagLength;
    const dtpXMLElement element = inVORNLogicUtils::copyHostXMLElement(fTextHelper->getFrameXMLReference());
    if (!DTP_ASSERT(!element.name.empty())) return false;
    name = element.name;
    attributes = element.attributes;
    fKind = kRefForm;
    return true;
}

// The iterator is no object of its own but fPosition together with fHasIterator, which is set only
// once the text model has been found.
void inVORNTextIterator::createIterator(int64_t index) {
    deleteIterator();
    if (!fTextHelper) return;
    InterfacePtr<ITextModel> textModel(fTextHelper->queryTextModel());
    if (!DTP_ASSERT(textModel)) return;
    fPosition = clampToStory(index);
    fHasIterator = true;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTextIteratorCategory, "createIterator() is now at %d\n", fPosition);
}

// Succeeds only when an element's start marker stands exactly at the location, and then loads that
// element into this object.
bool inVORNTextIterator::getXMLAtLocation(ITextModel* model, int32_t location) {
    fTagLength = 0;
    const UIDRef story = GetUIDRef(model);
    IDataBase* db = story.GetDataBase();
    UID element = XMLStructure::ElementAt(db, story.GetUID(), location);
    if (element == kInvalidUID) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kTextIteratorCategory, "getXMLAtLocation() no XML Data[%d]\n", location);
        return false;
    }
    auto [start, end] = XMLStructure::MarkerPositions(db, element);
    // The element found may merely surround the location; one that starts earlier is not reported
    // again from its middle.
    if (start != location) return false;
    // Replaces only the dtpXMLElement part of this object; the walk's position and limits stay.
    static_cast<dtpXMLElement&>(*this) = inVORNLogicUtils::copyHostXMLElement(UIDRef(db, element));
    // Both markers count towards the length: with markers at 10 and 25 it is 16, and the content
    // runs from offset 1 up to 15, where the end marker stands.
    if (start < end) fTagLength = end - start + 1;
    contentStart = 1;
    contentEnd = fTagLength - 1;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kTextIteratorCategory, "getXMLAtLocation() returning true [%ls] len %d at %d\n",
                     toString(kSingleTag).c_str(), fTagLength, location);
    return true;
}

// Walks forward until a reference element (kRefForm), a match of aSubStrMatch (kTagForm) or the
// limit (kNone). Text passed on the way is gathered in fCollected, so after kNone it still holds
// the rest of the text.
int32_t inVORNTextIterator::next() {
    fKind = kNone;
    fCollected.clear();
    fOpenTags.clear();
    fRunLength = fFirstAnchorOffset = -1;
    resetElement();
    if (!fHasIterator) return kNone;
    InterfacePtr<ITextModel> textModel(fTextHelper->queryTextModel());
    if (!DTP_ASSERT(textModel)) return kNone;
    if (fFrameElementPending) return takeFrameElement() ? fKind : kNone;
    const std::u16string& text = textModel->GetContent().Text();
    for (;;) {
        const int32_t storyLimit = fStoryEnd - fEndDistance;
        // With a tag open, the frame's end no longer stops the walk, so a tag that begins in this
        // frame and closes in a later one can still be completed.
        const int32_t limit = fOpenTags.empty() ? std::min(fFrameEnd, storyLimit) : storyLimit;
        if (fPosition >= limit || fPosition >= static_cast<int32_t>(text.size())) return fKind;
        const char16_t c = text[static_cast<size_t>(fPosition)];
        if (fRecogniseMarkers && c == TextChars::kMarker && fOpenTags.empty()) {
            if (getXMLAtLocation(textModel.get(), fPosition) && name.size() >= kMinReferenceNameLength &&
                name.compare(0, kIteratorReferencePrefix.size(), kIteratorReferencePrefix) == 0) {
                // Steps over the whole element, its content included; getStart then leads back to
                // its start marker.
                fPosition += fTagLength;
                fKind = kRefForm;
                return fKind;
            }
            // getXMLAtLocation may have loaded an element of another name. It is dropped here, and
            // its marker is collected below like an ordinary character.
            resetElement();
            fTagLength = 0;
            DTP_LOG_CATEGORY(dtpLog::kDebug, kTextIteratorCategory, "next() no VORN Data[%d]\n", fPosition);
        }
        fCollected += c;
        fRunLength = fRunLength < 0 ? 1 : fRunLength + 1;
        // A table anchor restarts the run, so the run length counts the characters since the last
        // anchor. For two letters, an anchor and two letters, the run goes 1, 2, 0, 1, 2 and the
        // first anchor offset is 2.
        if (c >= kFirstTableAnchor && c <= kLastTableAnchor) {
            fRunLength = 0;
            if (fFirstAnchorOffset < 0) fFirstAnchorOffset = static_cast<int32_t>(fCollected.size()) - 1;
        }
        // The position must be behind the character before the match is tried, since getEnd
        // reports it as the end of the tag.
        ++fPosition;
        if (aSubStrMatch()) {
            fKind = kTagForm;
            // Takes the tag's own characters out of the run: a run of 12 that ends in a tag of 5
            // leaves 7.
            fRunLength -= fTagLength;
            return fKind;
        }
    }
}

int64_t inVORNTextIterator::getStart() const { return fHasIterator ? fPosition - fTagLength : 0; }

int64_t inVORNTextIterator::getEnd() const { return fHasIterator ? fPosition : 0; }

int32_t inVORNTextIterator::getRunLength() const {
    return fRunLength >= 0 ? fRunLength : static_cast<int32_t>(fCollected.size());
}

// Without an anchor this is the length of the collected text, so the part before the offset is
// then all of it.
int32_t inVORNTextIterator::getFirstAnchorOffset() const {
    return fFirstAnchorOffset >= 0 ? fFirstAnchorOffset : static_cast<int32_t>(fCollected.size());
}

void inVORNTextIterator::setPosition(int64_t index) {
    if (!fHasIterator) return;
    fPosition = clampToStory(index);
    fTagLength = 0;
}

// Keeps the end as a distance from the story's end, so it moves with later edits. In a story of
// 100, an end at 80 is stored as 20; if the story grows to 110, the limit becomes 90. An index at
// or beyond the story's end gives 0.
void inVORNTextIterator::setEnd(int64_t index) {
    fFrameEnd = fStoryEnd;
    fEndSet = true;
    fEndDistance = index < fStoryEnd ? static_cast<int32_t>(fStoryEnd - index) : 0;
}

void inVORNTextIterator::setStart(int64_t index) {
    createIterator(index);
    // A walk that starts inside the text is one over an element's content.
    if (index > 0) fFrameElementPending = false;
}

// Lets an owner edit the text between release and resume. A second call does nothing, so the saved
// position is not overwritten.
void inVORNTextIterator::release() {
    if (!fHasIterator) return;
    fSavedPosition = fPosition;
    deleteIterator();
}

// Takes the change in the story's length as an edit inside the current element. With the position
// at 40, a tag length of 12 and 5 characters inserted, they become 45 and 17, and the start stays
// at 28. Without a preceding release it does nothing.
void inVORNTextIterator::resume(int64_t index) {
    if (fHasIterator || !fTextHelper) return;
    int32_t start = 0, end = 0, last = 0;
    fTextHelper->getTextRange(start, end, last, nullptr, nullptr);
    // Has to be computed before fStoryEnd is overwritten, as the old length is known nowhere else.
    const int32_t change = last - fStoryEnd;
    fStoryEnd = last;
    fFrameEnd = fEndSet ? last : end;
    createIterator(index == -1 ? fSavedPosition + change : index);
    clampTagLength(fTagLength + change);
}

// Moves the saved position and the tag length by the same amount, so the start stays; resume then
// adds the change in length it measures itself.
void inVORNTextIterator::shiftAndResume(int64_t delta, int64_t index) {
    fTagLength += static_cast<int32_t>(delta);
    fSavedPosition += static_cast<int32_t>(delta);
    resume(index);
}

bool inVORNTextIterator::currentInFrame() {
    const int64_t start = getStart();
    if (!fTextHelper || !fHasIterator || start < 0) return false;
    InterfacePtr<ITextModel> textModel(fTextHelper->queryTextModel());
    InterfacePtr<IFrameList> frameList(textModel, IID_IFRAMELIST);
    if (!DTP_ASSERT(textModel) || !DTP_ASSERT(frameList) || frameList->GetFrameCount() == 0) return false;
    InterfacePtr<IMultiColumnTextFrame> lastFrame(GetUIDRef(textModel.get()).GetDataBase(),
                                                  frameList->GetNthFrameUID(frameList->GetFrameCount() - 1),
                                                  IID_IMULTICOLUMNTEXTFRAME);
    if (!DTP_ASSERT(lastFrame)) return false;
    // The end of the last frame is exclusive: with a text start of 200 and a span of 100, a start
    // at 299 is in a frame, while 300 is overset text.
    return start < lastFrame->TextStart() + lastFrame->TextSpan();
}

// Moves the end of the current element and leaves its start: from position 40 with length 12, a
// delta of -5 gives 35 and 7, so the start is still 28. The length follows the clamped move, not
// the requested delta.
void inVORNTextIterator::advance(int64_t delta) {
    if (!fHasIterator) return;
    const int32_t position = clampToStory(fPosition + delta);
    const int64_t length = fTagLength + (position - fPosition);
    fPosition = position;
    clampTagLength(length);
}

void inVORNTextIterator::clampTagLength(int64_t length) {
    // The element starts inside the story, whatever an owner's edit did to the text.
    fTagLength = static_cast<int32_t>(std::clamp<int64_t>(length, 0, fPosition));
}

int32_t inVORNTextIterator::clampToStory(int64_t index) const {
    // The inner maximum is needed because std::clamp is undefined when its upper bound lies below
    // the lower one.
    return static_cast<int32_t>(std::clamp<int64_t>(index, 0, std::max(fStoryEnd, 0)));
}
