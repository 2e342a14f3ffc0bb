// The text frame on an update: the running options and the state they set, processing the
// story's references against the server, the server requests they make, and comparing the
// frame's update data with the server's values.

#include "dtpPageItemText.h"

#include "dtpConvInterface.h"
#include "dtpDocument.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpTableRef.h"
#include "dtpTextRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNTextIterator.h"

#include <utility>

// Runs a text frame's references against the server during an update and judges whether the
// frame's stored values still match. The running options are held in fOptions and a per-pass place
// context in fPlace, both through scope objects, while the references are worked on. Updating and
// query building share the same range rule and reach references through getRefAt or the walk over
// the story. The comparison works on items that getUpdateData gathered earlier and fills in their
// server values as it goes.
dtpPageItemText::PlaceContext dtpPageItemText::placeContextForUpdate(const dtpUpdateOptions& options) const {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    PlaceContext place = fPlace.withState(0);
    // The version gates the whole block: a record with a context and workspace but no version
    // leaves all three at what fPlace already holds.
    if (options.versionChange != 0 && !record.getVersionID().empty()) {
        place.state = kApplyVersion | kOverrideOwn;
        place.version = record.getVersionID();
        if (!record.getContextID().isEmpty()) {
            place.state |= kApplyContext | kOverrideOwn;
            place.context = record.getContextID();
        }
        if (!record.getWorkspaceID().isEmpty()) {
            place.state |= kApplyWorkspace | kOverrideOwn;
            place.workspace = record.getWorkspaceID();
        }
    }
    // tryTableContent outranks both table requests, so allTable together with tryTableContent
    // leaves the flag off.
    if ((options.allTable || !options.tables.empty()) && !options.tryTableContent) place.state |= kPreparedForUpdate;
    if (options.dontUpdateValue) place.state |= kKeepValues;
    return place;
}

std::unique_ptr<dtpRef> dtpPageItemText::refAtRange(int32_t start, int32_t end,
                                                    std::unique_ptr<dtpVORNTextIterator>& iterator) {
    // Handed back to the caller because process and addDBQueryTo need the iterator that stands on
    // the reference.
    iterator = iteratorAtRange(start, end);
    bool skipped = false;
    return iterator ? getRefAt(iterator.get(), skipped, nullptr) : nullptr;
}

bool dtpPageItemText::update(const dtpUpdateOptions& options) {
    // The base result is kept instead of returned at once, so a failure there does not stop the
    // story from being processed.
    const bool result = dtpPageItem::update(options);
    dtpPageItemHelper* helper = getPageItemHelper();
    if (!helper || !helper->isValid()) return result;
    // A reference that could not be processed fails the update, which must not report success
    // while the server's values were not fetched.
    bool processed = true;
    {
        // The block ends both scopes before the anchored items are updated further down.
        const OptionsScope running(fOptions, &options);
        const PassScope pass(fPlace, placeContextForUpdate(options));
        // A single -1 is enough to mean the whole story, so 5 to -1 is no range. A range without a
        // reference leaves processed true and counts as success.
        if (options.rangeStart == -1 || options.rangeEnd == -1) {
            processed = processInReverse();
        } else {
            std::unique_ptr<dtpVORNTextIterator> iterator;
            if (std::unique_ptr<dtpRef> reference = refAtRange(options.rangeStart, options.rangeEnd, iterator))
                processed = reference->process(iterator.get(), this, false);
        }
    }
    // The tables and inline items anchored in the story.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> anchored =
        factory ? factory->createChildIterator(dtpDocument::iteratorOptionsForUpdate(options, true), *this) : nullptr;
    // The call stands first in the && chain so that the anchored items are updated even when the
    // frame or one of its references failed.
    return dtpDocument::updateIteratorItems(anchored.get(), options) && result && processed;
}

// Unlike placeContextForUpdate, this takes the record's context and version without asking for
// versionChange, and the context does not depend on a version. An empty filter lets every
// reference add its query.
void dtpPageItemText::collectQueries(dtpQueryHolder& queries, const dtpVORNObjectRef& filter) {
    const dtpVORNPageItemDataHolder& record = getVORNPageItemData();
    PlaceContext place = fPlace.withState(0);
    if (!record.getContextID().isEmpty()) {
        place.state = kApplyContext | kOverrideOwn;
        place.context = record.getContextID();
    }
    if (!record.getVersionID().empty()) {
        place.state |= kApplyVersion | kOverrideOwn;
        place.version = record.getVersionID();
        if (!record.getWorkspaceID().isEmpty()) {
            // kOverrideOwn is already set here, since the workspace is looked at only once a
            // version was found.
            place.state |= kApplyWorkspace;
            place.workspace = record.getWorkspaceID();
        }
    }
    const PassScope pass(fPlace, std::move(place));
    forEachRef(createIterator().get(), [&](dtpRef& reference, dtpVORNTextIterator& iterator) {
        if (filter.isEmpty() || filter == reference.getObjectRef()) reference.addDBQueryTo(queries, iterator, this, false);
    });
}

void dtpPageItemText::enterDBQuery(dtpQueryHolder& queries) {
    dtpPageItem::enterDBQuery(queries);
    collectQueries(queries, dtpVORNObjectRef());
}

void dtpPageItemText::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) {
    const OptionsScope running(fOptions, &options);
    // Set outside the scope, so it stays after the call. Only the low eight bits survive: 0x101 is
    // stored as 0x01.
    fQueryFlags = static_cast<uint8_t>(flag);
    if (options.rangeStart == -1 || options.rangeEnd == -1) {
        collectQueries(queries, options.object);
    } else {
        std::unique_ptr<dtpVORNTextIterator> iterator;
        if (std::unique_ptr<dtpRef> reference = refAtRange(options.rangeStart, options.rangeEnd, iterator))
            reference->addDBQueryTo(queries, *iterator, this, false);
    }
}

dtpFrameUpdateData dtpPageItemText::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData data = dtpPageItem::getUpdateData(queries, refresh);
    std::unique_ptr<dtpVORNTextIterator> iterator = createIterator();
    while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
        // A refresh looks at kRefForm stretches alone; the full pass tries each stretch and skips
        // those that yield no reference.
        if (refresh && iterator->getKind() != dtpVORNTextIterator::kRefForm) continue;
        bool skipped = false;
        std::unique_ptr<dtpRef> reference = getRefAt(iterator.get(), skipped, nullptr);
        if (reference) reference->getUpdateData(data, queries, *iterator, this, iterator->getStart(), refresh);
    }
    // Tied to the last part so that a section of several frames is entered once, not once per
    // frame.
    if (isTemplateSectionItem() && isLastSectionPart()) addSectionUpdateData(data, queries);
    return data;
}

void dtpPageItemText::addSectionUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries) {
    // A copy, because its object is replaced by the parent object and the frame's own record must
    // stay as it is.
    dtpVORNPageItemDataHolder section = getVORNPageItemData();
    section.object = section.parentObject;
    std::set<dtpVORNObjectRef> objects;
    for (const std::unique_ptr<dtpPageItem>& part : collectSectionParts(*this, false))
        objects.insert(part->getVORNPageItemData().object);
    queries.addPageItem(section, getPlaceDataHolder().mountSource);
    queries.leave(section);
    dtpFrameUpdateDataManipulator builder(section.getContextID(), section.getVersionID());
    // The collected data moves into the builder and back, so nothing in between may read data.
    builder.data = std::move(data);
    builder.addSection(section.getContextID(), section.getWorkspaceID(), section.parentObject, objects,
                       section.attribute.sourceRef, true, -1, -1);
    data = std::move(builder.data);
}

// True means nothing to update, false a possible difference. True is also the answer where no
// comparison can be made, as without a text helper or when the conditional reference is gone.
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
    if (item.kind == dtpFrameUpdateData::kTable) {
        // An unanswered server is a possible difference, never "unchanged".
        dtpTable server;
        if (!dtpTableRef::getValue(server, key.context, key.workspace, key.object, item.attribute, this, key.version))
            return false;
        // A server without the table offers nothing to update.
        if (server.fRows.empty() || server.fColumns.empty()) return true;
        // The placed value is the XML of the transformed server table it was placed from.
        item.dbValue = server.toXML();
        // Both sides are compared as exact XML text, so a difference in serialization alone counts
        // as a change.
        return item.dataValue == item.dbValue;
    }
    // A server value already in the item is reused. After a failed fetch it stays empty, so the
    // next comparison asks again.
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
        // Must come before the conversion, which takes the stripped server value as its second
        // argument.
        stripConversionTags(item);
        item.dataValue = fTextHelper->convertToVORNMarkup(item.dataValue, item.dbValue);
    }
    return item.dataValue == item.dbValue;
}

void dtpPageItemText::stripConversionTags(dtpFrameUpdateData::UpdateItem& item) {
    std::u16string text = item.dbValue;
    const auto removeAll = [&text](const std::u16string& tag) {
        // The search resumes where the tag was cut, so "<b><b>x" becomes "x". A tag formed across
        // the cut is kept: "<<b>b>" ends as "<b>".
        for (size_t at = text.find(tag); at != std::u16string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
    };
    for (const dtpConvDetail& detail : dtpConvInterface::getInstance().getConvDetails()) {
        // Conversions with start or stop markup keep their tags, and an empty name would otherwise
        // strip every "<>" from the text.
        if (detail.name.empty() || !detail.convStart.empty() || !detail.convStop.empty()) continue;
        removeAll(u"<" + detail.name + u">");
        removeAll(u"</" + detail.name + u">");
        removeAll(u"<" + detail.name + u"/>");
    }
    if (text != item.dbValue) item.dbValue = text;
}
