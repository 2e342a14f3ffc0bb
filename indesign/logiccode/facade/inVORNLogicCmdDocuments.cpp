// The session façade's operations on page items and documents: tagging, page-item and update
// data of a text range, documents from plans and from the server, template frame settings.
#include "inVORNLogicCmd.h"

#include "AcquireWaitCursor.h"
#include "PMString.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanEntry.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItem.h"
#include "dtpQueryHolder.h"
#include "dtpRef.h"
#include "dtpVariantPlanEntry.h"
#include "inVORNAutoPlaceBelow.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemBaseTextHelper.h"
#include "inVORNTextIterator.h"

#include <memory>

namespace {

constexpr const char* kCreateDocFromPlanSequence = "0xa7a00kVORNLogicCreateDocFromPlanCmdKey";

// Positions of the interface are unsigned; the page items count in signed 32-bit.
int32_t position(uint32_t value) { return static_cast<int32_t>(value); }

// The host document of a helper that made one; commits the sequence then, else leaves it to
// abort. The helper is deleted here.
UIDRef takeDocument(std::unique_ptr<dtpDocumentHelper> helper, inVORNCommandSequence& sequence) {
    const auto* host = dynamic_cast<const inVORNDocumentHelper*>(helper.get());
    if (!host || !helper->isValid()) return UIDRef();
    sequence.commit();
    return host->getDocument();
}

// Runs one server-document operation on a document over a fresh helper; the document the helper
// then holds, null when none was opened. The host document stays open.
template <class Operation>
UIDRef openInto(Operation operation) {
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef()));
    operation(document);
    return static_cast<const inVORNDocumentHelper*>(document.getDocumentHelper())->getDocument();
}

}  // namespace

bool inVORNLogicCmd::createTag(const UIDRef& pageItem, uint32_t start, uint32_t end, int32_t tagKind,
                               dtpPlaceData& request) {
    inVORNCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyCreateTagCmd"), true);
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(pageItem);
    if (!item || !item->insertRefTags(position(start), position(end), tagKind, request)) return false;
    sequence.commit();
    return true;
}

dtpVORNPageItemDataHolder inVORNLogicCmd::getVORNPageItemData(const UIDRef& pageItem, uint32_t start, uint32_t end) {
    dtpVORNPageItemDataHolder data;
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(pageItem);
    if (item && item->containsTextRange(position(start), position(end)))
        item->getPageItemDataForRange(position(start), position(end), data);
    return data;
}

UIDRef inVORNLogicCmd::createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                         const dtpWorkspaceID& workspace) {
    inVORNCommandSequence sequence(PMString(kCreateDocFromPlanSequence), true);
    dtpFlatPlanEntry* plans = dtpFlatPlanEntry::getInstance();
    if (!DTP_ASSERT(plans)) return UIDRef();
    return takeDocument(plans->createDocFromPlan(plan, context, workspace, u".indd"), sequence);
}

UIDRef inVORNLogicCmd::createDocFromVariantPlan(const dtpObjectDetail& plan, const dtpVariantInfo& variant) {
    inVORNCommandSequence sequence(PMString(kCreateDocFromPlanSequence), true);
    dtpVariantPlanEntry* variants = dtpVariantPlanEntry::getInstance();
    if (!variants) {
        DTP_LOG(dtpLog::kError, "createDocFromVariantPlan: variant plans are not available; plan %ls not made\n",
                plan.objectRef.objectID.c_str());
        return UIDRef();
    }
    return takeDocument(variants->createDocFromVariantPlan(plan, variant), sequence);
}

uint32_t inVORNLogicCmd::clearTemplateFrameSettings(const UIDRef& pageItem) {
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(pageItem);
    // Applied: asked without applying, the item only reports and nothing would be cleared.
    return item ? static_cast<uint32_t>(item->clearDeleteNoContentAndSourceRef(true)) : 0;
}

UIDRef inVORNLogicCmd::openDBDocumentForDetail(const dtpObjectDetail& detail) {
    return openInto([&](dtpDocument& document) { document.importNotesForObject(detail.context, detail.objectRef); });
}

UIDRef inVORNLogicCmd::openDBDocument(const dtpVORNObjectRef& document, const dtpContextID& context) {
    return openInto([&](dtpDocument& opened) { opened.openDBDocument(document, context); });
}

dtpFrameUpdateDataMap inVORNLogicCmd::getUpdateDataForRange(const UIDRef& pageItem, uint32_t start, uint32_t end) {
    dtpFrameUpdateDataMap updates;
    dtpQueryHolder queries;
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(pageItem);
    if (item && item->containsTextRange(position(start), position(end)))
        updates.insert_or_assign(item->getPageItemIDData(), item->getUpdateData(queries, true));
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return {};
    retrieval->prefetchData(queries.getRequests(), false);
    compareFrameUpdateDataWithDB(updates, true);
    retrieval->clearCaches(false);
    return updates;
}

bool inVORNLogicCmd::canTagTextRange(const UIDRef& pageItem, int32_t from, int32_t to) {
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(pageItem);
    auto* text = item ? dynamic_cast<inVORNPageItemBaseTextHelper*>(item->getTextHelper()) : nullptr;
    if (!text) return false;
    auto tags = std::make_unique<inVORNTextIterator>(text);
    // Each range inside a tag's content restarts the walk over that content, so nested tags are
    // examined too; nesting deeper than references may be is not walked.
    for (int32_t depth = 0; depth <= dtpRef::kMaxNestingDepth;) {
        if (tags->next() == dtpVORNTextIterator::kNone) return true;
        const int64_t start = tags->getStart();
        const int64_t end = tags->getEnd();
        const int64_t contentStart = start + tags->contentStart;
        const int64_t contentEnd = start + tags->contentEnd;
        if (from >= contentStart && to <= contentEnd) {
            tags = std::make_unique<inVORNTextIterator>(text);
            tags->setStart(contentStart);
            tags->setEnd(contentEnd);
            ++depth;
        } else if ((start < from && from < end) || (start < to && to < end)) {
            return false;
        }
    }
    DTP_LOG(dtpLog::kWarning, "canTagTextRange: references nested deeper than %d; the range is not tagged\n",
            dtpRef::kMaxNestingDepth);
    return false;
}

void inVORNLogicCmd::autoPlaceBelow(const dtpVORNObjectRef& object, const dtpVersionDetail& version) {
    AcquireWaitCursor waitCursor;
    inVORNAutoPlaceBelow(inVORNAutoPlaceBelow::runDocumentPagination).autoPlaceBelow(1, object, version);
}
