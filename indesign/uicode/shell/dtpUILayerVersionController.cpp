// The user-interface plug-in's provider of the layer version table and the operations of its
// layer version dialog.
#include "dtpUILayerVersionController.h"

#include "dtpLayerVersionController.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectDetailSelector.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUIDTPAdaptor.h"

#include <algorithm>

namespace {

// The object type kind of versions.
constexpr int32_t kVersionKind = 8;
// The version-list request that asks the server for an object's versions.
constexpr int32_t kVersionListRequest = 1;

// Whether the layer's choice is not what it shows: another version, workspace or context.
bool layerDiffers(size_t index) {
    const dtpLayerVersionController::Layer& layer = dtpLayerVersionController::getLayer(index);
    return layer.version.objectRef.objectID != layer.initialVersion.objectRef.objectID ||
           dtpLayerVersionController::getAppliedWorkspaceID(index) != layer.initialWorkspaceID ||
           layer.contextID != layer.initialContextID;
}

}  // namespace

dtpUILayerVersionController& dtpUILayerVersionController::getInstance() {
    static dtpUILayerVersionController instance;
    return instance;
}

bool dtpUILayerVersionController::canUpdateLayer(const std::u16string& layerName) {
    return dtpUIDTPAdaptor::canUpdateLayer(layerName);
}

dtpLayerVersionMap dtpUILayerVersionController::getLayerMap() { return dtpUIDTPAdaptor::getLayerMap(); }

std::vector<std::vector<dtpObjectDetail>> dtpUILayerVersionController::getPathsToObject(const dtpContextID&,
                                                                                       const dtpVORNObjectRef& object) {
    // A failed fetch leaves the layer without a version, as a version without paths does.
    return dtpUIDBInterface::getPathsToObject(getUIDBFacade().makeMainWorkspaceObjectRequest(object)).value;
}

dtpVersionDetail dtpUILayerVersionController::getVersionDetail(const std::u16string& versionID) {
    return dtpUIDBInterface::getVersionDetail(versionID);
}

bool dtpUILayerVersionController::fetchWithVersions(const dtpVORNObjectRef& object, dtpObjectDetail& detail) {
    dtpObjectDetailRequest request = getUIDBFacade().makeMainWorkspaceObjectRequest(object);
    request.addDefaultSelector();
    request.getOrCreateSelector().versionListRequest = kVersionListRequest;
    const std::vector<dtpObjectDetail> details = getUIDBFacade().getObjectList({request});
    // No answer at all, or a default detail, is no detail of the object: never "no versions".
    if (details.empty() || details.front().objectRef.objectID.empty()) {
        DTP_ERROR_MESSAGE("No versions of %ls: the server gave no detail", object.objectID.c_str());
        return false;
    }
    if (!dtpUIDBInterface::isOK(details.front())) return false;
    detail = details.front();
    return true;
}

void dtpUILayerVersionController::collectVersions(const dtpObjectDetail& detail) {
    std::vector<dtpObjectDetail> versions;
    for (const auto& [reference, referenced] : detail.referencedDetails)
        for (const dtpObjectDetail& candidate : referenced)
            if (dtpUIDBInterface::isOK(candidate) &&
                dtpUIDBInterface::getObjectTypeKind(candidate.objectRef.objectTypeID) == kVersionKind)
                versions.push_back(candidate);
    dtpLayerVersionController::setSelectableVersions(versions);
}

void dtpUILayerVersionController::update() {
    const dtpObjectDetail publication = dtpLayerVersionController::refresh(*this);
    if (publication.objectRef.objectID.empty()) return;
    dtpObjectDetail detail;
    // Without an answer the layers keep their mounted versions and there is nothing to choose.
    if (fetchWithVersions(publication.objectRef, detail)) collectVersions(detail);
}

void dtpUILayerVersionController::checkLayerVersions(bool onlyWhenChanged) {
    update();
    bool ask = !onlyWhenChanged;
    for (size_t i = 0; !ask && i < dtpLayerVersionController::getLayerCount(); ++i) ask = layerDiffers(i);
    if (ask) dtpUIDTPAdaptor::openLayerVersionUpdateDialog();
}

bool dtpUILayerVersionController::applyLayerVersions(bool option1, int32_t selection, bool option2) {
    dtpLayerVersionMap updates;
    for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i) {
        if (!dtpLayerVersionController::isApply(i)) continue;
        const dtpLayerVersionController::Layer& layer = dtpLayerVersionController::getLayer(i);
        dtpLayerVersion update;
        update.versionID = layer.version.objectRef.objectID;
        update.contextID = layer.contextID;
        update.workspaceID = dtpLayerVersionController::getAppliedWorkspaceID(i);
        update.clearContext = layer.clearContextOverride;
        updates.insert_or_assign(layer.name, update);  // a later layer of the same name wins
    }
    const dtpObjectDetail publication = dtpLayerVersionController::getPublication();
    dtpUIDTPAdaptor::verifyPlansForPublication(publication);
    return updates.empty() || dtpUIDTPAdaptor::performLayerVersionUpdates(updates, option1, selection, option2);
}

bool dtpUILayerVersionController::applyVersionsOf(const dtpVORNObjectRef& source) {
    dtpObjectDetail detail;
    if (!fetchWithVersions(source, detail)) return false;
    dtpLayerVersionController::setPublication(detail);
    collectVersions(detail);
    const std::vector<std::u16string> names = dtpLayerVersionController::getSelectableVersionNames();
    for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i) {
        const std::u16string& mounted = dtpLayerVersionController::getMountedVersionName(i);
        const bool offered = std::find(names.begin(), names.end(), mounted) != names.end();
        dtpLayerVersionController::setAppliedVersion(i, offered ? mounted : std::u16string(), *this);
    }
    return true;
}
