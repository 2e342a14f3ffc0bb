// The conditional reference: its data, processing its content and its update data.

#include "dtpCondRef.h"

#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpTextRef.h"
#include "dtpVORNTextIterator.h"

namespace {

constexpr int32_t kConditionalArea = 1;

}  // namespace

// Has no parent, so getDepth gives 0 for a reference built this way.
dtpCondRef::dtpCondRef(const dtpPlaceData& data) : dtpRef(data, nullptr) {
    name = kTagName;
    setBoolAttribute(kRequireAll, data.conditionRA);
}

dtpCondRef::dtpCondRef(const dtpXMLElement& element, dtpRef* parent) : dtpRef(element, parent) {}

std::u16string dtpCondRef::getOpenTagText() const { return wasTagForm ? std::u16string() : getTagText(); }

std::u16string dtpCondRef::getCloseTagText() const { return wasTagForm ? std::u16string() : getEndTag(); }

// The base call comes first because it overwrites data with a fresh dtpPlaceData; fields set
// before it would be lost.
dtpPlaceData& dtpCondRef::getPlaceData(dtpPlaceData& data) const {
    dtpRef::getPlaceData(data);
    data.conditionRA = requiresAll();
    data.structureRefKind = kConditionalArea;
    return data;
}

// ---- processing and update data

dtpCondRef::~dtpCondRef() { deleteChildren(); }

// Destroys the kept references from last to first and leaves the list empty, so a second call, as
// from the destructor, does nothing.
void dtpCondRef::deleteChildren() {
    while (!childRefs.empty()) childRefs.pop_back();
}

// process sets hasContent to true before the walk. With "RA" this method can only clear it, so one
// reference without content decides for the whole text. Without "RA" the base method can only add
// to it, so it stays true and the text is shown.
bool dtpCondRef::processSubRef(std::unique_ptr<dtpRef>& nested, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                               bool skipped) {
    if (requiresAll()) {
        if (nested) {
            if (!nested->process(&iterator, &item, false)) return false;
            if (!nested->getHasContent()) hasContent = false;
        } else if (!skipped) {
            // A position that gave no reference and was not reported as skipped counts as missing
            // content; a skipped one leaves hasContent as it is.
            hasContent = false;
        }
    } else if (!dtpRef::processSubRef(nested, iterator, item, skipped)) {
        return false;
    }
    if (requiresAll() && !hasContent) {
        deleteChildren();
        return true;
    }
    // Moving empties the caller's pointer, so processNextRef does not keep the same reference as
    // pendingRef. isPlaced and continuePlace therefore go by childRefs here.
    if (nested) childRefs.push_back(std::move(nested));
    return true;
}

bool dtpCondRef::isPlaced() const {
    for (const auto& child : childRefs)
        if (!child->isPlaced()) return false;
    return true;
}

void dtpCondRef::updateAfterMove() {
    for (const auto& child : childRefs) child->updateAfterMove();
}

// Children already placed are passed over, so the call can be repeated; the first child that
// cannot go on ends it with false.
bool dtpCondRef::continuePlace(dtpPageItemText* item) {
    for (const auto& child : childRefs)
        if (!child->isPlaced() && !child->continuePlace(item)) return false;
    return true;
}

void dtpCondRef::restoreNestedDeletedText(dtpPageItemText& item, int64_t start, int64_t end, dtpRef* parent) {
    dtpPageItemTextHelper* textHelper = item.getTextHelper();
    std::unique_ptr<dtpVORNTextIterator> iterator = textHelper ? rangeIterator(*textHelper, start, end) : nullptr;
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> nested = item.getRefAt(iterator.get(), skipped, parent);
        if (nested) nested->restoreDeletedText(iterator->getStart(), *iterator, item, false);
    }
}

// Processes the content first and then lets hasContent decide: shown text keeps its place, hidden
// text is rebuilt as tags and stored in "DELT". The iterator is released before each edit of the
// story and resumed after it, and its end is read again because the edits move it.
bool dtpCondRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    if (!checkProcessable(iterator, item) || item->isConditionPass()) return false;
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    wasTagForm = iterator->getKind() == dtpVORNTextIterator::kTagForm;
    const int64_t start = iterator->getStart();
    const int64_t end = iterator->getEnd();
    // The content offsets count from the start of the element: start 100 with offsets 10 and 25
    // gives the content [110, 125).
    const int64_t contentFrom = start + contentStart;
    const int64_t contentTo = start + contentEnd;
    const int32_t endTagLength = static_cast<int32_t>(getEndTag().size());
    // The content lies inside the element, and in tag form the end tag right behind it.
    if (start < 0 || contentFrom < start || contentTo < contentFrom || contentTo > end) {
        DTP_LOG(dtpLog::kError, "Conditional text at %lld has its content outside the element\n",
                static_cast<long long>(start));
        return false;
    }
    if (wasTagForm && contentTo + endTagLength != end) {
        // An empty element "<VORNCOND />" encloses nothing: like a start tag that is never closed,
        // it stays text, and counts as a position without content.
        DTP_LOG(dtpLog::kWarning, "Conditional tag without end tag at %lld left as text\n",
                static_cast<long long>(start));
        // The true below lets the parent's walk go on, while the missing content makes a parent
        // with "RA" hide its own text.
        hasContent = false;
        return true;
    }

    if (!wasTagForm) {
        // The stored text includes this conditional's own tags, so restoring it with processing
        // builds a new reference in tag form that does the work. This one is then finished, and
        // goes on only if nothing was hidden.
        const Restore restored = restoreDeletedText(start, *iterator, *item, true);
        if (restored != Restore::kNothing) return restored == Restore::kRestored;
    }
    iterator->release();
    hasContent = true;
    const bool ok = processRange(contentFrom, contentTo, item);
    iterator->resume(-1);
    if (!ok) return false;
    const int64_t nestedEnd = iterator->getEnd();

    if (hasContent) {
        if (!wasTagForm) return true;
        // Tag form: the content stays, marked; the literal tags go.
        iterator->release();
        // Nested references may have changed the length. With contentTo 125, end 136 and nestedEnd
        // 140 the content grew by 4, so the end tag now starts at 129. It is deleted before the
        // start tag, because deleting from the back keeps the earlier offsets valid.
        const int64_t endTag = contentTo + (nestedEnd - end);
        textHelper->deleteText(index32(endTag), index32(endTag + endTagLength));
        textHelper->markRange(*this, index32(contentFrom), index32(endTag));
        textHelper->deleteText(index32(start), index32(contentFrom));
        iterator->resume(-1);
        return true;
    }

    iterator->release();
    // Nested references may have hidden text of their own. It is put back first, so that the text
    // stored below holds it in full.
    restoreNestedDeletedText(*item, contentFrom, nestedEnd, this);
    iterator->resume(-1);
    const int64_t tagEnd = iterator->getEnd();
    // Cleared before getTagText is called, so that the stored start tag does not carry deleted
    // text itself.
    setTextDeleted(u"");
    // With tagEnd 140 and an end tag of 11 characters the content ends at 129 in tag form; in
    // reference form it ends one position before the element does, at 139.
    const int64_t contentLast = wasTagForm ? tagEnd - endTagLength : tagEnd - 1;
    const std::u16string hidden = getTagText() + textWithRefsAsTags(*item, contentFrom, contentLast, getDepth()) + getEndTag();
    int64_t deleteStart = 0;
    int64_t deleteEnd = 0;
    if (getDeleteRange(*iterator, deleteStart, deleteEnd)) {
        std::u16string deleted;
        // Neighbouring text that goes with the element is stored around it in story order. For an
        // element at [100, 140) and a delete range of [98, 143), "DELT" gets two characters, the
        // tagged text, then three characters.
        if (deleteStart < start) deleted = textHelper->getText(index32(deleteStart), index32(start), false);
        deleted += hidden;
        const int64_t last = iterator->getEnd();
        if (last < deleteEnd) {
            deleted += textHelper->getText(index32(last), index32(deleteEnd), false);
            iterator->advance(deleteEnd - last);
        }
        setTextDeleted(deleted);
        iterator->release();
        textHelper->deleteText(index32(deleteStart), index32(deleteEnd));
        textHelper->importTaggedTextAndMark(u"", *this, index32(deleteStart));
    } else {
        setTextDeleted(hidden);
        iterator->release();
        if (wasTagForm) {
            textHelper->deleteText(index32(start), index32(tagEnd));
            textHelper->importTaggedTextAndMark(getDefaultText(), *this, index32(start));
        } else {
            // In reference form the element is a marked range already, so its text is exchanged in
            // place; literal tags have to be deleted and a new marker imported.
            textHelper->modifyResolvedAttrib(getDefaultText(), *this, index32(start), index32(tagEnd));
        }
    }
    iterator->resume(-1);
    return true;
}

template <class Visit>
void dtpCondRef::forDeletedTextRefs(dtpPageItemText* item, bool firstOnly, Visit& visit) {
    if (!item) return;
    const std::u16string deleted = getDeletedText();
    dtpVORNTextIterator elements(deleted);
    while (elements.next() != dtpVORNTextIterator::kNone) {
        dtpVORNTextIterator content(deleted);
        content.setPosition(elements.getStart() + elements.contentStart);
        content.setEnd(elements.getStart() + elements.contentEnd);
        visit.beginElement();
        while (content.next() != dtpVORNTextIterator::kNone) {
            bool skipped = false;
            std::unique_ptr<dtpRef> nested = item->getRefAt(&content, skipped, this);
            if (nested) visit(*nested, content);
        }
        visit.endElement(elements);
        if (firstOnly) return;
    }
}

bool dtpCondRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                               dtpPageItemText* item, int64_t position, bool currentText) {
    if (getDeletedText().empty())
        return item ? dtpRef::getUpdateData(data, queries, iterator, item, position, currentText) : true;
    // One entry per hidden element, keyed by what all its references share.
    struct Entry {
        dtpFrameUpdateData& data;
        dtpQueryHolder& queries;
        dtpVORNTextIterator& marker;
        dtpPageItemText* item;
        dtpFrameUpdateData::FrameKey key;
        bool first = true;
        bool ok = true;

        void beginElement() {
            key = {};
            first = true;
        }
        void operator()(dtpRef& nested, dtpVORNTextIterator& at) {
            // The call stands before "&& ok" so that the queries of later references are still
            // added after one has failed.
            ok = nested.addDBQueryTo(queries, at, item, false) && ok;
            if (first) {
                key = nested.frameKey();
                first = false;
                return;
            }
            // A field on which the references differ is emptied and stays empty. Two references
            // with the same context but different objects give a key with that context and no
            // object.
            if (key.context != nested.getContextID()) key.context = dtpContextID();
            if (key.workspace != nested.getWorkspaceID()) key.workspace = dtpWorkspaceID();
            if (!(key.object == nested.getObjectRef())) key.object = dtpVORNObjectRef();
        }
        void endElement(const dtpVORNTextIterator&) {
            dtpFrameUpdateData::UpdateItem entry;
            entry.kind = dtpFrameUpdateData::kConditionalRef;
            // The hidden references have no position in the story, so the entry takes the marker's
            // range.
            entry.start = index32(marker.getStart());
            entry.end = index32(marker.getEnd());
            data.addUpdateItem(key, entry);
        }
    } entry{data, queries, iterator, item, {}};
    forDeletedTextRefs(item, false, entry);
    return entry.ok;
}

bool dtpCondRef::collectRefsInDeletedText(dtpVORNTextIterator&, dtpPageItemText* item,
                                          dtpFrameUpdateData::UpdateItem& updateItem) {
    struct Check {
        dtpPageItemText* item;
        dtpFrameUpdateData::UpdateItem& updateItem;
        bool unchanged = true;

        void beginElement() {}
        void endElement(const dtpVORNTextIterator&) {}
        void operator()(dtpRef& nested, dtpVORNTextIterator&) {
            const dtpFetchResult<std::u16string> value = dtpTextRef::getDBValue(
                nested.getContextID(), nested.getWorkspaceID(), nested.getObjectRef(), nested.getAttribID(),
                nested.getVersionObject(), u"", u"", item->getPlaceDataHolder().plannedPageID);
            // Recorded for each reference visited, whether or not its value counts as a change.
            updateItem.changedAttributes.insert(nested.getAttribID());
            if (!value.failed && !value.value.empty()) unchanged = false;
        }
    } check{item, updateItem};
    // Looks at the first hidden element only. Without an item or without references nothing is
    // visited, and the result is true.
    forDeletedTextRefs(item, true, check);
    return check.unchanged;
}
