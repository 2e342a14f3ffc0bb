// The text frame of the document model: reference factory, place context and story walks.

#include "dtpPageItemText.h"

#include "dtpAttributeGroupAttributeRef.h"
#include "dtpAttributeGroupRef.h"
#include "dtpCondRef.h"
#include "dtpConvInterface.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPlaceData.h"
#include "dtpRepeatObjectRef.h"
#include "dtpRepeatRef.h"
#include "dtpTableRef.h"
#include "dtpTextRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"
#include "dtpVersionDetail.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The reference kinds in the order the factory tries their tags.
template <class Ref>
std::unique_ptr<dtpRef> build(const dtpXMLElement& element, dtpRef* parent) {
    return std::make_unique<Ref>(element, parent);
}

struct Kind {
    const char16_t* tag;
    std::unique_ptr<dtpRef> (*make)(const dtpXMLElement&, dtpRef*);
};

const Kind kKinds[] = {
    {dtpTextRef::kTagName, build<dtpTextRef>},
    {dtpCondRef::kTagName, build<dtpCondRef>},
    {dtpRepeatRef::kTagName, build<dtpRepeatRef>},
    {dtpRepeatObjectRef::kTagName, build<dtpRepeatObjectRef>},
    {dtpTableRef::kTagName, build<dtpTableRef>},
    {dtpAttributeGroupRef::kTagName, build<dtpAttributeGroupRef>},
    {dtpAttributeGroupAttributeRef::kTagName, build<dtpAttributeGroupAttributeRef>},
};

int32_t position32(int64_t position) { return static_cast<int32_t>(position); }

}  // namespace

dtpPageItemText::dtpPageItemText(std::unique_ptr<dtpPageItemHelper> helper,
                                 std::unique_ptr<dtpPageItemTextHelper> textHelper, const dtpUpdateOptions* options)
    : dtpPageItem(std::move(helper)), fOptions(options), fTextHelper(std::move(textHelper)) {}

dtpPageItemText::~dtpPageItemText() {
    fPendingRef.reset();
    fTextHelper.reset();
}

// ---- overrides of the page item

void dtpPageItemText::setPageItemIDData(const dtpPageItemIDData& id) {
    dtpPageItem::setPageItemIDData(id);
    if (fTextHelper) fTextHelper->setPageItemIDData(id);
}

void dtpPageItemText::updateAfterMove() {
    if (fPendingRef) fPendingRef->updateAfterMove();
}

int32_t dtpPageItemText::getOversetState() { return fTextHelper ? fTextHelper->getOversetState() : 0; }

std::unique_ptr<dtpPageItemTextHelper> dtpPageItemText::createTextHelper() {
    return fTextHelper ? fTextHelper->clone() : nullptr;
}

bool dtpPageItemText::canModify() { return dtpPageItem::canModify() && fTextHelper && fTextHelper->canModify(); }

void dtpPageItemText::setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                       dtpPageItemTableHelper& tableHelper) {
    if (fTextHelper) fTextHelper->setTableCellData(cell, reference, table, tableHelper);
}

void dtpPageItemText::updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                                      dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options) {
    if (fTextHelper) fTextHelper->updateTableCell(cell, reference, table, tableHelper, options);
}

std::vector<dtpPageItemIDData> dtpPageItemText::getPageItemDataList() {
    return fTextHelper ? fTextHelper->getParts() : std::vector<dtpPageItemIDData>();
}

std::unique_ptr<dtpPageItem> dtpPageItemText::duplicate() {
    return fTextHelper ? fTextHelper->duplicate() : dtpPageItem::duplicate();
}

bool dtpPageItemText::place(dtpPlaceData& request) {
    if (!fTextHelper) return false;
    const int32_t position = fTextHelper->getInsertPos(request.position.x, request.position.y);
    return placeItems(request, position, true);
}

bool dtpPageItemText::processConditions(dtpPlaceData& request, int32_t position) {
    if (!fTextHelper) return false;
    return placeItems(request, position, false);
}

bool dtpPageItemText::placeItems(dtpPlaceData& request, int32_t position, bool insert) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) return false;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    const bool recordChanged = updatePageItemDataFromPlaceData(record, request);
    bool placed = false;
    // Backwards, each at the same position: the items end up in request order.
    for (size_t k = request.placeItems.size(); k-- > 0;) {
        request.currentItem = k;
        std::unique_ptr<dtpRef> reference = createRefForPlaceItem(request);
        if (!reference || !reference->isValid()) continue;
        const dtpPlaceData::PlaceItem& placeItem = request.getCurrentPlaceItem();
        if (placeItem.textType == kTextTypeCondition) fState = kConditionPass;
        if (insert && placeItem.objectRef.isEmpty()) {
            iterator->release();
            fTextHelper->importTaggedText(reference->getTagText(), position, true);
            iterator->resume(-1);
        } else {
            iterator->setPosition(position);
            reference->process(iterator.get(), this, false);
        }
        fState = 0;
        placed = true;
    }
    if (recordChanged) setVORNPageItemData(record);
    return placed;
}

// ---- what the references ask of the item

std::unique_ptr<dtpRef> dtpPageItemText::getRefAt(dtpVORNTextIterator* iterator, bool& skipped, dtpRef* parent) const {
    if (!iterator) return nullptr;
    std::unique_ptr<dtpRef> reference;
    for (const Kind& kind : kKinds) {
        if (iterator->name == kind.tag) {
            reference = kind.make(*iterator, parent);
            break;
        }
    }
    if (!reference || !fOptions) return reference;
    // The update options name what to update; the item's object is its mounted object.
    const dtpVORNObjectRef object = const_cast<dtpPageItemText*>(this)->getPlaceDataHolder().autopageMountObject;
    bool kept = true;
    const std::u16string& tag = reference->name;
    if (tag == dtpTextRef::kTagName)
        kept = fOptions->isAttrIncluded(reference->getAttribID()) && fOptions->matchesObject(object);
    else if (tag == dtpRepeatRef::kTagName || tag == dtpTableRef::kTagName)
        kept = fOptions->matchesObject(object);
    else if (tag == dtpAttributeGroupRef::kTagName)
        kept = fOptions->attribGroup && fOptions->matchesObject(object);
    if (kept) return reference;
    if (iterator->getKind() == dtpVORNTextIterator::kRefForm) skipped = true;
    return nullptr;
}

bool dtpPageItemText::performAction(dtpRef& reference, bool attributeObject) {
    bool changed = false;
    if ((fState & kRemoveContext) && reference.hasAttribute(dtpVersionedRef::kContext)) {
        reference.removeAttribute(dtpVersionedRef::kContext);
        changed = true;
    }
    const bool overrideOwn = (fState & kOverrideOwn) != 0;
    if ((fState & kApplyContext) && (overrideOwn || reference.getContextID().isEmpty()))
        changed = reference.mapVersionContext(fContext) || changed;
    if ((fState & kApplyWorkspace) && (overrideOwn || reference.getWorkspaceID().isEmpty()))
        changed = reference.mapWorkspace(fWorkspace) || changed;
    if (fState & kApplyVersion) changed = reference.mapVersionObject(fVersion) || changed;
    if (!attributeObject && (fState & kApplyObject) &&
        ((fState & kForced) || (!fObject.isEmpty() && !(fObject == reference.getObjectRef()))))
        changed = reference.setObjectRef(fObject) || changed;
    if ((fState & kRemoveVersion) && reference.hasAttribute(dtpVersionedRef::kVersionObject)) {
        DTP_LOG(dtpLog::kInfo, "Version cleared from reference %ls\n",
                reference.toString(dtpXMLElement::kSingleTag).c_str());
        reference.removeAttribute(dtpVersionedRef::kVersionObject);
        changed = true;
    }
    return changed;
}

bool dtpPageItemText::isForcedUpdate() const { return fOptions ? fOptions->forced : (fState & kForced) != 0; }

bool dtpPageItemText::isRepeatAreaUpdate() const {
    return fOptions ? fOptions->repeatArea : (fState & kRepeatAreaPass) != 0;
}

bool dtpPageItemText::getUpdateOptionFlag() const {
    return fOptions ? fOptions->attribGroup : (fState & kForced) != 0;
}

double dtpPageItemText::getUsedWidth() { return fTextHelper ? fTextHelper->getUsedWidth() : 0.0; }

bool dtpPageItemText::isLastPart() {
    const std::vector<dtpPageItemIDData> parts = getPageItemDataList();
    const dtpPageItemIDData self = getPageItemIDData();
    return parts.empty() || parts.back() == self || std::find(parts.begin(), parts.end(), self) == parts.end();
}

// ---- place context

void dtpPageItemText::setPlaceContext(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                      const dtpVORNObjectRef& object, const std::u16string& version) {
    fContext = context;
    fWorkspace = workspace;
    fObject = object;
    fVersion = version;
}

void dtpPageItemText::copyPlaceContext(const dtpPageItemText* other) {
    if (!other) return;
    fState = other->fState;
    setPlaceContext(other->fContext, other->fWorkspace, other->fObject, other->fVersion);
    fOptions = other->fOptions;
}

// ---- walks over the story

std::unique_ptr<dtpVORNTextIterator> dtpPageItemText::createIterator() {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fTextHelper || !DTP_ASSERT(factory)) return nullptr;
    return factory->createTextIterator(*fTextHelper);
}

std::unique_ptr<dtpRef> dtpPageItemText::createRefForPlaceItem(const dtpPlaceData& request) {
    if (request.placeItems.empty()) return nullptr;
    switch (request.getCurrentPlaceItem().textType) {
        case kTextTypeAttribute:
        case kTextTypeAttributeText:
        case kTextTypeCondition:
            return std::make_unique<dtpTextRef>(request, nullptr);
        case kTextTypeTable:
            return std::make_unique<dtpTableRef>(request, nullptr);
        case kTextTypeGroup:
            return std::make_unique<dtpAttributeGroupRef>(request, nullptr);
        default:
            break;
    }
    if (request.structureRefKind == kAreaRepeat) return std::make_unique<dtpRepeatRef>(request, nullptr);
    if (request.structureRefKind == kAreaCondition) return std::make_unique<dtpCondRef>(request);
    return nullptr;
}

std::unique_ptr<dtpVORNTextIterator> dtpPageItemText::iteratorAtRange(int32_t start, int32_t end) {
    std::unique_ptr<dtpVORNTextIterator> found;
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    for (int32_t depth = 0; iterator && depth < dtpRef::kMaxNestingDepth; ++depth) {
        bool contains = false;
        while (iterator->next() != dtpVORNTextIterator::kNone) {
            if (iterator->getStart() <= start && iterator->getEnd() >= end) {
                contains = true;
                break;
            }
        }
        if (!contains) break;
        const int64_t base = iterator->getStart();
        std::unique_ptr<dtpVORNTextIterator> inner;
        if (iterator->contentEnd > iterator->contentStart) {
            inner = createIterator();
            if (inner) {
                inner->setStart(base + iterator->contentStart);
                inner->setEnd(base + iterator->contentEnd);
            }
        }
        found = std::move(iterator);
        iterator = std::move(inner);
    }
    return found;
}

int32_t dtpPageItemText::processRefsInRange(int32_t start, int32_t end) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) return 0;
    iterator->setStart(start);
    iterator->setEnd(end);
    int32_t count = 0;
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference) {
            if (reference->process(iterator.get(), this, false)) ++count;
        } else if (skipped) {
            count += processSkipped(*iterator);
        }
    }
    return count;
}

int32_t dtpPageItemText::processSkipped(const dtpVORNTextIterator& iterator) {
    if (iterator.contentEnd <= iterator.contentStart) return 1;
    const int64_t base = iterator.getStart();
    return 1 + processRefsInRange(position32(base + iterator.contentStart), position32(base + iterator.contentEnd));
}

int32_t dtpPageItemText::processRefs(int32_t mode) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) return 0;
    if (fProcessToIndex > 0) iterator->setStart(fProcessToIndex);
    int64_t rememberedStart = -1;
    int64_t lastEnd = 0;
    int32_t count = 0;
    const auto outsideFrame = [&] { return !iterator->currentInFrame() && getOversetState() == kOversetDoesNotFit; };
    const auto elementStart = [&] { return iterator->getStart() - iterator->getRunLength(); };
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        const bool processFlag =
            mode == kProcessAll || (mode == kProcessTables && iterator->name == dtpTableRef::kTagName);
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference && processFlag && outsideFrame()) {
            if (rememberedStart < 0) rememberedStart = elementStart();
            if (reference->hasValue(this)) ++count;
            if (count == 0) continue;
            break;
        }
        if (reference) {
            const bool ok = reference->process(iterator.get(), this, processFlag);
            if (ok) ++count;
            if (!reference->isPlaced() && getOversetState() != 0) {
                fPendingRef = std::move(reference);
                break;
            }
            if (!ok) {
                rememberedStart = iterator->getStart();
                break;
            }
            lastEnd = iterator->getEnd();
        } else if (skipped) {
            count += processSkipped(*iterator);
        }
        if (count > 0 && processFlag && outsideFrame()) {
            fProcessToIndex = position32(rememberedStart >= 0 ? rememberedStart : lastEnd);
            return count;
        }
    }
    if (rememberedStart >= 0) {
        fProcessToIndex = position32(rememberedStart);
        return count;
    }
    if (lastEnd > 0 && getOversetState() == kOversetDoesNotFit)
        fProcessToIndex = position32(lastEnd);
    else if (iterator->getKind() == dtpVORNTextIterator::kNone)
        fProcessToIndex = position32(iterator->getEnd());
    return count;
}

void dtpPageItemText::processInReverse() {
    std::vector<std::pair<int32_t, int32_t>> ranges;
    {
        std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
        while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
            bool skipped = false;
            if (getRefAt(iterator.get(), skipped, nullptr))
                ranges.emplace_back(position32(iterator->getStart()), position32(iterator->getEnd()));
        }
    }
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        std::unique_ptr<dtpVORNTextIterator> iterator = iteratorAtRange(range->first, range->second);
        if (!iterator) {
            DTP_LOG(dtpLog::kError, "Failed to iterate to range %d, %d\n", range->first, range->second);
            continue;
        }
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (!reference)
            DTP_LOG(dtpLog::kError, "Failed to get ref handler for range %d, %d\n", range->first, range->second);
        else
            reference->process(iterator.get(), this, false);
    }
}

bool dtpPageItemText::insertRefTags(int32_t start, int32_t end, int32_t kind, const dtpPlaceData& request) {
    if (!fTextHelper) return false;
    std::u16string startTag;
    std::u16string endTag;
    if (kind == kAreaRepeat) {
        const dtpRepeatRef reference(request, nullptr);
        startTag = reference.getTagText();
        endTag = reference.getEndTag();
    } else if (kind == kAreaCondition) {
        const dtpCondRef reference(request);
        startTag = reference.getTagText();
        endTag = reference.getEndTag();
    } else {
        return true;
    }
    // The end tag first, so that start stays valid.
    fTextHelper->importTaggedText(endTag, end, true);
    fTextHelper->importTaggedText(startTag, start, true);
    return true;
}

// ---- update, queries and comparison

void dtpPageItemText::prepareForUpdate() {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    if (fOptions->versionChange != 0 && !record.getVersionID().empty()) {
        fState = kApplyVersion | kOverrideOwn;
        fVersion = record.getVersionID();
        if (!record.getContextID().isEmpty()) {
            fState |= kApplyContext | kOverrideOwn;
            fContext = record.getContextID();
        }
        if (!record.getWorkspaceID().isEmpty()) {
            fState |= kApplyWorkspace | kOverrideOwn;
            fWorkspace = record.getWorkspaceID();
        }
    }
    if ((fOptions->allTable || !fOptions->tables.empty()) && !fOptions->tryTableContent) fState |= kPreparedForUpdate;
    if (fOptions->dontUpdateValue) setKeepValues();
}

std::unique_ptr<dtpRef> dtpPageItemText::refAtRange(const dtpUpdateOptions& options,
                                                    std::unique_ptr<dtpVORNTextIterator>& iterator) {
    if (options.rangeStart == -1 || options.rangeEnd == -1) return nullptr;
    iterator = iteratorAtRange(options.rangeStart, options.rangeEnd);
    bool skipped = false;
    return iterator ? getRefAt(iterator.get(), skipped, nullptr) : nullptr;
}

bool dtpPageItemText::update(const dtpUpdateOptions& options) {
    const bool result = dtpPageItem::update(options);
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!helper || !helper->isValid()) return result;
    fState = 0;
    fOptions = &options;
    prepareForUpdate();
    if (options.rangeStart == -1 || options.rangeEnd == -1) {
        processInReverse();
    } else {
        std::unique_ptr<dtpVORNTextIterator> iterator;
        if (std::unique_ptr<dtpRef> reference = refAtRange(options, iterator))
            reference->process(iterator.get(), this, false);
    }
    fOptions = nullptr;
    fState = 0;
    return result;
}

void dtpPageItemText::collectQueries(dtpQueryHolder& queries, const dtpVORNObjectRef& filter) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    fState = 0;
    if (!record.getContextID().isEmpty()) {
        fState = kApplyContext | kOverrideOwn;
        fContext = record.getContextID();
    }
    if (!record.getVersionID().empty()) {
        fState |= kApplyVersion | kOverrideOwn;
        fVersion = record.getVersionID();
        if (!record.getWorkspaceID().isEmpty()) {
            fState |= kApplyWorkspace;
            fWorkspace = record.getWorkspaceID();
        }
    }
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference && (filter.isEmpty() || filter == reference->getObjectRef()))
            reference->addDBQueryTo(queries, *iterator, this, false);
    }
    fState = 0;
}

void dtpPageItemText::enterDBQuery(dtpQueryHolder& queries) {
    dtpPageItem::enterDBQuery(queries);
    collectQueries(queries, dtpVORNObjectRef());
}

void dtpPageItemText::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) {
    fOptions = &options;
    fQueryFlags = static_cast<uint8_t>(flag);
    if (options.rangeStart == -1 || options.rangeEnd == -1) {
        collectQueries(queries, options.object);
    } else {
        std::unique_ptr<dtpVORNTextIterator> iterator;
        if (std::unique_ptr<dtpRef> reference = refAtRange(options, iterator))
            reference->addDBQueryTo(queries, *iterator, this, false);
    }
    fOptions = nullptr;
}

dtpFrameUpdateData dtpPageItemText::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData data = dtpPageItem::getUpdateData(queries, refresh);
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        if (refresh && iterator->getKind() != dtpVORNTextIterator::kRefForm) continue;
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference) reference->getUpdateData(data, queries, *iterator, this, iterator->getStart(), refresh);
    }
    return data;
}

bool dtpPageItemText::compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                                   const dtpFrameUpdateData::FrameKey& key, bool convert) {
    if (!fTextHelper) return true;
    if (item.kind == dtpFrameUpdateData::kConditionalRef) {
        if (convert) return true;
        std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
        if (iterator) {
            iterator->setStart(item.start);
            iterator->setEnd(item.end);
        }
        if (!iterator || iterator->next() == dtpVORNTextIterator::kNone) {
            DTP_ERROR_MESSAGE("dtpPageItemText - COND_REF not found.");
            return true;
        }
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        return !reference || reference->collectRefsInDeletedText(*iterator, this, item);
    }
    if (item.kind == dtpFrameUpdateData::kTable) return dtpPageItem::compareFrameUpdateDataWithDB(data, item, key, convert);
    if (item.dbValue.empty()) {
        const dtpFetchResult<std::u16string> value =
            dtpTextRef::getDBValue(key.context, key.workspace, key.object, item.attribute, key.version,
                                   item.textSeparator, u"", getPlaceDataHolder().plannedPageID);
        if (value.failed) {
            DTP_LOG(dtpLog::kWarning, "Server value of %ls not fetched (%s), taken as unchanged\n",
                    item.attribute.toString().c_str(), value.reason.text().c_str());
            return true;
        }
        item.dbValue = value.value;
    }
    if (convert) {
        stripConversionTags(item);
        item.dataValue = fTextHelper->convertToVORNMarkup(item.dataValue, item.dbValue);
    }
    return item.dataValue == item.dbValue;
}

void dtpPageItemText::stripConversionTags(dtpFrameUpdateData::UpdateItem& item) {
    std::u16string text = item.dbValue;
    const auto removeAll = [&text](const std::u16string& tag) {
        for (size_t at = text.find(tag); at != std::u16string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
    };
    for (const dtpConvDetail& detail : dtpConvInterface::getInstance().getConvDetails()) {
        if (detail.name.empty() || !detail.convStart.empty() || !detail.convStop.empty()) continue;
        removeAll(u"<" + detail.name + u">");
        removeAll(u"</" + detail.name + u">");
        removeAll(u"<" + detail.name + u"/>");
    }
    if (text != item.dbValue) item.dbValue = text;
}

void dtpPageItemText::setPlaceContextFromVersion(const dtpVersionDetail& detail) {
    fState = kVersionLayerPass;
    if (!detail.versionID.empty()) {
        fState |= kApplyVersion | kOverrideOwn;
        fVersion = detail.versionID;
    }
    if (!detail.context.isEmpty()) {
        fState |= kApplyContext | kOverrideOwn;
        fContext = detail.context;
    }
    if (!detail.workspace.isEmpty()) {
        fState |= kApplyWorkspace | kOverrideOwn;
        fWorkspace = detail.workspace;
    }
}

void dtpPageItemText::setPlaceContextFromPlaceData(const dtpPlaceData& request) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    fState = kApplyContext | kApplyWorkspace | kApplyObject | kApplyVersion;
    fContext = record.getContextID();
    fObject = request.placeItems.empty() ? dtpVORNObjectRef() : request.getCurrentPlaceItem().objectRef;
    fVersion = record.getVersionID();
    fWorkspace = request.workspaceID.isEmpty() ? record.getWorkspaceID() : request.workspaceID;
    if (request.forceUpdate)
        fState |= kForced;
    else if (request.alternateUpdate)
        fState |= kKeepValues;
}

void dtpPageItemText::eraseVersionInformation() {
    dtpPageItem::eraseVersionInformation();
    fState = kRemoveVersion | kConditionPass;
    processRefs(kProcessNone);
    fState = 0;
}
