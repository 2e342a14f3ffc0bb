// The target page of a planned-page mount and the page and publication templates it uses.

#include "MountPagePrep.h"

#include "dtpCachedDoc.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPageTemplateStructure.h"
#include "dtpPlaceHandler.h"
#include "dtpUserMessageHandler.h"
#include "dtpVersionLayerMap.h"

#include <algorithm>

namespace {

// The version of the plan that owns a mapping onto the layer; the only version when it maps
// nothing; else none.
const dtpVersionDetail* planVersionForLayer(const std::vector<dtpVersionDetail>& versions, const std::u16string& layer) {
    // A version owns a layer only through a mapping that names the version itself as owner; a
    // mapping owned by another version is passed over. The first match in list order wins.
    for (const dtpVersionDetail& version : versions)
        for (const auto& [templateLayer, mapping] : version.mappings)
            if (mapping.ownerVersionID == version.versionID && mapping.documentLayer == layer)
                return &version;
    // A single version without mappings counts as the owner of whatever layer is asked for, so its
    // ID is compared with every mounted layer that has a version.
    if (versions.size() == 1 && versions.front().mappings.empty())
        return &versions.front();
    // With several versions and no matching mapping the layer has no owner; checkLayerVersions
    // then skips it instead of reporting a conflict.
    return nullptr;
}

std::u16string keyText(const char* key) { return dtpUserMessageHandler::current().translate(key); }

}  // namespace

// The plan and origin are held by reference and must outlive this object. The page is looked up
// before the layer check, because the check withdraws the page number on a conflict; in the other
// order findTargetPage would overwrite that -1.
MountPagePrep::MountPagePrep(dtpDocument& document, const dtpObjectDetail& plan, std::pair<double, double>& origin)
    : fDocumentHelper(document.getDocumentHelper()), fPlan(plan), fOrigin(origin) {
    if (fDocumentHelper)
        findTargetPage();
    checkLayerVersions(document);
}

// Each refusal returns with fTargetPageNumber still at -1; the number is stored only after the
// last check has passed.
void MountPagePrep::findTargetPage() {
    const int32_t number = dtpFlatPlanHandler::getPlanPageNumber(fPlan);
    const int32_t pages = fDocumentHelper->getNumPages();
    bool known = false;
    for (int32_t index = 0; index < pages && !known; ++index)
        known = fDocumentHelper->getPageNumber(index) == number;
    // For a document without pages, first is 1 and last is 0, so a plan for page 1 passes the
    // range checks: 1 is neither below 1 nor below 0, and lies one page beyond the end.
    const int32_t first = pages > 0 ? fDocumentHelper->getPageNumber(0) : 1;
    const int32_t last = pages > 0 ? fDocumentHelper->getPageNumber(pages - 1) : 0;
    if (!dtpFlatPlanHandler::hasNumberName(fPlan)) {
        DTP_ERROR_MESSAGE("The planned page %ls is named \"%ls\", which is no page number",
                          fPlan.objectRef.objectID.c_str(), fPlan.name.c_str());
        return;
    }
    if (number < 1) {
        DTP_ERROR_MESSAGE("Invalid source page number [%d], page is < 1", number);
        return;
    }
    if (number < first) {
        DTP_ERROR_MESSAGE("Source page [%d] occurs before the first target page [%d]", number, first);
        return;
    }
    // This catches gaps in the numbering: with pages 2, 3 and 6, a plan for page 4 is refused
    // because it lies before the last page and so cannot be appended.
    if (!known && number < last) {
        DTP_ERROR_MESSAGE("Source page [%d] does not occur in the target document", number);
        return;
    }
    // With a last page of 12 and the default limit of 1000, page 1012 still passes and 1013 is
    // refused. The subtraction is done in 64 bits so that an extreme page number cannot overflow
    // it.
    if (!known && static_cast<int64_t>(number) - last > maxPagesAppended) {
        DTP_ERROR_MESSAGE("Source page [%d] lies more than %d pages beyond the last page [%d]", number,
                          maxPagesAppended, last);
        return;
    }
    if (!fDocumentHelper->getPageNCoordinates(number, fOrigin.first, fOrigin.second)) {
        DTP_LOG(dtpLog::kError, "Failed find mount location in document\n");
        return;
    }
    fTargetPageNumber = number;
}

void MountPagePrep::checkLayerVersions(dtpDocument& document) {
    const dtpLayerVersionMap mounted = document.getMountedLayerVersionData();
    if (mounted.empty())
        return;
    // A variant's version maps no layers on the server, so alone it would own every layer, the
    // other variants' too: the active variant handler maps it onto the variant's own layers.
    std::vector<dtpVersionDetail> versions;
    // The adaptor is asked first; the server mapping is read only when there is no active adaptor
    // or it reports no mapping. The document is passed along so that the layers can be resolved
    // for it.
    if (!dtpPlaceHandler::activeAdaptor ||
        !dtpPlaceHandler::getVersionMapping(versions, fPlan.pagePlan.versionObjectIDs, &document))
        versions = getPlanVersions();
    for (const auto& [layer, mountedVersion] : mounted) {
        // A mounted layer without a version ID conflicts with nothing, so it is left out of the
        // comparison.
        if (mountedVersion.versionID.empty())
            continue;
        const dtpVersionDetail* planVersion = planVersionForLayer(versions, layer);
        if (!planVersion || planVersion->versionID == mountedVersion.versionID)
            continue;
        const std::u16string message = keyText("0xa7a00kVORNDifferentVersionOnLayer1Key") + u" " +
                                       planVersion->versionID + u" " +
                                       keyText("0xa7a00kVORNDifferentVersionOnLayer2Key") + u" " + layer + u" " +
                                       keyText("0xa7a00kVORNDifferentVersionOnLayer3Key") + u" " +
                                       mountedVersion.versionID + u" " +
                                       keyText("0xa7a00kVORNDifferentVersionOnLayer4EKey");
        DTP_ERROR_MESSAGE("%ls", message.c_str());
        // The loop goes on after a conflict so that the user sees a message for each layer
        // concerned; a single one is enough to make the page unmountable.
        fTargetPageNumber = -1;
    }
}

const std::vector<dtpVersionDetail>& MountPagePrep::getPlanVersions() {
    // The optional tells "not asked yet" from "asked, and the answer was empty", so an empty
    // mapping does not cause a second request. The returned reference lives as long as this
    // object.
    if (!fPlanVersions)
        fPlanVersions = dtpFlatPlanHandler::getMapping(fPlan.pagePlan.versionObjectIDs);
    return *fPlanVersions;
}

std::unique_ptr<dtpCachedDoc> MountPagePrep::openPageTemplate(dtpPageTemplateStructure& structure) {
    const dtpPagePlan& page = fPlan.pagePlan;
    if (page.pageTemplate.isEmpty())
        return nullptr;
    std::unique_ptr<dtpCachedDoc> pageTemplate =
        dtpCachedDoc::Factory::open(fPlan.context, fPlan.workspace.id, page.pageTemplate, 0);
    dtpDocumentHelper* helper = pageTemplate ? pageTemplate->getDocumentHelper() : nullptr;
    if (!helper) {
        DTP_LOG(dtpLog::kError, "Failed to open page template\n");
        return nullptr;
    }
    fTemplatePageIndex = 0;
    const int32_t templatePages = helper->getNumPages();
    // Comparing with 0 rather than 1 matters for negative numbers, as -1 % 2 gives -1 in C++.
    const bool odd = fTargetPageNumber % 2 != 0;
    // An odd target page cannot use a template that consists of one even-numbered page when the
    // plan spans more than one document page. On this and the earlier returns, structure is left
    // as the caller passed it.
    if (odd && page.documentPageCount > 1 && templatePages < 2 && helper->getPageNumber(0) % 2 == 0) {
        DTP_ERROR_MESSAGE("This is a right page but the template doc only contains a single left page");
        return nullptr;
    }
    // With two or more template pages, an even target takes index 0 and an odd one index 1; for
    // example page 7 uses index 1. A one-page template stays at index 0.
    if (templatePages >= 2)
        fTemplatePageIndex = odd ? 1 : 0;
    // The structure is per spread: a template of single-page spreads has one spread per page.
    const int32_t spread = std::min(fTemplatePageIndex, std::max(helper->getNumSpreads() - 1, 0));
    // The clamp keeps the spread in range: page index 1 of a template with one facing spread gives
    // min(1, 0) = 0, while with two single-page spreads it gives 1.
    structure = dtpPageTemplateStructure(*helper, spread, false);
    return pageTemplate;
}

void MountPagePrep::applyPubTemplate(dtpDocument& target, dtpCachedDoc* pubTemplate,
                                     const std::vector<dtpVersionDetail>& versions, int32_t targetPageIndex) {
    if (!DTP_ASSERT(target.getDocumentHelper()) || !DTP_ASSERT(pubTemplate) ||
        !DTP_ASSERT(pubTemplate->getDocumentHelper()))
        return;
    dtpDocumentHelper& templateHelper = *pubTemplate->getDocumentHelper();
    const bool even = fTargetPageNumber % 2 == 0;
    const int32_t spread = even ? fPlan.pagePlan.leftPageSpreadIndex : fPlan.pagePlan.rightPageSpreadIndex;
    // The parity chooses both the spread configured in the plan and the side of that spread, so a
    // left target page receives the template's left page.
    const int32_t templatePage = templateHelper.getPageIndex(spread, even, true);
    std::vector<std::unique_ptr<dtpPageItem>> items = getItemsOnPage(templateHelper, templatePage);

    double targetLeft = 0, targetTop = 0, templateLeft = 0, templateTop = 0;
    fDocumentHelper->getPageNCoordinates(fTargetPageNumber, targetLeft, targetTop);
    templateHelper.getPageNCoordinates(templateHelper.getPageNumber(templatePage), templateLeft, templateTop);
    const dtpTemplateLayerMap layerMap = getVersionLayerMap(versions, templateHelper.getLayers(false));

    // The raw pointers borrow from items, which has to stay alive until the copy is done.
    std::vector<dtpPageItem*> sources;
    for (const auto& item : items)
        sources.push_back(item.get());
    std::vector<std::unique_ptr<dtpPageItem>> copies;
    // The difference of the two left edges moves the copies to the target page: with the target's
    // left at 600 and the template page's left at 0, the offset passed is 600.
    pubTemplate->copyToDestination(target, targetPageIndex, 0.0, targetLeft - templateLeft, sources, versions,
                                   firstLayerOf(layerMap), copies);
    std::vector<dtpPageItem*> copied;
    for (const auto& copy : copies)
        copied.push_back(copy.get());
    dtpFlatPlanHandler::setDefaultFrameType(copied);
    // The adaptor marks the copies before the general plan marking below, and both work on the
    // same borrowed pointers, which copies keeps alive.
    if (dtpPlaceHandler::activeAdaptor)
        dtpPlaceHandler::activeAdaptor->markCopiedItems(target, copied);
    dtpFlatPlanHandler::markCopiedItems(target, copied, fPlan.objectRef, fPlan.pagePlan.publicationSection, versions);
}

std::vector<std::unique_ptr<dtpPageItem>> MountPagePrep::getItemsOnPage(dtpDocumentHelper& helper, int32_t pageIndex) {
    std::vector<std::unique_ptr<dtpPageItem>> items;
    std::unique_ptr<dtpPageItemIterator> iterator =
        helper.createPageItemIteratorForNthPage(getDefaultIteratorOptions(), pageIndex);
    if (!iterator) {
        DTP_LOG(dtpLog::kError, "Problem with iterator creation.\n");
        return items;
    }
    // Entries for which the iterator yields no item are dropped, so the result never holds null
    // pointers and callers can dereference its elements.
    while (iterator->hasNext())
        if (std::unique_ptr<dtpPageItem> item = iterator->getCurrentItem())
            items.push_back(std::move(item));
    return items;
}
