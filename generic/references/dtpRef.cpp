// Shared operations of the reference tags.

#include "dtpRef.h"

#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpVORNTextIterator.h"

#include <algorithm>

dtpRef::dtpRef(dtpRef* parent) : parentRef(parent) {}

// Leaves name unset for the derived constructor to fill in, as dtpCondRef does.
dtpRef::dtpRef(const dtpPlaceData& data, dtpRef* parent) : parentRef(parent) {
    setAttribute(kDefaultText, data.defaultText);
    setIntAttribute(kDeleteBefore, data.deleteBefore);
    setIntAttribute(kDeleteAfter, data.deleteAfter);
}

// The content offsets are taken over as they are; they count from the start of the element, not of
// the story.
dtpRef::dtpRef(const dtpXMLElement& element, dtpRef* parent) : parentRef(parent) {
    name = element.name;
    attributes = element.attributes;
    contentStart = element.contentStart;
    contentEnd = element.contentEnd;
}

dtpRef::~dtpRef() = default;

// Resolves backslash escapes: n and r both give a carriage return, t gives a tab, and another
// character stands for itself. Two backslashes followed by n therefore give one backslash and the
// letter n. A single backslash at the very end is dropped.
std::u16string dtpRef::unescapeValue(const std::u16string& stored) const {
    std::u16string value;
    value.reserve(stored.size());
    bool escaped = false;
    for (char16_t c : stored) {
        if (!escaped && c == u'\\') {
            escaped = true;
            continue;
        }
        if (escaped && (c == u'n' || c == u'r'))
            value += u'\r';
        else if (escaped && c == u't')
            value += u'\t';
        else
            value += c;
        escaped = false;
    }
    return value;
}

dtpContextID dtpRef::getContextID() const { return {}; }
dtpWorkspaceID dtpRef::getWorkspaceID() const { return {}; }
dtpVORNObjectRef dtpRef::getObjectRef() const { return {}; }

// Goes through the getters, so a derived class that overrides getObjectRef changes its key as
// well. Fields a reference does not have stay empty.
dtpFrameUpdateData::FrameKey dtpRef::frameKey() const {
    dtpFrameUpdateData::FrameKey key;
    key.context = getContextID();
    key.workspace = getWorkspaceID();
    key.object = getObjectRef();
    return key;
}

// Discards what data held before, so an override must call this first and add its own fields
// afterwards. The same object is returned.
dtpPlaceData& dtpRef::getPlaceData(dtpPlaceData& data) const {
    data = dtpPlaceData();
    data.resetForContext(getContextID());
    data.defaultText = getDefaultText();
    data.deleteBefore = getIntAttribute(kDeleteBefore);
    data.deleteAfter = getIntAttribute(kDeleteAfter);
    return data;
}

// The ending "/>" matters: textWithRefsAsTags writes a reference with such a tag as one tag, and
// others as a start and end tag around their content.
std::u16string dtpRef::getTagText() const { return toString(kSingleTag); }
dtpAttribID dtpRef::getAttribID() const { return {}; }
dtpContextID dtpRef::getVersionContextID() const { return {}; }
bool dtpRef::mapContext(const dtpContextID&) { return false; }
bool dtpRef::mapVersionContext(const dtpContextID&) { return false; }
bool dtpRef::mapWorkspace(const dtpWorkspaceID&) { return false; }
bool dtpRef::setObjectRef(const dtpVORNObjectRef&) { return false; }
std::u16string dtpRef::getVersionObject() const { return {}; }
bool dtpRef::mapVersionObject(const std::u16string&) { return false; }
bool dtpRef::isRealAttribute() const { return false; }
// The whole value is one part, so even an empty value gives a list of one element.
std::vector<std::u16string> dtpRef::splitValue(const std::u16string& value) const { return {value}; }
std::u16string dtpRef::getPlacedValue() const { return {}; }

// Empty text ends the hidden state, because the restoring and cutting code takes a reference
// without deleted text as not hidden.
void dtpRef::setTextDeleted(const std::u16string& text) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpRef", "Set text deleted to %ls\n", text.c_str());
    setAttribute(kDeletedText, text);
}

dtpVORNObjectRef dtpRef::getObjectRefFromAttributes(const std::u16string& idCode,
                                                    const std::u16string& typeCode) const {
    return getObjectRefAttributes(idCode, typeCode);
}

// Puts a backslash before each angle bracket so that it is read as text and not as a tag: a<b
// becomes a\<b.
std::u16string dtpRef::escapeTagText(const std::u16string& text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'<' || c == u'>') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

// True means the attributes were changed. An equal object, or an empty one without allowEmpty,
// leaves them alone and gives false.
bool dtpRef::replaceObjectAttributes(const dtpVORNObjectRef& object, bool allowEmpty) {
    if ((!allowEmpty && object.isEmpty()) || object == getObjectAttributes()) return false;
    setObjectRefAttributes(kObjectID, kObjectType, object);
    return true;
}

// Removes the slash, the last character but one. "<VORNCOND />" has 12 characters, so index 10
// goes and "<VORNCOND >" remains. The size check keeps the subtraction from wrapping around.
std::u16string dtpRef::startTagFromEmptyElement() const {
    std::u16string tag = toString(kSingleTag);
    if (tag.size() > 1) tag.erase(tag.size() - 2, 1);
    return tag;
}

// ---- walks and placing

namespace {

// Tagged text as the import reads it: a backslash takes the next character literally.
std::u16string unescapeTagged(const std::u16string& tagged) {
    std::u16string plain;
    plain.reserve(tagged.size());
    // The index moves past the escaped character, so a pair of backslashes gives one. A backslash
    // with nothing behind it is kept.
    for (size_t k = 0; k < tagged.size(); ++k) plain += tagged[k] == u'\\' && k + 1 < tagged.size() ? tagged[++k] : tagged[k];
    return plain;
}

// Builds every reference in [start, end) of the text, at any depth, and asks it whether it can
// fetch; false at the first that cannot or beyond the nesting limit.
bool allFetchable(const std::u16string& text, int64_t start, int64_t end, dtpRef* parent, dtpPageItemText& item,
                  int32_t depth) {
    // Ends the recursion on deeply nested text, which then counts as not fetchable.
    if (depth >= dtpRef::kMaxNestingDepth) return false;
    dtpVORNTextIterator iterator(text);
    iterator.setPosition(start);
    iterator.setEnd(end);
    while (iterator.next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = item.getRefAt(&iterator, skipped, parent);
        if (!reference) continue;
        if (!reference->canFetch(item)) return false;
        // Content offsets are relative to the element. With base 20 and offsets 8 and 30 the
        // recursion covers [28, 50) of the same string, with this reference as parent.
        const int64_t base = iterator.getStart();
        if (iterator.contentEnd > iterator.contentStart &&
            !allFetchable(text, base + iterator.contentStart, base + iterator.contentEnd, reference.get(), item,
                          depth + 1))
            return false;
    }
    return true;
}

}  // namespace

// restoreDeletedText calls this before and after an import and takes the difference as the length
// of the imported text.
int64_t dtpRef::storyEnd(dtpPageItemTextHelper& textHelper) {
    int32_t start = 0, end = 0, last = 0;
    textHelper.getTextRange(start, end, last, nullptr, nullptr);
    return last;
}

// The caller owns the iterator and must handle null: processRange and visitNestedRefs then fail,
// while textWithRefsAsTags falls back to plain text.
std::unique_ptr<dtpVORNTextIterator> dtpRef::rangeIterator(dtpPageItemTextHelper& textHelper, int64_t start,
                                                           int64_t end) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory)) return nullptr;
    std::unique_ptr<dtpVORNTextIterator> iterator = factory->createTextIterator(textHelper);
    if (!iterator) {
        DTP_LOG(dtpLog::kInfo, "No text iterator for [%lld, %lld)\n", static_cast<long long>(start),
                static_cast<long long>(end));
        return nullptr;
    }
    iterator->setStart(start);
    iterator->setEnd(end);
    return iterator;
}

// Counts the parents, so the outermost reference has depth 0.
int32_t dtpRef::getDepth() const {
    int32_t depth = 0;
    for (const dtpRef* ref = parentRef; ref; ref = ref->parentRef) ++depth;
    return depth;
}

// Asks whether references one level below this one may still be built. If the limit were 8, a
// reference at depth 6 would pass and one at depth 7 would fail.
dtpStatus dtpRef::checkDepth() const {
    if (getDepth() + 1 < kMaxNestingDepth) return dtpStatus::ok();
    return DTP_FAIL(dtpLog::kError, dtpStatus::kInvalidInput, "References nested deeper than %d levels in %ls\n",
                    kMaxNestingDepth, toString(kSingleTag).c_str());
}

dtpRef& dtpRef::outermost() { return parentRef ? parentRef->outermost() : *this; }

// Goes depth first: a nested reference walks its own content before the running operation is
// applied to it. Without a text, or with empty content, there is nothing to do and the result is
// true; the first failure ends the walk.
bool dtpRef::visitNestedRefs(dtpVORNTextIterator& iterator, dtpPageItemText* item) {
    dtpPageItemTextHelper* textHelper = item ? item->getTextHelper() : nullptr;
    // A nested reference whose own references the parent's walk has handed on already is not
    // walked again by its running operation: each level would otherwise double the work.
    if (!textHelper || nestedWalked) return true;
    const int64_t base = iterator.getStart();
    const int64_t start = base + iterator.contentStart;
    const int64_t end = base + iterator.contentEnd;
    if (end <= start) return true;
    if (!checkDepth()) return false;
    std::unique_ptr<dtpVORNTextIterator> nestedIterator = rangeIterator(*textHelper, start, end);
    if (!nestedIterator) return false;
    while (nestedIterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> nested = item->getRefAt(nestedIterator.get(), skipped, this);
        if (!nested) {
            // A skipped position counts as content although no reference was built for it.
            hasContent = hasContent || skipped;
            continue;
        }
        // The nested reference works with the same targets as this one and passes them on to its
        // own nested references.
        nested->queryHolder = queryHolder;
        nested->updateData = updateData;
        nested->useCurrentText = useCurrentText;
        const bool walked = nested->visitNestedRefs(*nestedIterator, item);
        // Set after the walk, since visitNestedRefs returns at once when it is set and the deeper
        // references would be left out. It then stops the operation applied next from walking the
        // same content again.
        nested->nestedWalked = true;
        if (!walked || !applyToNested(*nestedIterator, item, *nested, nestedIterator->getStart(), nestedIterator->getEnd()))
            return false;
    }
    return true;
}

bool dtpRef::applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested, int64_t start,
                           int64_t end) {
    // Climbs to the outermost reference, whose fields tell which operation is running.
    if (parentRef) return parentRef->applyToNested(iterator, item, nested, start, end);
    // An update sets both pointers, so this test must come before the one for queryHolder alone;
    // otherwise an update would add queries but no entries.
    if (updateData && queryHolder)
        return nested.getUpdateData(*updateData, *queryHolder, iterator, item, start, useCurrentText);
    if (queryHolder) return nested.addDBQueryTo(*queryHolder, iterator, item, false);
    if (collectSet) return nested.collectObjectRefs(*collectSet, iterator, item);
    return true;
}

// The holder is remembered just for the walk, where applyToNested finds it, and is cleared on
// failure too, so that a later operation is not taken for a query.
bool dtpRef::addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item, bool) {
    queryHolder = &queries;
    const bool ok = visitNestedRefs(iterator, item);
    queryHolder = nullptr;
    return ok;
}

bool dtpRef::collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                               dtpPageItemText* item) {
    collectSet = &objects;
    const bool ok = visitNestedRefs(iterator, item);
    collectSet = nullptr;
    return ok;
}

// Setting both pointers is what marks the walk as an update. The base reference adds no entry for
// itself; entries come from the nested references.
bool dtpRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                           dtpPageItemText* item, int64_t, bool currentText) {
    useCurrentText = currentText;
    queryHolder = &queries;
    updateData = &data;
    const bool ok = visitNestedRefs(iterator, item);
    queryHolder = nullptr;
    updateData = nullptr;
    return ok;
}

bool dtpRef::process(dtpVORNTextIterator*, dtpPageItemText*, bool) { return true; }

// The request passes through each parent, which may override it, before the outermost reference
// hands it to the item. Without an item it fails.
bool dtpRef::performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject) {
    if (parentRef) return parentRef->performAction(item, reference, attributeObject);
    return item && item->performAction(reference, attributeObject);
}

bool dtpRef::hasValue(dtpPageItemText*) { return false; }
bool dtpRef::canFetch(dtpPageItemText&) { return true; }

bool dtpRef::canFetchDeletedText(dtpPageItemText& item) {
    // The stored text is tagged text with escapes, so it is unescaped into a copy before the
    // iterator searches it; the story is not touched. Text without references counts as fetchable.
    const std::u16string text = unescapeTagged(getDeletedText());
    return allFetchable(text, 0, static_cast<int64_t>(text.size()), this, item, getDepth() + 1);
}
// pendingRef is the nested reference that processNextRef kept because it was not finished; without
// one, placing is complete.
bool dtpRef::isPlaced() const { return pendingRef ? pendingRef->isPlaced() : true; }
void dtpRef::updateAfterMove() {}
bool dtpRef::continuePlace(dtpPageItemText* item) { return pendingRef ? pendingRef->continuePlace(item) : isPlaced(); }
bool dtpRef::collectRefsInDeletedText(dtpVORNTextIterator&, dtpPageItemText*, dtpFrameUpdateData::UpdateItem&) {
    return false;
}

// One nested reference with content is enough here, unlike in a conditional reference with "RA".
// The pointer stays with the caller, which may keep an unfinished reference as pendingRef.
bool dtpRef::processSubRef(std::unique_ptr<dtpRef>& nested, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                           bool skipped) {
    if (!nested) {
        hasContent = hasContent || skipped;
        return true;
    }
    const bool ok = nested->process(&iterator, &item, false);
    hasContent = hasContent || nested->hasContent;
    return ok;
}

std::u16string dtpRef::plannedPageOf(dtpPageItem* item) {
    return item ? item->getPlaceDataHolder().plannedPageID : std::u16string();
}

// The status is used as a condition by process, so a missing iterator, item or text ends
// processing before anything is changed.
dtpStatus dtpRef::checkProcessable(const dtpVORNTextIterator* iterator, dtpPageItemText* item) const {
    if (iterator && item && item->getTextHelper()) return dtpStatus::ok();
    return DTP_FAIL(dtpLog::kInfo, dtpStatus::kInvalidInput, "%ls not processed: no iterator or text\n",
                    toString(kSingleTag).c_str());
}

// Walks [start, end) with an iterator of its own. dtpCondRef::process releases its iterator before
// the call and resumes it afterwards, because nested references edit the story.
bool dtpRef::processRange(int64_t start, int64_t end, dtpPageItemText* item) {
    if (!item) {
        DTP_ERROR_MESSAGE("dtpRef::processRange - invalid argument(s)\n");
        return false;
    }
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    if (!textHelper) {
        DTP_LOG(dtpLog::kInfo, "No text to process in %ls\n", toString(kSingleTag).c_str());
        return false;
    }
    if (!checkDepth()) return false;
    std::unique_ptr<dtpVORNTextIterator> iterator = rangeIterator(*textHelper, start, end);
    if (!iterator) return false;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        // A frame that grows with its text waits until it has grown to show the reference.
        if (!iterator->currentInFrame() && item->getOversetState() == dtpPageItemText::kOversetDoesNotFit && textHelper->isSetHeightToContent()) {
            DTP_LOG(dtpLog::kInfo, "Reference at %lld waits for its frame to grow\n",
                    static_cast<long long>(iterator->getStart()));
            // References before this one have been processed already; false tells the caller that
            // the range is not complete.
            return false;
        }
        if (!processNextRef(*iterator, *item)) return false;
        // A nested reference that is not fully placed stops the walk without an error. The
        // references behind it are not processed by this call.
        if (!isPlaced()) return true;
    }
    return true;
}

bool dtpRef::processNextRef(dtpVORNTextIterator& iterator, dtpPageItemText& item) {
    bool skipped = false;
    std::unique_ptr<dtpRef> nested = item.getRefAt(&iterator, skipped, this);
    const bool ok = processSubRef(nested, iterator, item, skipped);
    // processSubRef may have moved the reference away, as dtpCondRef does; the pointer is then
    // null and nothing is kept here.
    if (nested && !nested->isPlaced()) pendingRef = std::move(nested);
    return ok;
}

// Widens the tag's range by the neighbouring text to delete, limited to what is there. For a tag
// at [100, 101), with 5 wanted and a run length of 3 before it, 4 wanted and an anchor offset of 2
// after it, the range is [97, 103).
bool dtpRef::getDeleteRange(dtpVORNTextIterator& iterator, int64_t& start, int64_t& end) const {
    const int32_t deleteBefore = getIntAttribute(kDeleteBefore);
    const int32_t deleteAfter = getIntAttribute(kDeleteAfter);
    if (deleteBefore == 0 && deleteAfter == 0) return false;
    const int64_t before = std::min(iterator.getRunLength(), deleteBefore);
    const int64_t tagStart = iterator.getStart();
    const int64_t tagEnd = iterator.getEnd();
    int64_t after = 0;
    if (deleteAfter > 0) {
        // The offset is read after a step forward. The tag's bounds were therefore taken before,
        // and the iterator is set back to the end of the tag afterwards.
        iterator.next();
        after = std::min(iterator.getFirstAnchorOffset(), deleteAfter);
        iterator.setPosition(tagEnd);
    }
    start = tagStart - before;
    end = tagEnd + after;
    return end > start;
}

// True means that the reference is hidden, either already or by this call. Content, a default text
// or missing delete lengths leave the story as it is and give false.
bool dtpRef::cutToDeletedText(int64_t position, dtpVORNTextIterator& iterator, dtpPageItemTextHelper* textHelper) {
    if (hasContent || !getDefaultText().empty() || !textHelper) return false;
    if (!getDeletedText().empty()) return true;
    const int32_t deleteBefore = getIntAttribute(kDeleteBefore);
    const int32_t deleteAfter = getIntAttribute(kDeleteAfter);
    if (deleteBefore == 0 && deleteAfter == 0) return false;
    const int64_t before = std::min(iterator.getRunLength(), deleteBefore);
    const int64_t start = position - before;
    int64_t end = iterator.getEnd();
    int64_t after = 0;
    if (deleteAfter > 0) {
        iterator.next();
        after = std::min(iterator.getFirstAnchorOffset(), deleteAfter);
    }
    end += after;
    iterator.setPosition(end);
    iterator.release();
    std::u16string text = textHelper->getText(index32(start), index32(end), false);
    // The tags go between the element and its neighbours. With two characters before and one
    // after, "abXc" becomes "ab", open tag, "X", close tag, "c". The close tag is placed counting
    // from the end, so the open tag inserted first does not shift it. The minimum keeps both
    // positions inside the text if less was returned.
    text.insert(std::min(static_cast<size_t>(before), text.size()), getOpenTagText());
    text.insert(text.size() - std::min(static_cast<size_t>(after), text.size()), getCloseTagText());
    // Stored before the marker is imported, since the marker is made from this reference.
    setTextDeleted(text);
    textHelper->deleteText(index32(start), index32(end));
    textHelper->importTaggedTextAndMark(u"", *this, index32(start));
    iterator.resume(-1);
    return true;
}

// Replaces the marker with the stored text. kNothing means there was none, kFailed that the data
// could not be fetched or that nested processing failed.
dtpRef::Restore dtpRef::restoreDeletedText(int64_t position, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                                           bool processNested) {
    const std::u16string deleted = getDeletedText();
    dtpPageItemTextHelper* textHelper = item.getTextHelper();
    if (deleted.empty() || !textHelper) return Restore::kNothing;
    // Checked before the first edit, so on failure the marker and its stored text both remain.
    if (processNested && !canFetchDeletedText(item)) {
        DTP_LOG(dtpLog::kInfo, "Deleted text of %ls kept: its data cannot be fetched\n", toString(kSingleTag).c_str());
        return Restore::kFailed;
    }
    const int64_t end = iterator.getEnd();
    iterator.release();
    textHelper->deleteText(index32(position), index32(end));
    const int64_t before = storyEnd(*textHelper);
    textHelper->importTaggedText(deleted, index32(position), false);
    // The length of the stored string is no measure, because tags and escapes count in it. If the
    // story ends at 500 before the import and at 530 after it, the walk covers 30 positions from
    // the marker's position.
    const int64_t length = storyEnd(*textHelper) - before;
    Restore result = Restore::kRestored;
    int64_t resumeAt = position;
    if (processNested) {
        if (!checkDepth()) result = Restore::kFailed;
        std::unique_ptr<dtpVORNTextIterator> nestedIterator =
            result == Restore::kFailed ? nullptr : rangeIterator(*textHelper, position, position + length);
        int32_t count = 0;
        while (nestedIterator && nestedIterator->next() != dtpVORNTextIterator::kNone) {
            bool skipped = false;
            std::unique_ptr<dtpRef> nested = item.getRefAt(nestedIterator.get(), skipped, this);
            if (!nested) {
                count += skipped ? 1 : 0;
                continue;
            }
            // A failure is remembered but does not end the loop, so the remaining references are
            // still processed.
            if (!nested->process(nestedIterator.get(), &item, false)) result = Restore::kFailed;
            count += nested->hasContent ? 1 : 0;
        }
        // After processing, the caller's iterator continues behind the restored text; without
        // processing it resumes at its start.
        if (nestedIterator) resumeAt = nestedIterator->getEnd();
        if (count > 0) hasContent = true;
    }
    iterator.resume(resumeAt);
    // The text is back in the story by now, so it is cleared even when nested processing failed.
    setTextDeleted(u"");
    return result;
}

// Copies the text piece by piece, with each reference written as tags so that it can be built
// again after an import. For [0, 50) with a reference at [10, 30) and content offsets 1 and 19 it
// joins plain [0, 10), the start tag, the content [11, 29), the end tag and plain [30, 50).
std::u16string dtpRef::textWithRefsAsTags(dtpPageItemText& item, int64_t start, int64_t end, int32_t depth,
                                          bool formatted) {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    const auto plain = [&](int64_t from, int64_t to) { return textHelper.getText(index32(from), index32(to), formatted); };
    // A tag over [from, to): as it is, or escaped in the formatting of its range.
    const auto addTag = [&](std::u16string& text, const std::u16string& tag, int64_t from, int64_t to) {
        if (formatted)
            textHelper.appendTagFormatting(text, escapeTagText(tag), index32(from), index32(to));
        else
            text += tag;
    };
    std::unique_ptr<dtpVORNTextIterator> iterator =
        depth < kMaxNestingDepth ? rangeIterator(textHelper, start, end) : nullptr;
    // Beyond the nesting limit the text is still returned, but references in it are not turned
    // into tags.
    if (!iterator) return plain(start, end);
    std::u16string text;
    int64_t done = start;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        // Literal tags are part of the plain text already; writing them here would double them.
        if (iterator->getKind() != dtpVORNTextIterator::kRefForm) continue;
        const int64_t from = iterator->getStart();
        const int64_t to = iterator->getEnd();
        bool skipped = false;
        std::unique_ptr<dtpRef> nested = item.getRefAt(iterator.get(), skipped, this);
        // Leaving done where it is makes the next plain piece include this range.
        if (!nested) continue;
        text += plain(done, from);
        const std::u16string tag = nested->getTagText();
        if (tag.ends_with(u"/>")) {
            addTag(text, tag, from, to);
        } else {
            addTag(text, nested->toString(kStartTag), from, from + iterator->contentStart);
            text += textWithRefsAsTags(item, from + iterator->contentStart, from + iterator->contentEnd, depth + 1,
                                       formatted);
            addTag(text, nested->toString(kEndTag), from + iterator->contentEnd, to);
        }
        done = to;
    }
    return text + plain(done, end);
}

