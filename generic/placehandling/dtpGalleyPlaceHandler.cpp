// The galley place handler: version by version, template galley text into the target's frames.

#include "dtpGalleyPlaceHandler.h"

#include "dtpAttribID.h"
#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpQueryHolder.h"
#include "dtpRef.h"
#include "dtpVORNTextIterator.h"
#include "dtpVersionLayerMap.h"

namespace {

// True when at least one mapping entry names the version itself as owner. A version whose entries
// all belong to other versions gets false, and so does one without mappings, which is why place()
// consults this only when there are several versions.
bool ownsLayer(const dtpVersionDetail& version) {
    for (const auto& [templateLayer, mapping] : version.mappings)
        if (mapping.ownerVersionID == version.versionID)
            return true;
    return false;
}

}  // namespace

// Per version, finds the template item, prefetches its data and copies its text into the frame
// under the place position, once for each layer the version owns. True needs at least one copy and
// no failed one. If version 1 is copied and version 2 has no source, the result is false, yet the
// text of version 1 stays in the document.
bool dtpGalleyPlaceHandler::place() {
    std::vector<dtpVersionDetail> mapping;
    if (!getVersionMapping(mapping, fPlaceData->versionIDs, nullptr))
        return false;
    // The check answers true for a mismatch, not for a match. It has to run before the loop, while
    // no text has been copied.
    if (checkLayerVersionMatch(mapping)) {
        // A mismatch places nothing: the mount failed.
        DTP_ERROR_ALERT("0xa7a00kVORNLayerMismatchKey", false);
        return false;
    }
    const bool single = mapping.size() == 1;
    // This only warns and clears the flag. The mount goes on, and the loop skips the versions that
    // own no layer.
    if (mapping.size() >= 2 && std::any_of(mapping.begin(), mapping.end(),
                                           [](const dtpVersionDetail& v) { return !ownsLayer(v); })) {
        fVersionMappingValid = false;
        DTP_ERROR_ALERT("0xa7a00kVORNLogicVersionWithoutLayerStringKey", false);
    }
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(factory))
        return false;
    const dtpPageItemIteratorOptions& options = getDefaultIteratorOptions();
    bool result = true;
    bool placed = false;
    for (const dtpVersionDetail& version : mapping) {
        if (!single && !ownsLayer(version)) {
            DTP_LOG(dtpLog::kWarning, "dtpGalleyPlaceHandler::place skipped version %ls - doesn't own a layer",
                    version.versionID.c_str());
            continue;
        }
        std::unique_ptr<dtpPageItem> source = locateSrcItem(version, single);
        if (!source) {
            result = false;
            continue;
        }
        dtpQueryHolder queries(*fPlaceData);
        const dtpVORNObjectRef& object = fPlaceData->getCurrentPlaceItem().objectRef;
        // False only for a single version without mappings; such a version reads from and writes
        // to the layer of the source item.
        const bool mapped = mapping.size() > 1 || !version.mappings.empty();
        if (mapped) {
            source->addDBQueryTo(queries, mapping, object, -1, -1);
        } else {
            // A version without mappings stands for the source's own layer.
            source->addDBQueryTo(queries, {versionDetailForLayer(version, source->getLayerName())}, object, -1, -1);
        }
        if (retrieval)
            retrieval->prefetchData(queries.getRequests(), true);
        bool found = false;
        // A failed copy also counts as found, so the missing-destination message below is kept for
        // versions where no layer had a frame at the position.
        const auto copyTo = [&](const std::u16string& layer) {
            switch (placeIntoDestination(options, layer, *source)) {
            case kCopyFailed: result = false, found = true; break;
            case kCopied: placed = true, found = true; break;
            case kNoDestination: break;
            }
        };
        if (mapped) {
            // Entries owned by another version are passed over, so a shared layer is not filled
            // from this version. The target is the entry's document layer; the template layer only
            // serves to find the source.
            for (const auto& [templateLayer, entry] : version.mappings)
                if (entry.ownerVersionID == version.versionID)
                    copyTo(entry.documentLayer);
        } else {
            copyTo(source->getLayerName());
        }
        if (!found)
            DTP_ERROR_MESSAGE("No Destination item found for galley mount of version %ls", version.versionID.c_str());
        if (retrieval)
            retrieval->clearCaches(false);
    }
    // A missing destination leaves result true, so a run that found no frame at all is turned into
    // a failure here.
    if (!placed) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoDataMountedKey", false);
        return false;
    }
    return result;
}

// Scans the whole story of each version's source item and stops at the first key letter reference.
// Versions without a text source are skipped. The lookup goes through locateSrcItem, so a faulty
// template raises its alert here as well as in place().
bool dtpGalleyPlaceHandler::hasKeyLetterReference() {
    std::vector<dtpVersionDetail> mapping;
    if (!getVersionMapping(mapping, fPlaceData->versionIDs, nullptr))
        return false;
    for (const dtpVersionDetail& version : mapping) {
        std::unique_ptr<dtpPageItem> source = locateSrcItem(version, mapping.size() == 1);
        auto* text = dynamic_cast<dtpPageItemText*>(source.get());
        dtpPageItemTextHelper* helper = text ? text->getTextHelper() : nullptr;
        if (!helper)
            continue;
        std::unique_ptr<dtpVORNTextIterator> iterator = dtpRef::rangeIterator(*helper, 0, dtpRef::storyEnd(*helper));
        while (iterator && iterator->next() != dtpVORNTextIterator::kNone) {
            bool skipped = false;
            std::unique_ptr<dtpRef> reference = text->getRefAt(iterator.get(), skipped, nullptr);
            if (reference && reference->getAttribID() == dtpAttribID::pseudoKeyletterID())
                return true;
        }
    }
    return false;
}

std::unique_ptr<dtpPageItem> dtpGalleyPlaceHandler::locateSrcItem(const dtpVersionDetail& version, bool single) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fTemplateDoc) {
        DTP_LOG(dtpLog::kInfo, "No galley template document for version %ls\n", version.versionID.c_str());
        return nullptr;
    }
    if (!DTP_ASSERT(factory))
        return nullptr;
    std::unique_ptr<dtpPageItemIterator> items = factory->createPageItemIterator(getDefaultIteratorOptions(), *fTemplateDoc);
    std::unique_ptr<dtpPageItem> source;
    bool ambiguous = false;
    while (items && items->hasNext()) {
        std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
        if (!item)
            continue;
        // Mappings are keyed by template layer, so an item qualifies when its layer is a key. A
        // lone version without mappings accepts an item on any layer.
        const bool candidate = (single && version.mappings.empty()) || version.mappings.count(item->getLayerName()) > 0;
        if (!candidate)
            continue;
        // A second candidate, or one without text, makes the template ambiguous. With no source
        // yet the search continues: an image followed by a text item raises the alert but still
        // returns the text item.
        if (source || !item->getTextHelper()) {
            ambiguous = true;
            if (source)
                break;
            continue;
        }
        source = std::move(item);
    }
    if (ambiguous || !source)
        DTP_ERROR_ALERT("0xa7a00kVORNGalleyTemplateErrorStringKey", false);
    return source;
}

// The first item that contains the place position and lies on exactly this layer decides the
// outcome; a failed copy does not move on to an item further along.
dtpGalleyPlaceHandler::Destination dtpGalleyPlaceHandler::placeIntoDestination(
    const dtpPageItemIteratorOptions& options, const std::u16string& layer, dtpPageItem& source) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (fDocument && factory) {
        std::unique_ptr<dtpPageItemIterator> items = factory->createPageItemIterator(options, *fDocument);
        while (items && items->hasNext()) {
            std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
            if (item && item->isInItemBox(fPlacePosition->x, fPlacePosition->y) && item->getLayerName() == layer)
                return item->copyTextRangeFrom(source, *fPlaceData, -1, -1) ? kCopied : kCopyFailed;
        }
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpGalleyPlaceHandler", "No destination on layer %ls", layer.c_str());
    return kNoDestination;
}
