// The attribute-group reference: its data, its nested walks and queries, and placing its blocks.

#include "dtpAttributeGroupRef.h"

#include "dtpAttributeGroupAttributeRef.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpRefBlocks.h"
#include "dtpServerCodes.h"
#include "dtpTextRef.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"

// Places an attribute group as a series of blocks and keeps them in step with the values fetched
// for the group. In tag form the content is a template that is expanded into blocks; in ref form
// the existing blocks are processed or reconciled, and without values the area collapses to a tag
// or is cut away with its text stored for a later restore. Walks over nested references fill the
// attribute sets that the queries and update data use, so a walk has to come before the query that
// reports them.
dtpAttributeGroupRef::dtpAttributeGroupRef(const dtpPlaceData& data, dtpRef* parent) : dtpVersionedRef(data, parent) {
    name = kTagName;
    const dtpPlaceData::PlaceItem& item = data.getCurrentPlaceItem();
    setAttribute(kGroup, item.attribID.id);
    setObjectRefAttributes(kObjectID, kObjectType, item.objectRef);
    setAttribute(kSeparator, data.repeatSeparator);
}

dtpAttributeGroupRef::dtpAttributeGroupRef(const dtpXMLElement& element, dtpRef* parent)
    : dtpVersionedRef(element, parent) {}

// The counterpart of the constructor from place data: object, group and separator go back as one
// attribute place.
dtpPlaceData& dtpAttributeGroupRef::getPlaceData(dtpPlaceData& data) const {
    dtpVersionedRef::getPlaceData(data);
    data.addAttribPlace(getObjectRef(), getAttribID(), dtpTextType::kGroup);
    data.repeatSeparator = getAttribute(kSeparator);
    return data;
}

// ---- nested walks, queries and processing

namespace {

const std::u16string& groupAttributeObjectType() {
    static const std::u16string type = dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID()).objectTypeID;
    return type;
}

}  // namespace

bool dtpAttributeGroupRef::applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested,
                                         int64_t start, int64_t) {
    const dtpAttribID attribute = nested.getAttribID();
    if (!attribute.isEmpty()) {
        nestedAttribIDs.insert(attribute);
        // References on an attribute object do not show a value of the group's object, so they are
        // left out of this second set.
        if (nested.getObjectRef().objectTypeID != groupAttributeObjectType()) objectAttribIDs.insert(attribute);
    }
    if (updateData && queryHolder)
        return nested.getUpdateData(*updateData, *queryHolder, iterator, item, start, useCurrentText);
    return true;
}

void dtpAttributeGroupRef::collectNestedAttribIDs(dtpVORNTextIterator& iterator, dtpPageItemText& item) {
    // The template is read under default options, whatever the running update excludes.
    dtpUpdateOptions defaults;
    // The options are declared before the scope that uses them, so they are destroyed after it.
    defaults.initDefaults(item.isForcedUpdate());
    const dtpPageItemText::OptionsScope running = item.runWith(&defaults);
    // Resetting the flag lets the template be walked again even if an earlier walk has set it; the
    // old state comes back at the end of the method.
    const dtpSaveAndRestore<bool> walk(nestedWalked, false);
    nestedAttribIDs.clear();
    visitNestedRefs(iterator, &item);
}

dtpFetchResult<dtpAttributeGroupValue> dtpAttributeGroupRef::loadGroupValue() const {
    const dtpVORNObjectRef object = getObjectRef();
    const dtpAttribID group = getAttribID();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    // An empty object or group counts as a successful fetch without values, so process collapses
    // the area. A missing retrieval interface is a failure instead, and process then leaves the
    // area untouched.
    if (object.isEmpty() || group.isEmpty()) return dtpFetchResult<dtpAttributeGroupValue>(dtpAttributeGroupValue());
    if (!DTP_ASSERT(retrieval)) return dtpFetchResult<dtpAttributeGroupValue>::failure(dtpFetchReason::kNotConnected);
    return retrieval->fetchAttributeGroupValue(getContextID(), getWorkspaceID(), object, group, getVersionObject());
}

void dtpAttributeGroupRef::addGroupQuery(dtpQueryHolder& queries, dtpPageItemText* item) const {
    queries.addAttribGroup(getAttribID(), getContextID(), getWorkspaceID(), getObjectRef(), getVersionObject(),
                           plannedPageOf(item), nestedAttribIDs);
}

bool dtpAttributeGroupRef::addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                                        dtpPageItemText* item, bool) {
    // The order matters: the action may change the object that the query asks for, and the
    // template walk gathers the attributes that addGroupQuery passes on.
    performAction(item, *this, false);
    if (item) collectNestedAttribIDs(iterator, *item);
    addGroupQuery(queries, item);
    return true;
}

bool dtpAttributeGroupRef::collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator&,
                                             dtpPageItemText*) {
    if (!getObjectRef().isEmpty()) objects.insert(getObjectRef());
    return true;
}

bool dtpAttributeGroupRef::getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries,
                                         dtpVORNTextIterator& iterator, dtpPageItemText* item, int64_t position,
                                         bool currentText) {
    // The positions are read before the base call, which is handed the iterator and may move it.
    const int64_t start = iterator.getStart();
    const int64_t end = iterator.getEnd();
    const bool ok = dtpRef::getUpdateData(data, queries, iterator, item, position, currentText);
    // For the current text neither a group query nor an update item is recorded.
    if (currentText) return ok;
    addGroupQuery(queries, item);
    dtpFrameUpdateData::UpdateItem entry;
    entry.kind = dtpFrameUpdateData::kAttributeGroup;
    entry.attribute = getAttribID();
    entry.start = index32(start);
    entry.end = index32(end);
    entry.placedGroupAttributes = objectAttribIDs;
    data.addUpdateItem(frameKey(), entry);
    return ok;
}

bool dtpAttributeGroupRef::process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool) {
    if (!checkProcessable(iterator, item)) return false;
    dtpPageItemTextHelper* textHelper = item->getTextHelper();
    // Form and start are read up front, because the iterator is released further down before the
    // text changes.
    const bool tagForm = iterator->getKind() != dtpVORNTextIterator::kRefForm;
    const int64_t start = iterator->getStart();
    const bool changed = performAction(item, *this, false);
    const dtpFetchResult<dtpAttributeGroupValue> group = loadGroupValue();
    // A failed fetch must not be taken for an empty group, which would collapse the area and
    // remove placed text.
    if (group.failed) {
        DTP_LOG(dtpLog::kError, "Attribute group %ls not fetched (%s), area left as placed\n",
                getAttribute(kGroup).c_str(), group.reason.text().c_str());
        return false;
    }
    const std::vector<dtpAttributeValue>& values = group.value.values;
    hasContent = !values.empty();
    if (values.empty()) {
        collapseWithoutValues(*iterator, *item, changed);
        return true;
    }
    const std::u16string separator = unescapeValue(getAttribute(kSeparator));
    if (tagForm) {
        collectNestedAttribIDs(*iterator, *item);
        dtpRefBlocks::Expansion expansion;
        expansion.separator = separator;
        expansion.count = values.size();
        const dtpVORNObjectRef object = getObjectRef();
        // Block k belongs to value k, so the blocks follow the order of the fetched values. The
        // lambda refers to locals, which is sound because expand runs before they go out of scope.
        expansion.makeBlock = [&](size_t k) {
            return std::make_unique<dtpAttributeGroupAttributeRef>(object, values[k].attribID, this);
        };
        // A template without any attribute reference would show no value, so it gets a placeholder
        // with the pseudo value attribute. The block's performAction later replaces that with the
        // block's own attribute.
        if (nestedAttribIDs.empty()) {
            dtpTextRef placeholder(nullptr);
            placeholder.setAttribID(dtpAttribID::pseudoAttrValueID());
            expansion.placeholder = placeholder.getTagText();
        }
        return dtpRefBlocks::expand(*this, *iterator, *item, expansion);
    }
    // The group has values again after its area was cut away, so the stored text is put back and
    // this call ends there.
    if (!getDeletedText().empty()) return restoreDeletedText(start, *iterator, *item, true) != Restore::kFailed;
    // The iterator stays released while tagging and blocks change, and is resumed at the end.
    iterator->release();
    if (changed) textHelper->updateTagging(*this, index32(start));
    bool ok = true;
    // Without the update option only the content is processed, and the blocks are not compared
    // with the group's attributes.
    if (!item->getUpdateOptionFlag()) {
        ok = processRange(start + contentStart, start + contentEnd, item);
    } else {
        dtpRefBlocks::Reconciliation reconciliation;
        reconciliation.separator = separator;
        // Blocks and values are matched by attribute identifier: values for A1 and A3 give the
        // keys A1 and A3, compared with the "A" of each block.
        for (const dtpAttributeValue& value : values) reconciliation.keys.push_back(value.attribID.id);
        reconciliation.keyOf = [](const dtpRef& block) { return block.getAttribute(u"A"); };
        reconciliation.retarget = [&](dtpRef& block, size_t k) { block.setAttribute(u"A", values[k].attribID.id); };
        reconciliation.forced = item->isForcedUpdate();
        reconciliation.countKind = dtpUpdateCounts::kAttributeGroup;
        ok = dtpRefBlocks::reconcile(*this, *item, start + contentStart, start + contentEnd, reconciliation);
    }
    iterator->resume(-1);
    return ok;
}

// Handles four cases: tag or ref form, each with or without a range to delete. Text that is still
// needed is read before the deletion that would destroy it or shift its positions.
void dtpAttributeGroupRef::collapseWithoutValues(dtpVORNTextIterator& iterator, dtpPageItemText& item, bool changed) {
    dtpPageItemTextHelper& textHelper = *item.getTextHelper();
    dtpUpdateCounts& counts = dtpUpdateCounts::ofRun();
    const bool tagForm = iterator.getKind() != dtpVORNTextIterator::kRefForm;
    const bool empty = contentEnd <= contentStart;
    const int64_t start = iterator.getStart();
    int64_t end = iterator.getEnd();
    // An area without content is written as start and end tag together; otherwise the start tag
    // stands alone and the end tag is added later.
    const std::u16string startTag = empty ? getTagText() : toString(kStartTag);
    bool counted = false;
    // Changed data has to reach the tag in the text. With content only the start tag is replaced:
    // start 100 and contentStart 20 delete 100 to 120 and leave the template alone. The new tag
    // can differ in length, so the end is read again afterwards.
    if (tagForm && changed) {
        iterator.release();
        const int64_t startTagEnd = empty ? end : start + contentStart;
        textHelper.deleteText(index32(start), index32(startTagEnd));
        textHelper.importTaggedText(startTag, index32(start), true);
        iterator.resume(-1);
        end = iterator.getEnd();
        counts.incrementCount(dtpUpdateCounts::kAttributeGroup);
        counted = true;
    }
    // The area in tag form, its first block as the template again, references as tags.
    int64_t templateStart = start + contentStart;
    int64_t templateEnd = start + contentEnd;
    // In ref form the content consists of expanded blocks, and only the first is needed to get the
    // template back. Its offsets are relative to its own start: a block at 102 with content from 5
    // to 40 gives a template from 107 to 142. If no block in ref form comes first, the whole
    // content serves as the template.
    if (!tagForm && !empty) {
        std::unique_ptr<dtpVORNTextIterator> blocks = rangeIterator(textHelper, templateStart, templateEnd);
        if (blocks && blocks->next() == dtpVORNTextIterator::kRefForm) {
            templateStart = blocks->getStart() + blocks->contentStart;
            templateEnd = blocks->getStart() + blocks->contentEnd;
        }
    }
    // The formatted variant is for storing and therefore escapes the tags among the formatting;
    // the plain one is imported directly in place of the area.
    const auto areaText = [&](bool formatted) {
        std::u16string text;
        if (formatted)
            textHelper.appendTagFormatting(text, escapeTagText(startTag), index32(start), index32(end));
        else
            text = startTag;
        if (tagForm || empty) return text;
        const std::u16string endTag = toString(kEndTag);
        return text + textWithRefsAsTags(item, templateStart, templateEnd, getDepth(), formatted) +
               (formatted ? escapeTagText(endTag) : endTag);
    };
    int64_t deleteStart = 0;
    int64_t deleteEnd = 0;
    if (getDeleteRange(iterator, deleteStart, deleteEnd)) {
        // In tag form the text can be stored as it stands. In ref form the area is rebuilt as tags
        // between the surrounding text before and after it, so that a restore finds a template to
        // expand.
        if (tagForm)
            setTextDeleted(textHelper.getText(index32(deleteStart), index32(deleteEnd), false));
        else
            setTextDeleted(textHelper.getText(index32(deleteStart), index32(start), true) + areaText(true) +
                           textHelper.getText(index32(end), index32(deleteEnd), true));
        iterator.release();
        textHelper.deleteText(index32(deleteStart), index32(deleteEnd));
        // The stored text must already be set on this reference, because the reference itself is
        // what gets marked here.
        textHelper.importTaggedTextAndMark(u"", *this, index32(deleteStart));
        iterator.resume(deleteStart + 2);
        // A tag rewritten above was counted there, so one area adds only one to the count.
        if (!counted) counts.incrementCount(dtpUpdateCounts::kAttributeGroup);
        return;
    }
    // Without a range to delete, an area in tag form already has its final shape.
    if (tagForm) return;
    // The text is built first because it reads the template from positions that the deletion
    // removes.
    const std::u16string tagText = areaText(false);
    iterator.release();
    textHelper.deleteText(index32(start), index32(end));
    textHelper.importTaggedText(tagText, index32(start), true);
    iterator.resume(-1);
    counts.incrementCount(dtpUpdateCounts::kAttributeGroup);
}
