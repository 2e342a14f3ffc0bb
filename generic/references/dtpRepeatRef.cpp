// The repeat reference: its settings and line styles, its nested walks and queries, and placing its blocks.

#include "dtpRepeatRef.h"

#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpRefBlocks.h"
#include "dtpRepeatObjectRef.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNTextIterator.h"

namespace {

// Value of structureRefKind for a repeat. The constants of the same name in dtpFrameUpdateData and
// dtpUpdateCounts are separate and are written with their class name.
constexpr int32_t kRepeatArea = 0;
// The place data's repeat block, in its order.
const char16_t* const kRepeatBlock[] = {dtpRepeatRef::kFirstLineStyle, dtpRepeatRef::kEvenLineStyle,
                                        dtpRepeatRef::kOddLineStyle,   dtpRepeatRef::kLastEvenLineStyle,
                                        dtpRepeatRef::kLastOddLineStyle, dtpRepeatRef::kNodeFilter};

}  // namespace

// Slot k of repeatSeparators becomes the attribute kRepeatBlock[k], so the list may not be longer
// than that table and both must keep the same order. getPlaceData reads them back by the same
// index.
dtpRepeatRef::dtpRepeatRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    setAttribute(kSeparator, data.repeatSeparator);
    for (size_t k = 0; k < data.repeatSeparators.size(); ++k) setAttribute(kRepeatBlock[k], data.repeatSeparators[k]);
}

dtpRepeatRef::dtpRepeatRef(const dtpXMLElement& element, dtpRef* parent) : dtpVersionedRef(element, parent) {}

dtpPlaceData& dtpRepeatRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.structureRefKind = kRepeatArea;
    data.repeatSeparator = getAttribute(kSeparator);
    for (size_t k = 0; k < data.repeatSeparators.size(); ++k) data.repeatSeparators[k] = getAttribute(kRepeatBlock[k]);
    // The last slot is the node filter; the value from getNodeFilter replaces the plain attribute
    // copied by the loop.
    data.repeatSeparators.back() = getNodeFilter();
    return data;
}

std::u16string dtpRepeatRef::getNodeFilter() const {
    std::u16string filter;
    getNodeFilterAttribute(kNodeFilter, filter);
    return filter;
}

// n counts from 0, so an even n is an odd line. With four blocks (last = 3) the styles are first,
// even, odd, last even. A first-line attribute wins by being present, even when empty, while the
// two last-line styles count only when not empty and otherwise fall back to the plain odd or even
// style. A single block without a first-line style takes the last odd one.
std::u16string dtpRepeatRef::chooseLineStyle(size_t n, size_t last) const {
    const std::u16string& lastOdd = getAttribute(kLastOddLineStyle);
    const std::u16string& lastEven = getAttribute(kLastEvenLineStyle);
    if (n == 0) {
        if (hasAttribute(kFirstLineStyle)) return getAttribute(kFirstLineStyle);
        return last == 0 && !lastOdd.empty() ? lastOdd : getAttribute(kOddLineStyle);
    }
    if (n % 2 == 1) return n == last && !lastEven.empty() ? lastEven : getAttribute(kEvenLineStyle);
    return n == last && !lastOdd.empty() ? lastOdd : getAttribute(kOddLineStyle);
}

// ---- nested walks, queries and processing

namespace {

// The control character between the two parts keeps pairs such as "1" + "23" and "12" + "3" from
// giving the same key.
std::u16string objectKey(const dtpVORNObjectRef& object) { return object.objectID + u'\x1f' + object.objectTypeID; }

}  // namespace

// An empty object gives a default result without a request. The children are asked for under a
// source reference derived from the node filter, the same one getUpdateData puts in its key.
dtpFetchResult<std::vector<dtpObjectDetail>> dtpRepeatRef::loadObjects(const std::u16string& plan) const {
    using Result = dtpFetchResult<std::vector<dtpObjectDetail>>;
    const dtpVORNObjectRef object = getObjectRef();
    if (object.isEmpty()) return Result();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return Result::failure(dtpFetchReason::kNotConnected);
    return retrieval->fetchRefObjects(getContextID(), getWorkspaceID(), object, getVersionObject(),
                                      dtpAttribID::pseudoChildrenID(getNodeFilter()).sourceRef, plan);
}

// A default text settles the answer without a fetch. A failed fetch also counts as a value, so the
// area is not taken for empty because the server gave no answer. Otherwise one value, asset,
// filled group or table with both rows and columns in one of the objects is enough.
bool dtpRepeatRef::hasValue(dtpPageItemText* item) {
    if (!getDefaultText().empty()) return true;
    const dtpFetchResult<std::vector<dtpObjectDetail>> objects = loadObjects(plannedPageOf(item));
    if (objects.failed) return true;
    for (const dtpObjectDetail& detail : objects.value) {
        for (const dtpAttributeValue& value : detail.attributes)
            if (!value.values.empty() || !value.assets.empty()) return true;
        for (const dtpTable& table : detail.tables)
            if (!table.fRows.empty() && !table.fColumns.empty()) return true;
        for (const dtpAttributeGroupValue& group : detail.attributeGroupValues)
            if (!group.values.empty()) return true;
        if (!detail.assets.empty()) return true;
    }
    return false;
}

// The targets that are set decide what happens: both updateData and queryHolder mean update data,
// queryHolder alone means a query, and neither means that collecting the object was all there was
// to do. Collecting comes first because getUpdateData runs it together with the other two.
bool dtpRepeatRef::applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested, int64_t start,
                                 int64_t) {
    if (collectSet && !nested.getObjectRef().isEmpty()) collectSet->insert(nested.getObjectRef());
    if (updateData && queryHolder)
        return nested.getUpdateData(*updateData, *queryHolder, iterator, item, start, useCurrentText);
    if (!queryHolder) return true;
    // The nested query names no object of its own: it goes under the repeat's children.
    nested.performAction(item, nested, false);
    // The object is removed after performAction, since that call may itself write one. The true
    // passed on makes a nested repeat enter its query with an empty object too.
    nested.removeAttribute(kObjectID);
    nested.removeAttribute(kObjectType);
    return nested.addDBQueryTo(*queryHolder, iterator, item, true);
}

// Each call must be matched by leaveRepeat on the same holder; queries added in between go under
// this repeat.
void dtpRepeatRef::enterRepeatQuery(dtpQueryHolder& queries, const dtpVORNObjectRef& object,
                                    dtpPageItemText* item) const {
    queries.setRoot(getContextID(), getWorkspaceID(), object, getVersionObject(), plannedPageOf(item));
    queries.enterRepeat(getNodeFilter());
}

// performAction runs first so that the query root uses the updated context and object. leaveRepeat
// is called even when the nested walk failed, which keeps enter and leave paired.
bool dtpRepeatRef::addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                                bool nestedInRepeat) {
    performAction(item, *this, false);
    enterRepeatQuery(queries, nestedInRepeat ? dtpVORNObjectRef() : getObjectRef(), item);
    const bool ok = dtpRef::addDBQueryTo(queries, iterator, item, false);
    queries.leaveRepeat();
    return ok;
}

bool dtpRepeatRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                                 dtpPageItemText* item, int64_t position, bool currentText) {
    // The range is taken before the nested walk uses the iterator.
    const int64_t start = iterator.getStart();
    const int64_t end = iterator.getEnd();
    std::set<dtpVORNObjectRef> placed;
    if (!currentText) collectSet = &placed;
    const bool ok = dtpRef::getUpdateData(data, queries, iterator, item, position, currentText);
    // The set is a local of this call, so the pointer must not outlive the walk.
    collectSet = nullptr;
    if (currentText) return ok;
    // Entered and left with nothing in between, this adds the repeat itself without nested
    // queries. The entry below is added even when the walk failed; the failure only shows in the
    // return value.
    enterRepeatQuery(queries, getObjectRef(), item);
    queries.leaveRepeat();
    dtpFrameUpdateData::FrameKey key = frameKey();
    key.sourceRef = dtpAttribID::pseudoChildrenID(getNodeFilter()).sourceRef;
    dtpFrameUpdateData::UpdateItem entry;
    entry.kind = dtpFrameUpdateData::kRepeatArea;
    entry.attribute.sourceRef = key.sourceRef;
    entry.start = index32(start);
    entry.end = index32(end);
    entry.placedObjects = placed;
    data.addUpdateItem(key, entry);
    return ok;
}

// A tag-form area is expanded from its template, a ref-form area is reconciled with the current
// objects during a repeat-area update, and in other cases its existing blocks are processed
// without fetching the object list.
bool dtpRepeatRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    if (!checkProcessable(iterator, item) || item->isConditionPass()) return false;
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    const bool tagForm = iterator->getKind() != dtpVORNTextIterator::kRefForm;
    const int64_t start = iterator->getStart();
    // This comes before loadObjects because it can change the context or object that is fetched.
    const bool changed = performAction(item, *this, false);
    const bool reconcile = !tagForm && item->isRepeatAreaUpdate() && !item->isLayerActionRunning();
    dtpFetchResult<std::vector<dtpObjectDetail>> objects;
    if (tagForm || reconcile) {
        objects = loadObjects(plannedPageOf(item));
        // The fetch is checked before the text is edited or the iterator released, so returning
        // here leaves the area untouched.
        if (objects.failed) {
            DTP_LOG(dtpLog::kError, "Objects of repeat %ls not fetched (%s), area left as placed\n",
                    getObjectRef().objectID.c_str(), objects.reason.text().c_str());
            return false;
        }
    }
    const std::vector<dtpObjectDetail>& details = objects.value;
    const std::u16string separator = unescapeValue(getAttribute(kSeparator));
    if (tagForm) {
        visitNestedRefs(*iterator, item);
        dtpDiagnosticInfo diagnostics(u"Process VORNREPEAT");
        dtpRefBlocks::Expansion expansion;
        expansion.separator = separator;
        expansion.count = details.size();
        expansion.makeBlock = [&](size_t k) {
            auto block = std::make_unique<dtpRepeatObjectRef>(details[k].objectRef, this);
            diagnostics.addMessage(u"mark range to object %ls", block->toString(kSingleTag).c_str());
            return block;
        };
        // This is called only for an existing block, so size() - 1 cannot wrap around on an empty
        // list.
        expansion.styleOf = [&](size_t k) { return chooseLineStyle(k, details.size() - 1); };
        return dtpRefBlocks::expand(*this, *iterator, *item, expansion);
    }
    // The tag-form branch has left by now; there the nested walk still needed the iterator and
    // expand releases it itself.
    iterator->release();
    // Changed attributes must be written back to the marker in the story. Tag form needs no such
    // step, as expand marks the area anew.
    if (changed) textHelper->updateTagging(*this, index32(start));
    bool ok = true;
    if (reconcile) {
        dtpRefBlocks::Reconciliation reconciliation;
        reconciliation.separator = separator;
        // One key is added per object in the same order, so the index handed to retarget also fits
        // details.
        for (const dtpObjectDetail& detail : details) reconciliation.keys.push_back(objectKey(detail.objectRef));
        reconciliation.keyOf = [](const dtpRef& block) { return objectKey(block.getObjectRef()); };
        reconciliation.retarget = [&](dtpRef& block, size_t k) { block.setObjectRef(details[k].objectRef); };
        reconciliation.forced = item->isForcedUpdate();
        reconciliation.countKind = dtpUpdateCounts::kRepeatArea;
        ok = dtpRefBlocks::reconcile(*this, *item, start + contentStart, start + contentEnd, reconciliation);
    } else {
        ok = processRange(start + contentStart, start + contentEnd, item);
    }
    iterator->resume(-1);
    return ok;
}
