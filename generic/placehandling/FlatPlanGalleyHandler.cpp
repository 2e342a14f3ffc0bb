// The galley mount of a plan cell: mounts in order, galleys by mount type, key letters handed out.

#include "FlatPlanGalleyHandler.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanGalleys.h"
#include "dtpLog.h"
#include "dtpPageTemplateStructure.h"
#include "dtpServerCodes.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVersionInterface.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kDocumentKind = 1;

bool isKeyLetter(const dtpPageTemplateStructure& node) {
    return node.kind == dtpPageTemplateStructure::kContainer && node.type == dtpFrameType::kKeyLetter;
}

// The innermost group at or below this one that holds a key-letter frame directly.
const dtpPageTemplateStructure* keyLetterGroup(const dtpPageTemplateStructure& group, int32_t depth) {
    for (const dtpPageTemplateStructure& child : group.children) {
        if (child.kind == dtpPageTemplateStructure::kGroup && depth < dtpGroupNesting::kMaxDepth)
            if (const dtpPageTemplateStructure* inner = keyLetterGroup(child, depth + 1))
                return inner;
        if (isKeyLetter(child))
            return &group;
    }
    return nullptr;
}

}  // namespace

bool FlatPlanGalleyHandler::KeyLetterOrderCompare::operator()(const dtpPageTemplateStructure* a,
                                                              const dtpPageTemplateStructure* b) const {
    const bool less = getKeyLetterValue(*a) < getKeyLetterValue(*b);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpFlatPlanHandler", "compare - %ls %d %ls %d %d\n", a->toString().c_str(),
                     a->order, b->toString().c_str(), b->order, less ? 1 : 0);
    return less;
}

FlatPlanGalleyHandler::FlatPlanGalleyHandler(const dtpPageTemplateStructure& structure, dtpDocument& document,
                                             dtpCachedDoc* pageTemplate, const dtpObjectDetail& plan,
                                             const dtpPlaceData& cellPlaceData, size_t cellIndex)
    : fStructure(structure), fDocument(document), fPageTemplate(pageTemplate), fPlan(plan),
      fCellPlaceData(cellPlaceData), fCellIndex(cellIndex) {
    if (dtpDocumentHelper* helper = document.getDocumentHelper())
        helper->getColumnData(fColumnData, cellPlaceData.position.x, cellPlaceData.position.y, false);
    if (dtpVersionInterface* versions = dtpVersionInterface::getInstance(); versions && !cellPlaceData.versionIDs.empty())
        fVersions = versions->fetchMapping(cellPlaceData.versionIDs).value;
    fLayerMap = ::getVersionLayerMap(fVersions, {});
}

int32_t FlatPlanGalleyHandler::getKeyLetterValue(const dtpPageTemplateStructure& node, int32_t depth) {
    if (isKeyLetter(node))
        return node.order;
    if (node.kind == dtpPageTemplateStructure::kGroup && depth < dtpGroupNesting::kMaxDepth)
        for (const dtpPageTemplateStructure& child : node.children)
            if (isKeyLetter(child) || child.kind == dtpPageTemplateStructure::kGroup) {
                const int32_t value = getKeyLetterValue(child, depth + 1);
                if (value != INT_MAX)
                    return value;
            }
    return INT_MAX;
}

FlatPlanGalleyHandler::Nodes FlatPlanGalleyHandler::collectKeyLetterFrames(const dtpPageTemplateStructure& structure) {
    Nodes nodes;
    for (const dtpPageTemplateStructure& child : structure.children)
        if (isKeyLetter(child))
            nodes.push_back(&child);
        else if (child.kind == dtpPageTemplateStructure::kGroup)
            if (const dtpPageTemplateStructure* group = keyLetterGroup(child, 0))
                nodes.push_back(group);
    // Equal key letters keep the structure's order.
    std::stable_sort(nodes.begin(), nodes.end(), KeyLetterOrderCompare());
    return nodes;
}

bool FlatPlanGalleyHandler::beforeMount(const dtpPagePlan::CellMount& mount) {
    fPlaceData.clearPlaceItems();
    fPlaceData.addObjectPlace(mount.object);
    if (!mount.placeObject.objectID.empty())
        fPlaceData.setMountSource(mount.placeObject.objectID, mount.isTemplate ? dtpMountType::kTemplate : dtpMountType::kLayout);
    dtpVORNLogicEvent::getInstance().beforeMount(fPlaceData, &fDocument);
    if (fPlaceData.mountSource.empty()) {
        DTP_LOG(dtpLog::kError, "No template for galley mount of %ls", mount.object.objectID.c_str());
        return false;
    }
    const dtpVORNObjectRef source = dtpVORNObjectRef::Factory::createAssetObjectRef(fPlaceData.mountSource, kDocumentKind);
    if (!(source == fSourceRef)) {
        fSourceDocument = dtpCachedDoc::Factory::open(fPlan.context, fPlan.workspace.id, source, 0);
        fSourceRef = source;
    }
    if (!fSourceDocument || !fSourceDocument->getDocumentHelper()) {
        DTP_LOG(dtpLog::kError, "Problem with source document %ls", source.objectID.c_str());
        return false;
    }
    return true;
}

bool FlatPlanGalleyHandler::mount() {
    const std::vector<dtpPagePlan::Cell>& cells = fPlan.pagePlan.cells;
    if (fCellIndex >= cells.size())
        return true;
    fKeyLetterFrames = collectKeyLetterFrames(fStructure);
    fNextKeyLetter = 0;
    fSourceRef = dtpVORNObjectRef();
    fPlaceData = fCellPlaceData;
    fPlaceData.placeInGalley = true;
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    bool result = true;
    bool prepared = false;
    for (const dtpPagePlan::CellMount& mount : cells[fCellIndex].mounts) {
        if (!beforeMount(mount)) {
            events.afterMount(fPlaceData, &fDocument, nullptr);
            result = false;
            continue;
        }
        std::unique_ptr<dtpFlatPlanHandler::Galley> galley;
        if (fPlaceData.mountType == dtpMountType::kLayout)
            galley = std::make_unique<dtpFlatPlanHandler::GalleyPickupHandler>(*this);
        else
            galley = std::make_unique<dtpFlatPlanHandler::GalleyTemplate>(*this);
        // The galley frames come once, with the cell's first galley.
        if (!prepared)
            galley->prepareToMount();
        prepared = true;
        const dtpPageTemplateStructure* keyLetter = nullptr;
        if (galley->usesKeyLetter() && !fKeyLetterFrames.empty()) {
            if (fNextKeyLetter >= fKeyLetterFrames.size()) {
                DTP_LOG(dtpLog::kInfo, "No key-letter frame left for galley mount of %ls\n",
                        mount.object.objectID.c_str());
                result = false;
                continue;
            }
            keyLetter = fKeyLetterFrames[fNextKeyLetter++];
        }
        const bool mounted = galley->mountItem(keyLetter);
        galley.reset();
        events.afterMount(fPlaceData, &fDocument, nullptr);
        result = mounted && result;
    }
    return result;
}
