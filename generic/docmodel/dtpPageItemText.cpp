// The text frame of the document model: reference factory, place context, story walks, layer
// actions, versions, copies, ranges and the plain slots over the story.

#include "dtpPageItemText.h"

#include "dtpAttributeGroupAttributeRef.h"
#include "dtpAttributeGroupRef.h"
#include "dtpCondRef.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpPlaceData.h"
#include "dtpRepeatObjectRef.h"
#include "dtpRepeatRef.h"
#include "dtpServerCodes.h"
#include "dtpStatus.h"
#include "dtpTableRef.h"
#include "dtpTemplateItem.h"
#include "dtpAttributeGroupInterface.h"
#include "dtpTextRef.h"
#include "dtpUpdateOptions.h"
#include "dtpQueryHolder.h"
#include "dtpVORNTextIterator.h"
#include "dtpVersionDetail.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The reference kinds in the order the factory tries their tags.
template <class Ref>
std::unique_ptr<dtpRef> build(const dtpXMLElement& element, dtpRef* parent) {
    return std::make_unique<Ref>(element, parent);
}

// Pairs a tag with the function that builds its reference. The template above gives the
// constructors one common signature, so they can stand in a table.
struct Kind {
    const char16_t* tag;
    std::unique_ptr<dtpRef> (*make)(const dtpXMLElement&, dtpRef*);
};

// getRefAt recognises exactly the tags listed here. An element with another tag yields no
// reference, so a new reference class needs a row in this table to be found in a story.
const Kind kKinds[] = {
    {dtpTextRef::kTagName, build<dtpTextRef>},
    {dtpCondRef::kTagName, build<dtpCondRef>},
    {dtpRepeatRef::kTagName, build<dtpRepeatRef>},
    {dtpRepeatObjectRef::kTagName, build<dtpRepeatObjectRef>},
    {dtpTableRef::kTagName, build<dtpTableRef>},
    {dtpAttributeGroupRef::kTagName, build<dtpAttributeGroupRef>},
    {dtpAttributeGroupAttributeRef::kTagName, build<dtpAttributeGroupAttributeRef>},
};

// Iterators count in 64 bits while the text helper takes 32-bit positions, so a story has to stay
// within the 32-bit range.
int32_t position32(int64_t position) { return static_cast<int32_t>(position); }

// Placed tables are found by their reference's "TT", "O" and "OT": when a table reference takes a
// new object, the tables of the frame placed from it follow, or its later walks would miss them.
bool retargetMatchingTables(dtpPageItemText& item, const dtpRef& reference, const dtpVORNObjectRef& object) {
    const auto* table = dynamic_cast<const dtpTableRef*>(&reference);
    // Without an old object there is nothing by which the placed tables could be matched.
    if (!table || table->getObjectRef().isEmpty()) return false;
    bool changed = false;
    // The search goes by the object the reference still has. It must therefore run before the
    // reference itself takes the new one.
    for (const std::unique_ptr<dtpPageItem>& found : table->findMatchingTableRefs(item, false)) {
        dtpPageItemTableHelper* part = static_cast<dtpPageItemTable&>(*found).getTableHelper();
        dtpTableRef placed = static_cast<dtpPageItemTable&>(*found).getTableRef();
        // placed is a copy of the table's reference. The new object reaches the table only through
        // setXMLElement, and just when it really differs.
        if (!part || !placed.setObjectRef(object)) continue;
        part->setXMLElement(placed);
        changed = true;
    }
    return changed;
}

// The attribute code of a transformation.
constexpr const char16_t* kTransformationCode = u"TN";

}  // namespace

// The options are kept as a pointer and may be null, which means that getRefAt filters nothing. A
// caller that passes options has to keep them alive as long as the item.
dtpPageItemText::dtpPageItemText(std::unique_ptr<dtpPageItemHelper> helper,
                                 std::unique_ptr<dtpPageItemTextHelper> textHelper, const dtpUpdateOptions* options)
    : dtpPageItem(std::move(helper)), fOptions(options), fTextHelper(std::move(textHelper)) {}

dtpPageItemText::~dtpPageItemText() {
    // The pending reference goes first, while the text helper still exists.
    fPendingRef.reset();
    fTextHelper.reset();
}

// ---- overrides of the page item

void dtpPageItemText::setPageItemIDData(const dtpPageItemIDData& id) {
    dtpPageItem::setPageItemIDData(id);
    // Item and text helper each hold the ID, so both must be told, or the helper would go on
    // working for the former item.
    if (fTextHelper) fTextHelper->setPageItemIDData(id);
}

void dtpPageItemText::updateAfterMove() {
    // Concerns the one reference that processRefs set aside because it was not yet placed. Without
    // one there is nothing to do after a move.
    if (fPendingRef) fPendingRef->updateAfterMove();
}

int32_t dtpPageItemText::getOversetState() {
    // Without a text helper the state is undecided, which the walks treat neither as overset nor
    // as a reason to set a reference aside.
    return fTextHelper ? fTextHelper->getOversetState() : kOversetUndecided;
}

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
    if (!fTextHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Text item has no text helper - nothing placed");
    // The point of the request becomes a story position, and from there placing and processing
    // conditions share placeItems.
    const int32_t position = fTextHelper->getInsertPos(request.position.x, request.position.y);
    return placeItems(request, position, true);
}

bool dtpPageItemText::processConditions(dtpPlaceData& request, int32_t position) {
    if (!fTextHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Text item has no text helper - no conditions processed");
    // Passing false for insert means that items without an object are processed as well, instead
    // of having their tag text imported as it is.
    return placeItems(request, position, false);
}

// Places the request's items at one position and returns true if at least one valid reference was
// made. Items that yield no valid reference are passed over.
bool dtpPageItemText::placeItems(dtpPlaceData& request, int32_t position, bool insert) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    // createIterator said why.
    if (!iterator) return false;
    // Works on a copy of the item's record. It is written back once, after the loop, and only if
    // the request changed it.
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    const bool recordChanged = updatePageItemDataFromPlaceData(record, request);
    bool placed = false;
    // Backwards, each at the same position: the items end up in request order.
    for (size_t k = request.placeItems.size(); k-- > 0;) {
        // createRefForPlaceItem and getCurrentPlaceItem go by currentItem, so it has to be set
        // first. With items A, B and C at position 10, C goes in first, then B and A before it,
        // and the story reads A, B, C.
        request.currentItem = k;
        std::unique_ptr<dtpRef> reference = createRefForPlaceItem(request);
        if (!reference || !reference->isValid()) continue;
        const dtpPlaceData::PlaceItem& placeItem = request.getCurrentPlaceItem();
        // The pass lasts for this one item, so a condition does not leave its state behind for the
        // next one.
        const PassScope pass(fPlace, placeItem.textType == dtpTextType::kCondition ? fPlace.withState(kConditionPass) : fPlace);
        // With no object there is no value to fetch: the tag text goes into the story as it is.
        // The iterator is released while the text changes beneath it and resumed afterwards.
        if (insert && placeItem.objectRef.isEmpty()) {
            iterator->release();
            fTextHelper->importTaggedText(reference->getTagText(), position, true);
            iterator->resume(-1);
        } else {
            iterator->setPosition(position);
            reference->process(iterator.get(), this, false);
        }
        placed = true;
    }
    if (recordChanged) setVORNPageItemData(record);
    return placed;
}

// ---- what the references ask of the item

std::unique_ptr<dtpRef> dtpPageItemText::getRefAt(dtpVORNTextIterator* iterator, bool& skipped, dtpRef* parent) const {
    // Builds the reference for the iterator's current element, or returns null if the tag is
    // unknown or the update options leave the element out. skipped is set to true but not reset
    // here, so callers must start it at false.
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
    // Kinds without a test below, such as conditions, are kept whatever the options say.
    bool kept = true;
    const std::u16string& tag = reference->name;
    if (tag == dtpTextRef::kTagName)
        kept = fOptions->isAttrIncluded(reference->getAttribID()) && fOptions->matchesObject(object);
    else if (tag == dtpRepeatRef::kTagName || tag == dtpTableRef::kTagName)
        kept = fOptions->matchesObject(object);
    else if (tag == dtpAttributeGroupRef::kTagName)
        kept = fOptions->attribGroup && fOptions->matchesObject(object);
    if (kept) return reference;
    // For an element in reference form the caller learns that it was left out on purpose. It can
    // then go on to the references inside the content, as processRefs does with processSkipped.
    if (iterator->getKind() == dtpVORNTextIterator::kRefForm) skipped = true;
    return nullptr;
}

// Applies the running pass to one reference and tells whether it changed. The order of the steps
// decides between bits that compete: a context is removed before one is applied, a version is
// removed after one was applied.
bool dtpPageItemText::performAction(dtpRef& reference, bool attributeObject) {
    bool changed = false;
    if ((fPlace.state & kRemoveContext) && reference.hasAttribute(dtpVersionedRef::kContext)) {
        reference.removeAttribute(dtpVersionedRef::kContext);
        changed = true;
    }
    const bool overrideOwn = (fPlace.state & kOverrideOwn) != 0;
    // A reference keeps its own context unless the pass carries kOverrideOwn; the same holds for
    // the workspace below. The version has no such test and is applied whenever its bit is set.
    if ((fPlace.state & kApplyContext) && (overrideOwn || reference.getContextID().isEmpty()))
        changed = reference.mapVersionContext(fPlace.context) || changed;
    if ((fPlace.state & kApplyWorkspace) && (overrideOwn || reference.getWorkspaceID().isEmpty()))
        changed = reference.mapWorkspace(fPlace.workspace) || changed;
    if (fPlace.state & kApplyVersion) changed = reference.mapVersionObject(fPlace.version) || changed;
    // Without kForced the object is set only if the pass has one and it differs from the
    // reference's. With kForced it is set in any case. Callers with attributeObject set keep the
    // reference's object out of this.
    if (!attributeObject && (fPlace.state & kApplyObject) &&
        ((fPlace.state & kForced) || (!fPlace.object.isEmpty() && !(fPlace.object == reference.getObjectRef())))) {
        // The placed tables are found by the object the reference has now, so they must follow
        // before the reference itself is changed in the next line.
        changed = retargetMatchingTables(*this, reference, fPlace.object) || changed;
        changed = reference.setObjectRef(fPlace.object) || changed;
    }
    if ((fPlace.state & kRemoveVersion) && reference.hasAttribute(dtpVersionedRef::kVersionObject)) {
        DTP_LOG(dtpLog::kInfo, "Version cleared from reference %ls\n",
                reference.toString(dtpXMLElement::kSingleTag).c_str());
        reference.removeAttribute(dtpVersionedRef::kVersionObject);
        changed = true;
    }
    return changed;
}

// Update options, where present, decide alone; the state of the pass counts only for an item
// without options.
bool dtpPageItemText::isForcedUpdate() const { return fOptions ? fOptions->forced : (fPlace.state & kForced) != 0; }

bool dtpPageItemText::isRepeatAreaUpdate() const {
    return fOptions ? fOptions->repeatArea : (fPlace.state & kRepeatAreaPass) != 0;
}

bool dtpPageItemText::getUpdateOptionFlag() const {
    return fOptions ? fOptions->attribGroup : (fPlace.state & kForced) != 0;
}

double dtpPageItemText::getUsedWidth() { return fTextHelper ? fTextHelper->getUsedWidth() : 0.0; }

bool dtpPageItemText::isLastPart() {
    // An item that is not in the list, or has no list, counts as last, so that work reserved for
    // the last part is not lost.
    const std::vector<dtpPageItemIDData> parts = getPageItemDataList();
    const dtpPageItemIDData self = getPageItemIDData();
    return parts.empty() || parts.back() == self || std::find(parts.begin(), parts.end(), self) == parts.end();
}

// ---- place context

dtpPageItemText::PlaceContext dtpPageItemText::placeContextFromVersion(const dtpLayerVersion& entry) const {
    // Builds the pass for a layer's version. Each field that is filled in brings its own apply bit
    // along with kOverrideOwn; an empty one brings none, and performAction then leaves that
    // property alone. An entry with just a context ID adds kApplyContext and kOverrideOwn.
    PlaceContext place = fPlace.withState(kVersionLayerPass);
    if (!entry.versionID.empty()) {
        place.state |= kApplyVersion | kOverrideOwn;
        place.version = entry.versionID;
    }
    if (!entry.contextID.isEmpty()) {
        place.state |= kApplyContext | kOverrideOwn;
        place.context = entry.contextID;
    }
    if (!entry.workspaceID.isEmpty()) {
        place.state |= kApplyWorkspace | kOverrideOwn;
        place.workspace = entry.workspaceID;
    }
    if (entry.clearContext) place.state |= kRemoveContext;
    return place;
}

dtpPageItemText::PlaceContext dtpPageItemText::placeContextFromPlaceData(const dtpPlaceData& request) const {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    PlaceContext place;
    // kOverrideOwn is missing on purpose here: references that come with a context or workspace of
    // their own keep them, and the others take those of the item.
    place.state = kApplyContext | kApplyWorkspace | kApplyObject | kApplyVersion;
    place.context = record.getContextID();
    // The current item may be asked for only if the request has items at all.
    place.object = request.placeItems.empty() ? dtpVORNObjectRef() : request.getCurrentPlaceItem().objectRef;
    place.version = record.getVersionID();
    // The workspace of the request goes before the one recorded for the item.
    place.workspace = request.workspaceID.isEmpty() ? record.getWorkspaceID() : request.workspaceID;
    // If both are asked for, the forced update wins and kKeepValues is not set.
    if (request.forceUpdate)
        place.state |= kForced;
    else if (request.alternateUpdate)
        place.state |= kKeepValues;
    return place;
}

// ---- walks over the story

std::unique_ptr<dtpVORNTextIterator> dtpPageItemText::createIterator() {
    // Returns null without a text helper or a factory. Callers have to test for that or go through
    // forEachRef, which accepts a null iterator.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fTextHelper) {
        DTP_LOG(dtpLog::kInfo, "Text item has no text helper - no walk over its text");
        return nullptr;
    }
    if (!DTP_ASSERT(factory)) return nullptr;
    return factory->createTextIterator(*fTextHelper);
}

std::unique_ptr<dtpRef> dtpPageItemText::createRefForPlaceItem(const dtpPlaceData& request) {
    // Guards the access to the current item below, which an empty request does not have.
    if (request.placeItems.empty()) return nullptr;
    // The text type decides first. Only types without a case of their own fall through to the
    // structure kind, from which the repeat and condition references are made.
    switch (request.getCurrentPlaceItem().textType) {
        case dtpTextType::kAttribute:
        case dtpTextType::kAttributeText:
        case dtpTextType::kCondition:
            return std::make_unique<dtpTextRef>(request, nullptr);
        case dtpTextType::kTable:
            return std::make_unique<dtpTableRef>(request, nullptr);
        case dtpTextType::kGroup:
            return std::make_unique<dtpAttributeGroupRef>(request, nullptr);
        default:
            break;
    }
    if (request.structureRefKind == kAreaRepeat) return std::make_unique<dtpRepeatRef>(request, nullptr);
    if (request.structureRefKind == kAreaCondition) return std::make_unique<dtpCondRef>(request);
    return nullptr;
}

// Finds the innermost element that encloses the range by going down one level per turn. found
// holds the deepest match so far and stays null if not even an outer element encloses the range.
std::unique_ptr<dtpVORNTextIterator> dtpPageItemText::iteratorAtRange(int32_t start, int32_t end) {
    std::unique_ptr<dtpVORNTextIterator> found;
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    // The depth limit bounds the descent in a deeply nested story.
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
                // Content offsets count from the start of the element. For an element at 5 with
                // content 3 to 20, the inner walk covers story positions 8 to 25.
                inner->setStart(base + iterator->contentStart);
                inner->setEnd(base + iterator->contentEnd);
            }
        }
        // The iterator that matched becomes the result before the next level is tried. If that
        // level has no match, this one is returned, still standing on its element.
        found = std::move(iterator);
        iterator = std::move(inner);
    }
    return found;
}

// Counts the references processed with success, plus the elements left out by the options and what
// was processed inside them. A failure does not end the walk.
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
    // The element left out counts as one even with no content to go into.
    if (iterator.contentEnd <= iterator.contentStart) return 1;
    const int64_t base = iterator.getStart();
    return 1 + processRefsInRange(position32(base + iterator.contentStart), position32(base + iterator.contentEnd));
}

// Processes the story from where the last call stopped and returns a count. It ends early once the
// text runs out of the frame, leaving in fProcessToIndex the position at which the next call is to
// go on. The frame's end matters only to references the mode selects: every one with kProcessAll,
// tables with kProcessTables.
int32_t dtpPageItemText::processRefs(int32_t mode) {
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) return 0;
    if (fProcessToIndex > 0) iterator->setStart(fProcessToIndex);
    int64_t rememberedStart = -1;
    int64_t lastEnd = 0;
    int32_t count = 0;
    // Evaluated anew at each use, since processing a reference changes the layout and with it the
    // overset state.
    const auto outsideFrame = [&] { return !iterator->currentInFrame() && getOversetState() == kOversetDoesNotFit; };
    const auto elementStart = [&] { return iterator->getStart() - iterator->getRunLength(); };
    while (iterator->next() != dtpVORNTextIterator::kNone) {
        const bool processFlag =
            mode == kProcessAll || (mode == kProcessTables && iterator->name == dtpTableRef::kTagName);
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference && processFlag && outsideFrame()) {
            // Remembers the first selected reference beyond the frame, so that the next call
            // starts there and not at a later one.
            if (rememberedStart < 0) rememberedStart = elementStart();
            if (reference->hasValue(this)) ++count;
            // While nothing has counted so far, references without a value are passed over. If A
            // without a value and B with one both lie beyond the frame, the walk goes on past A,
            // stops at B with count 1, and resumes at A the next time.
            if (count == 0) continue;
            break;
        }
        if (reference) {
            const bool ok = reference->process(iterator.get(), this, processFlag);
            if (ok) ++count;
            // A reference that could not be placed although the layout is decided is kept, so that
            // updateAfterMove can reach it later. The walk ends here because the text behind
            // depends on it.
            if (!reference->isPlaced() && getOversetState() != kOversetUndecided) {
                fPendingRef = std::move(reference);
                break;
            }
            if (!ok) {
                // After a failure the next call begins at this same element again.
                rememberedStart = iterator->getStart();
                break;
            }
            lastEnd = iterator->getEnd();
        } else if (skipped) {
            count += processSkipped(*iterator);
        }
        // The element just handled ran beyond the frame. The next call goes on at the remembered
        // start or, without one, behind the last reference that was processed.
        if (count > 0 && processFlag && outsideFrame()) {
            fProcessToIndex = position32(rememberedStart >= 0 ? rememberedStart : lastEnd);
            return count;
        }
    }
    if (rememberedStart >= 0) {
        fProcessToIndex = position32(rememberedStart);
        return count;
    }
    // The loop ended with no remembered element. With text left over, the next call goes on behind
    // the last processed reference; if the walk reached its end, it goes on from there. In other
    // cases the old index stays.
    if (lastEnd > 0 && getOversetState() == kOversetDoesNotFit)
        fProcessToIndex = position32(lastEnd);
    else if (iterator->getKind() == dtpVORNTextIterator::kNone)
        fProcessToIndex = position32(iterator->getEnd());
    return count;
}

// Processes the references from the last to the first. A reference that changes the length of its
// text shifts what lies behind it, so the ranges collected up front stay valid for those still to
// come: if 50 to 60 grows, 10 to 20 is not affected.
bool dtpPageItemText::processInReverse() {
    bool processed = true;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    {
        // This block closes the collecting iterator before any text is changed.
        std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
        while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
            bool skipped = false;
            if (getRefAt(iterator.get(), skipped, nullptr))
                ranges.emplace_back(position32(iterator->getStart()), position32(iterator->getEnd()));
        }
    }
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        std::unique_ptr<dtpVORNTextIterator> iterator = iteratorAtRange(range->first, range->second);
        // A range that cannot be found again is logged and left out. It does not turn the result
        // to false.
        if (!iterator) {
            DTP_LOG(dtpLog::kError, "Failed to iterate to range %d, %d\n", range->first, range->second);
            continue;
        }
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (!reference)
            DTP_LOG(dtpLog::kError, "Failed to get ref handler for range %d, %d\n", range->first, range->second);
        else
            processed = reference->process(iterator.get(), this, false) && processed;
    }
    return processed;
}

bool dtpPageItemText::insertRefTags(int32_t start, int32_t end, int32_t kind, const dtpPlaceData& request) {
    if (!fTextHelper)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "Text item has no text helper - no tags inserted");
    std::u16string startTag;
    std::u16string endTag;
    // The tags come from temporary references made from the request. Kinds other than repeat and
    // condition have no tags, and for them doing nothing is a success.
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
    // The end tag first, so that start stays valid. A tag half written is no tag: a failed insert
    // fails the whole, for the caller's command sequence to undo.
    return fTextHelper->importTaggedText(endTag, end, true) && fTextHelper->importTaggedText(startTag, start, true);
}

// ---- layers, versions, copies and relinking

void dtpPageItemText::eraseVersionInformation() {
    dtpPageItem::eraseVersionInformation();
    // The pass carries kRemoveVersion, which performAction turns into removing the version
    // attribute from the references the walk processes. kProcessNone keeps the frame's end from
    // stopping the walk.
    const PassScope pass(fPlace, fPlace.withState(kRemoveVersion | kConditionPass));
    processRefs(kProcessNone);
}

// Hands each reference to the action together with its iterator. The reference is destroyed after
// the call, so the action must not keep it. Elements left out by the options are passed over
// without a look at their content.
void dtpPageItemText::forEachRef(dtpVORNTextIterator* iterator, const RefAction& action) {
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        bool skipped = false;
        if (std::unique_ptr<dtpRef> reference = getRefAt(iterator, skipped, nullptr)) action(*reference, *iterator);
    }
}

// The child lives only for the duration of the call. Without a factory no child is visited.
void dtpPageItemText::forEachChild(std::initializer_list<dtpPageItemIteratorOptions::Flag> flags,
                                   const std::function<void(dtpPageItem&)>& action) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory) return;
    const dtpPageItemIteratorOptions options = dtpPageItemIteratorOptions::with(flags);
    std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator(options, *this);
    while (children && children->hasNext())
        if (std::unique_ptr<dtpPageItem> child = children->getCurrentItem()) action(*child);
}

double dtpPageItemText::getMaximumRowHeight() {
    // The item's own value is the lower limit, so a frame without children still answers with
    // that.
    double tallest = dtpPageItem::getMaximumRowHeight();
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups, Flag::kTables, Flag::kDescendIntoGroups,
                  Flag::kLayerTest, Flag::kTableOnce},
                 [&tallest](dtpPageItem& child) { tallest = std::max(tallest, child.getMaximumRowHeight()); });
    return tallest;
}

void dtpPageItemText::applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource) {
    // The temporary iterator lives until the whole call has ended, so the bare pointer stays valid
    // throughout the walk. The same holds for the other calls of this form.
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator& iterator) {
        // The mapping changes the reference object in memory, so that the query asks for the
        // layer's version; nothing in this walk writes it back to the story.
        reference.mapVersionObject(entry.versionID);
        reference.mapVersionContext(entry.contextID);
        reference.mapWorkspace(entry.workspaceID);
        if (entry.clearContext) reference.removeAttribute(dtpVersionedRef::kContext);
        reference.addDBQueryTo(queries, iterator, this, false);
    });
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTableOnce},
                 [&](dtpPageItem& child) { child.applyVersionMapping(queries, entry, hasSource); });
}

bool dtpPageItemText::layerAction(const dtpLayerVersionMap& layerMap, bool sectionFlag, bool passOn, int32_t type,
                                  bool repeatArea) {
    const bool result = dtpPageItem::layerAction(layerMap, sectionFlag, passOn, type, repeatArea);
    // Items of a template section take a path of their own and do not reach the layer lookup
    // below.
    if (sectionFlag && isTemplateSectionItem()) return layerActionForSection(layerMap, passOn, type, repeatArea);
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end()) return result;
    // The layer's entry becomes a place context, which performAction later applies to the single
    // references. The type and repeatArea arguments only add bits to it.
    PlaceContext place = placeContextFromVersion(entry->second);
    if (type == kLayerActionObject) place.state |= kObjectLayerPass;
    if (type == kLayerActionKeepValues) place.state |= kKeepValues;
    if (repeatArea) place.state |= kRepeatAreaPass;
    const PassScope pass(fPlace, std::move(place));
    // Goes backwards because references taking another version may change the length of their
    // text.
    processInReverse();
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTableOnce},
                 [&](dtpPageItem& child) { child.layerAction(layerMap, false, passOn, type, repeatArea); });
    return result;
}

bool dtpPageItemText::layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap,
                                           bool passOn, int32_t type, bool last) {
    const bool result = dtpPageItem::layerActionForObject(object, layerMap, passOn, type, last);
    const auto entry = layerMap.find(getLayerName());
    if (entry == layerMap.end()) return result;
    PlaceContext place = placeContextFromVersion(entry->second);
    place.object = object;
    // Together with the object this makes performAction retarget references. Unless kForced is set
    // as well, an empty object or one the reference already has is left alone.
    place.state |= kApplyObject;
    if (type == kLayerActionObject) place.state |= kObjectLayerPass;
    if (type == kLayerActionKeepValues) place.state |= kKeepValues;
    const PassScope pass(fPlace, std::move(place));
    processRefs(kProcessNone);
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTables, Flag::kTableOnce}, [&](dtpPageItem& child) {
        child.layerActionForObject(object, layerMap, passOn, type, last);
    });
    return result;
}

void dtpPageItemText::addDBQueryTo(dtpQueryHolder& queries, const std::vector<dtpVersionDetail>& versions,
                                   const dtpVORNObjectRef& object, int32_t start, int32_t end) {
    const std::u16string layer = getLayerName();
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    if (!iterator) {
        DTP_LOG(dtpLog::kError, "createVORNTextIterator failed\n");
        return;
    }
    // A negative limit leaves that end of the walk open.
    if (start >= 0) iterator->setStart(start);
    if (end >= 0) iterator->setEnd(end);
    dtpVersionInterface* versionInterface = dtpVersionInterface::getInstance();
    // A reference is asked once per version that maps the frame's layer.
    forEachRef(iterator.get(), [&](dtpRef& reference, dtpVORNTextIterator& at) {
        for (const dtpVersionDetail& version : versions) {
            // Versions that do not map this layer add no query. If two of three versions map it,
            // each reference is asked twice, each time under its own pass.
            const auto mapped = version.mappings.find(layer);
            if (mapped == version.mappings.end()) continue;
            PlaceContext place = fPlace.withState(kApplyObject);
            place.object = object;
            if (!mapped->second.ownerContextID.isEmpty()) {
                place.state |= kApplyContext | kOverrideOwn;
                place.context = mapped->second.ownerContextID;
            }
            if (!mapped->second.ownerVersionID.empty()) {
                place.state |= kApplyVersion | kOverrideOwn;
                place.version = mapped->second.ownerVersionID;
                // The workspace is not part of the mapping; it comes from the details of the
                // version that owns it. Without a version interface the details are empty and no
                // workspace is applied.
                const dtpVersionDetail own =
                    versionInterface ? versionInterface->getVersionDetail(place.version) : dtpVersionDetail();
                if (!own.workspace.isEmpty()) {
                    place.state |= kApplyWorkspace;
                    place.workspace = own.workspace;
                }
            }
            const PassScope pass(fPlace, std::move(place));
            reference.addDBQueryTo(queries, at, this, false);
        }
    });
}

// Turns the requested range into a usable one, passed back in start and end, and returns the
// source's text helper. Null means that one side has no helper to copy from or to.
dtpPageItemTextHelper* dtpPageItemText::sourceRange(dtpPageItem& source, int32_t& start, int32_t& end) {
    dtpPageItemTextHelper* sourceText = source.getTextHelper();
    if (!fTextHelper || !getPageItemHelper() || !sourceText) {
        DTP_LOG(dtpLog::kInfo, "No text range - %s item has no text helper", sourceText ? "the target" : "the source");
        return nullptr;
    }
    int32_t frameStart = 0, frameEnd = 0, storyEnd = 0;
    sourceText->getTextRange(frameStart, frameEnd, storyEnd, nullptr, nullptr);
    // The default runs from the start of the source frame to the end of the story, so overset text
    // behind the frame is included. It also stands in for limits that do not fit: with 0 to 100
    // available, 20 to 50 is taken as asked, while -1 to 50 gives 0 to 100.
    int32_t from = frameStart;
    int32_t to = storyEnd;
    if (start >= 0 && end >= 0) {
        if (start >= frameStart && start < storyEnd) from = start;
        if (end > from && end < storyEnd) to = end;
    }
    start = from;
    end = to;
    return sourceText;
}

int32_t dtpPageItemText::copyToEnd(dtpPageItemTextHelper& source, int32_t start, int32_t end) {
    // The end of the story has to be read before copying. Afterwards it would lie behind the new
    // text, and the caller could not tell where the copy begins.
    const int32_t destination = static_cast<int32_t>(dtpRef::storyEnd(*fTextHelper));
    source.copyRangeInto(fTextHelper.get(), start, end, destination);
    return destination;
}

bool dtpPageItemText::copyTextRangeFrom(dtpPageItem& source, const dtpPlaceData& request, int32_t start,
                                        int32_t end) {
    dtpPageItemTextHelper* sourceText = sourceRange(source, start, end);
    if (!sourceText) return false;
    // Nothing to copy counts as success, and the place information is not stored in that case.
    if (end <= start) return true;
    storePlaceInfo(request);
    const int32_t destination = copyToEnd(*sourceText, start, end);
    // The walk covers what was copied (not the source frame's extent), so references copied from
    // the source's overset text are placed too.
    const PassScope pass(fPlace, placeContextFromPlaceData(request));
    // The copy has the length of the source range. Copying 20 to 50 to a story that ended at 200
    // gives a walk over 200 to 230.
    processRefsInRange(destination, destination + (end - start));
    return true;
}

bool dtpPageItemText::updateTextRangeFrom(dtpPageItem& source, const dtpUpdateOptions& options, int32_t start,
                                          int32_t end) {
    dtpPageItemTextHelper* sourceText = sourceRange(source, start, end);
    if (!sourceText) return false;
    if (end <= start) return true;
    const int32_t destination = copyToEnd(*sourceText, start, end);
    // For the walk below the item runs with the caller's options, so getRefAt leaves out what they
    // do not name. The scope puts the former options back at the end.
    const OptionsScope running(fOptions, &options);
    // Starts without any action and adds the item's recorded version, if there is one, which then
    // goes before the references' own context and workspace settings.
    PlaceContext place = fPlace.withState(0);
    const std::u16string version = getVORNPageItemData().getVersionID();
    if (!version.empty()) {
        place.state = kApplyVersion | kOverrideOwn;
        place.version = version;
    }
    const PassScope pass(fPlace, std::move(place));
    processRefsInRange(destination, destination + (end - start));
    return true;
}

void dtpPageItemText::relinkDocument(const std::map<std::u16string, std::u16string>& sectionChanges,
                                     const dtpVersionMapping& mapping, const dtpUpdateOptions& options) {
    // This reference is built only to learn the object type of a publication section.
    const std::u16string sectionType = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"").objectTypeID;
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator& iterator) {
        const dtpVORNObjectRef object = reference.getObjectRef();
        if (object.objectTypeID != sectionType) return;
        const auto renamed = sectionChanges.find(object.objectID);
        // Sections without a new ID, or whose ID stays the same, need no edit of the story.
        if (renamed == sectionChanges.end() || renamed->second == object.objectID) return;
        // Positions and form are taken while the iterator still holds the element. It is then
        // released for the edit and resumed afterwards, since the text changes beneath it.
        // fTextHelper needs no test: without one createIterator gives no iterator, and the
        // callback does not run.
        const int32_t start = position32(iterator.getStart());
        const int32_t end = position32(iterator.getEnd());
        const bool refForm = iterator.getKind() == dtpVORNTextIterator::kRefForm;
        iterator.release();
        reference.setObjectRef(dtpVORNObjectRef::Factory::createPublicationSectionRef(renamed->second));
        // In reference form the tagging is updated at the element's start; otherwise the element's
        // text is replaced as a whole.
        if (refForm)
            fTextHelper->updateTagging(reference, start);
        else
            fTextHelper->replaceText(reference.getTagText(), start, end);
        iterator.resume(-1);
    });
    dtpPageItem::relinkDocument(sectionChanges, mapping, options);
}

// ---- ranges, cells and objects

bool dtpPageItemText::containsTextRange(int32_t start, int32_t end) {
    if (!fTextHelper) return false;
    // Both limits negative stand for "no particular range", which every text item contains.
    if (start < 0 && end < 0) return true;
    int32_t frameStart = 0, frameEnd = 0, storyEnd = 0;
    fTextHelper->getTextRange(frameStart, frameEnd, storyEnd, nullptr, nullptr);
    // Any overlap is enough and the ends do not belong to the range: for a frame from 10 to 50,
    // the range 5 to 11 counts and 50 to 60 does not.
    if (start < frameEnd && end > frameStart) return true;
    // Text in table cells lies outside the frame's own range, so the children are asked next.
    // After the first hit the others are no longer asked.
    bool inCell = false;
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups, Flag::kTables, Flag::kDescendIntoGroups,
                  Flag::kLayerTest, Flag::kTableOnce},
                 [&](dtpPageItem& child) { inCell = inCell || child.cellsContainTextRange(start, end); });
    return inCell;
}

std::vector<dtpVORNPageItemDataHolder::CellRef> dtpPageItemText::getCellRefs() {
    return fTextHelper ? fTextHelper->getCellRefs() : std::vector<dtpVORNPageItemDataHolder::CellRef>();
}

// Collects the objects shown in this frame, not those of the whole story. The parent object is
// added even if the item has no text helper.
void dtpPageItemText::collectObjectIDs(std::set<dtpVORNObjectRef>& objects) {
    const dtpVORNObjectRef& parent = getVORNPageItemData().parentObject;
    if (!parent.isEmpty()) objects.insert(parent);
    if (!fTextHelper) return;
    int32_t frameStart = 0, frameEnd = 0, storyEnd = 0;
    fTextHelper->getTextRange(frameStart, frameEnd, storyEnd, nullptr, nullptr);
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    // Starts at the beginning of the story because an element may start before the frame and reach
    // into it.
    if (iterator) iterator->setStart(0);
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        const int64_t end = iterator->getEnd();
        if (end <= frameStart) continue;
        if (iterator->getStart() >= frameEnd) break;
        bool skipped = false;
        if (std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr))
            reference->collectObjectRefs(objects, *iterator, this);
        // An element that runs past the frame's end is the last one that can touch the frame.
        if (end > frameEnd) break;
    }
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTables}, [&](dtpPageItem& child) { child.collectObjectIDs(objects); });
    for (const dtpVORNPageItemDataHolder::CellRef& cell : getCellRefs())
        if (!cell.object.isEmpty()) objects.insert(cell.object);
}

// Returns empty data if the range is not in this item or has no reference. outStart is written
// only once a reference was found, so callers should set it beforehand.
dtpPlaceData dtpPageItemText::getPlaceData(int32_t start, int32_t end, int32_t& outStart) {
    dtpPlaceData data;
    if (!containsTextRange(start, end)) return data;
    std::unique_ptr<dtpVORNTextIterator> iterator;
    std::unique_ptr<dtpRef> reference = refAtRange(start, end, iterator);
    if (!reference) return data;
    outStart = position32(iterator->getStart());
    reference->getPlaceData(data);
    // Without a current item there is no text type to convert.
    if (data.currentItem >= data.placeItems.size()) return data;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpDocument> document = factory ? factory->getDocument(this) : nullptr;
    // Without a document the kind is 0, for which the text type stays as it is.
    const int32_t kind = document ? document->getVORNDocData().documentKind : 0;
    if (kind == 1 || kind == 4 || kind == 6 || kind == 7) data.convertCurrentTextType();
    return data;
}

void dtpPageItemText::processConditionInRange(int32_t start, int32_t end, const dtpPlaceData& request) {
    // Without a structure kind the reference has to come from the place item, so there must be
    // exactly one.
    if (request.structureRefKind == kAreaNone && request.placeItems.size() != 1) return;
    std::unique_ptr<dtpRef> reference = createRefForPlaceItem(request);
    if (!reference || !reference->isValid() || !containsTextRange(start, end)) return;
    if (std::unique_ptr<dtpVORNTextIterator> iterator = iteratorAtRange(start, end))
        replaceConditionTag(*iterator, *reference, request.getCurrentTextType() == dtpTextType::kCondition);
}

// Exchanges the tag of an element for that of the given reference. An element with content gets a
// new start tag and keeps its content and end; one without content is replaced completely.
void dtpPageItemText::replaceConditionTag(dtpVORNTextIterator& iterator, dtpRef& reference, bool typeCondition) {
    const int32_t start = position32(iterator.getStart());
    const int32_t contentStart = iterator.contentStart;
    const bool hasContent = iterator.contentStart < iterator.contentEnd;
    // Only a reference with an object is processed first. Its pass is forced, so performAction
    // sets the pass's object in any case when its kApplyObject bit is present.
    if (!reference.getObjectRef().isEmpty()) {
        const PassScope pass(fPlace, fPlace.withState(typeCondition ? (kConditionPass | kForced) : kForced));
        reference.process(&iterator, this, false);
    }
    // Processing may have rewritten the element: its end is taken afterwards, so that no text
    // behind it is deleted.
    const int32_t end = position32(iterator.getEnd());
    iterator.release();
    if (hasContent) {
        // contentStart is an offset, so this removes just the start tag: for an element at 100
        // with content from 25 on, positions 100 to 125.
        fTextHelper->deleteText(start, start + contentStart);
        fTextHelper->importTaggedText(reference.toString(dtpXMLElement::kStartTag), start, true);
    } else {
        std::u16string tag = reference.getTagText();
        // A condition's tag text is its start tag alone, which would leave the element open.
        if (!tag.ends_with(u"/>")) tag += reference.toString(dtpXMLElement::kEndTag);
        fTextHelper->deleteText(start, end);
        fTextHelper->importTaggedText(tag, start, true);
    }
    iterator.resume(-1);
}

// Describes the frame as a table cell: its text with the placed values filled in, and its content
// items. If the item has cell references the items come from those, otherwise from the references
// found in the story and from the children.
dtpTable::Cell dtpPageItemText::getCellContent() {
    dtpTable::Cell cell;
    const std::vector<dtpVORNPageItemDataHolder::CellRef> cellRefs = getCellRefs();
    cell.fHasReferences = !cellRefs.empty();
    if (fTextHelper) {
        std::u16string text;
        int64_t lastEnd = 0;
        forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator& iterator) {
            // Joins the text since the last reference and the value of this one. "Size: ", a
            // reference with the value 10 and " mm" become "Size: 10 mm"; the last piece is added
            // after the walk.
            text += fTextHelper->getText(position32(lastEnd), position32(iterator.getStart()), false);
            text += reference.getPlacedValue();
            lastEnd = iterator.getEnd();
            if (!cell.fHasReferences) {
                dtpTable::ContentItem item;
                item.fStartPos = iterator.contentStart;
                item.fEndPos = iterator.contentEnd;
                item.fAttribID = reference.getAttribID();
                item.fObject = reference.getObjectRef();
                cell.addContent(item);
            }
        });
        text += fTextHelper->getText(position32(lastEnd), position32(dtpRef::storyEnd(*fTextHelper)), false);
        cell.fContent = text;
    }
    for (const dtpVORNPageItemDataHolder::CellRef& ref : cellRefs) cell.addContent(dtpTable::ContentItem::fromCellRef(ref));
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups, Flag::kTables, Flag::kDescendIntoGroups,
                  Flag::kTableOnce},
                 [&](dtpPageItem& child) {
                     dtpTable::Cell inner = child.getCellContent();
                     // With cell references the children add no items of their own. The assets of
                     // the child's first item join those of the first item here, provided both
                     // exist.
                     if (!cell.fHasReferences) {
                         for (const dtpTable::ContentItem& item : inner.fContentItems) cell.addContent(item);
                     } else if (!inner.fContentItems.empty() && !cell.fContentItems.empty()) {
                         std::vector<dtpAssetDetail>& assets = cell.fContentItems.front().fAssets;
                         const std::vector<dtpAssetDetail>& more = inner.fContentItems.front().fAssets;
                         assets.insert(assets.end(), more.begin(), more.end());
                     }
                 });
    // Guarantees at least one content item, so that an empty frame still gives a cell whose first
    // item can be read.
    if (cell.fContentItems.empty()) cell.addContent(dtpTable::ContentItem());
    return cell;
}

void dtpPageItemText::getMountedLayerVersionData(dtpLayerVersionMap& layerMap) {
    const std::u16string layer = getLayerName();
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator&) {
        // Only versioned references carry the version data the layer map needs; other kinds are
        // passed over without a log entry.
        if (!dynamic_cast<dtpVersionedRef*>(&reference)) return;
        if (!setLayerMapWithItemVersion(reference, layerMap, layer))
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpPageItem::kLayerVersionCategory,
                             "reference skipped - invalid %ls/%ls\n", layer.c_str(),
                             reference.toString(dtpXMLElement::kSingleTag).c_str());
    });
}

// ---- plain slots over the story

void dtpPageItemText::copyInto(dtpPageItem& target, double x, double y) {
    // The text helper is asked for only if the target is a text item too. Otherwise nothing is
    // copied.
    dtpPageItemTextHelper* other = dynamic_cast<dtpPageItemText*>(&target) ? target.getTextHelper() : nullptr;
    if (fTextHelper && other) fTextHelper->copyInto(*other, x, y);
}

void dtpPageItemText::getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out) {
    std::unique_ptr<dtpVORNTextIterator> iterator;
    std::unique_ptr<dtpRef> reference = refAtRange(start, end, iterator);
    // Without a reference at the range out keeps what the caller had in it.
    if (!reference) return;
    out.context = reference->getContextID();
    out.workspace = reference->getWorkspaceID();
    out.object = reference->getObjectRef();
}

std::unique_ptr<dtpPageItem> dtpPageItemText::createUpdateFollowUp(dtpPageItem*) {
    return fTextHelper ? fTextHelper->createUpdateFollowUp() : nullptr;
}

void dtpPageItemText::setLocked(bool locked) {
    dtpPageItem::setLocked(locked);
    using Flag = dtpPageItemIteratorOptions::Flag;
    forEachChild({Flag::kGraphicFrames, Flag::kTableOnce}, [&](dtpPageItem& child) { child.setLocked(locked); });
    if (fTextHelper) fTextHelper->setLocked(locked);
}

// The item counts as locked as soon as either the frame or its text is, whereas canModify needs
// both to agree.
bool dtpPageItemText::isLocked() { return dtpPageItem::isLocked() || (fTextHelper && fTextHelper->isLocked()); }

void dtpPageItemText::collectInvalidTransformations(std::set<dtpAttribID>& invalid) {
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator&) {
        const dtpAttribID attribute = reference.getAttribID();
        if (attribute.transformation.isEmpty()) return;
        // Only a definite kInvalid is collected. Any other state leaves the transformation alone,
        // as removal is based on this set.
        if (dtpAttributeGroupInterface::getInstance().isTransformValid(reference.getContextID(),
                                                                       reference.getWorkspaceID(), attribute) ==
            dtpAttributeGroupInterface::TransformState::kInvalid)
            invalid.insert(dtpAttribID::transformationKey(attribute));
    });
}

bool dtpPageItemText::removeInvalidTransformations(const std::set<dtpAttribID>& invalid) {
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator& iterator) {
        // Looks up with the same key that collectInvalidTransformations stores; the two must go on
        // using transformationKey alike, or nothing would match.
        if (!invalid.count(dtpAttribID::transformationKey(reference.getAttribID()))) return;
        reference.removeAttribute(kTransformationCode);
        if (iterator.getKind() == dtpVORNTextIterator::kRefForm) {
            iterator.release();
            fTextHelper->updateTagging(reference, position32(iterator.getStart()));
            iterator.resume(-1);
        } else {
            // Here the attribute is part of the tag in the text, so the tag is rewritten. A
            // reference in the other form only has its tagging updated.
            replaceConditionTag(iterator, reference, true);
        }
    });
    return true;
}

int32_t dtpPageItemText::applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) {
    std::set<dtpPageItemIDData> done;
    return templateItem.applyToTemplate(request, false, done);
}

void dtpPageItemText::updatePageItemIDData(const dtpPageItemIDData& id) {
    dtpPageItem::setPageItemIDData(id);
    // Differs from setPageItemIDData in what the text helper is told: here it resets the ID data
    // of its table model instead of taking the ID as its own.
    if (fTextHelper) fTextHelper->resetPageItemTableModelIDData(id);
}

bool dtpPageItemText::insertTextAtPosition(double x, double y, const std::u16string& text) {
    if (!fTextHelper) return false;
    // The point is turned into a story position first, as in place; without a text helper there is
    // no story and the answer is false.
    return fTextHelper->importTaggedText(text, fTextHelper->getInsertPos(x, y), false);
}
