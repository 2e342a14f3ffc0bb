// The layer version table and how it is built from a provider.
#include "dtpLayerVersionController.h"

#include "dtpLayerVersionInit.h"

#include <map>

namespace {

struct Table {
    std::vector<dtpLayerVersionController::Layer> layers;
    dtpObjectDetail publication;
    dtpObjectDetail initialPublication;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

void dtpLayerVersionController::Layer::updateModified() {
    modified = !locked && !initialVersion.objectRef.isEmpty() &&
               (version.objectRef != initialVersion.objectRef || contextID != initialContextID ||
                workspaceID != initialWorkspaceID);
}

dtpLayerVersionController& dtpLayerVersionController::getInstance() {
    static dtpLayerVersionController instance;
    return instance;
}

dtpObjectDetail dtpLayerVersionController::refresh(dtpLayerVersionInit& provider) {
    reset();
    dtpObjectDetail publication;
    bool mixed = false;
    // Layers showing one version ask the server once.
    std::map<std::u16string, dtpObjectDetail> versions;
    for (const auto& [name, record] : provider.getLayerMap()) {
        const size_t i = addLayer();
        Layer& layer = row(i);
        const dtpVersionDetail detail = provider.getVersionDetail(record.versionID);
        layer.name = name;
        layer.contextID = record.contextID;
        layer.workspaceID = record.workspaceID;
        layer.contextOverride = record.explicitContext;
        layer.initialContextID = detail.context;
        layer.initialWorkspaceID = detail.workspace;
        layer.locked = !provider.canUpdateLayer(name);
        if (auto cached = versions.find(record.versionID); cached != versions.end()) {
            layer.version = layer.initialVersion = cached->second;
        } else {
            const std::vector<std::vector<dtpObjectDetail>> paths =
                provider.getPathsToObject(record.contextID, dtpVORNObjectRef::Factory::createVersionRef(record.versionID));
            if (!paths.empty() && !paths.front().empty()) {
                const std::vector<dtpObjectDetail>& path = paths.front();
                versions[record.versionID] = path.back();
                layer.version = layer.initialVersion = path.back();
                if (path.size() >= 2 && !mixed) {
                    const dtpObjectDetail& owner = path[path.size() - 2];
                    if (publication.objectRef.isEmpty())
                        publication = owner;
                    else if (owner.objectRef != publication.objectRef)
                        mixed = true;
                }
            }
        }
        layer.updateModified();
    }
    if (mixed || publication.objectRef.isEmpty()) return {};
    setPublication(publication);
    setInitialPublication(publication);
    return publication;
}

void dtpLayerVersionController::reset() { table() = Table{}; }

size_t dtpLayerVersionController::addLayer() {
    table().layers.emplace_back();
    return table().layers.size() - 1;
}

size_t dtpLayerVersionController::getLayerCount() { return table().layers.size(); }
const dtpLayerVersionController::Layer& dtpLayerVersionController::getLayer(size_t index) { return row(index); }
const dtpContextID& dtpLayerVersionController::getContextID(size_t index) { return row(index).contextID; }
const dtpWorkspaceID& dtpLayerVersionController::getWorkspaceID(size_t index) { return row(index).workspaceID; }
const dtpVORNObjectRef& dtpLayerVersionController::getObjectRef(size_t index) { return row(index).version.objectRef; }
bool dtpLayerVersionController::isLocked(size_t index) { return row(index).locked; }
bool dtpLayerVersionController::hasContextOverride(size_t index) { return row(index).contextOverride; }
const std::u16string& dtpLayerVersionController::getPublicationName() { return table().publication.name; }

dtpLayerVersionController::Layer& dtpLayerVersionController::row(size_t index) { return table().layers[index]; }

void dtpLayerVersionController::setLayerName(size_t index, const std::u16string& name) { row(index).name = name; }
void dtpLayerVersionController::setContextID(size_t index, const dtpContextID& context) {
    row(index).contextID = context;
    row(index).updateModified();
}
void dtpLayerVersionController::setWorkspaceID(size_t index, const dtpWorkspaceID& workspace) {
    row(index).workspaceID = workspace;
    row(index).updateModified();
}
void dtpLayerVersionController::setAppliedVersionDetail(size_t index, const dtpObjectDetail& version) {
    row(index).version = version;
    row(index).updateModified();
}
void dtpLayerVersionController::setInitialVersion(size_t index, const dtpObjectDetail& version) {
    row(index).initialVersion = version;
    row(index).updateModified();
}
void dtpLayerVersionController::setInitialContextID(size_t index, const dtpContextID& context) {
    row(index).initialContextID = context;
    row(index).updateModified();
}
void dtpLayerVersionController::setInitialWorkspaceID(size_t index, const dtpWorkspaceID& workspace) {
    row(index).initialWorkspaceID = workspace;
    row(index).updateModified();
}
void dtpLayerVersionController::setCanUpdate(size_t index, bool canUpdate) {
    row(index).locked = !canUpdate;
    row(index).updateModified();
}
void dtpLayerVersionController::setContextOverride(size_t index, bool contextOverride) {
    row(index).contextOverride = contextOverride;
}
void dtpLayerVersionController::setPublication(const dtpObjectDetail& publication) { table().publication = publication; }
void dtpLayerVersionController::setInitialPublication(const dtpObjectDetail& publication) {
    table().initialPublication = publication;
}
