// The layer version table, how it is built from a provider, and the choices made in it.
#include "dtpLayerVersionController.h"

#include "dtpLayerVersionInit.h"
#include "dtpLog.h"

#include <map>

namespace {

// Keeps one table of layers, each with its current and its initial version, context and workspace,
// and works out which layers count as modified. refresh empties the table and fills it from a
// provider; setters then change single rows and mostly end in updateApply, which compares current
// with initial values. setAppliedVersion, setApply and setClearContextOverride set the flag
// directly, and a later updateApply on that row overwrites it. The selectable versions must be set
// after refresh and before setAppliedVersion, which searches them by name. Row access by index is
// unchecked outside those three methods.
struct Table {
    std::vector<dtpLayerVersionController::Layer> layers;
    dtpObjectDetail publication;
    dtpObjectDetail initialPublication;
    std::vector<dtpObjectDetail> selectableVersions;
    dtpWorkspaceID commonWorkspace;
    bool useCommonWorkspace = false;
};

// Built on first use and returned by reference, so the whole class reads and changes the same
// table.
Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

// A locked layer or one without a version is never marked here. Otherwise one difference in
// version, context or workspace is enough. The workspace compared is the one in effect: with
// initial and own workspace W1 and common workspace W2 in use, the layer is modified although its
// row did not change.
void dtpLayerVersionController::updateApply(Layer& layer) {
    const dtpWorkspaceID& workspace = table().useCommonWorkspace ? table().commonWorkspace : layer.workspaceID;
    layer.modified = !layer.locked && !layer.version.objectRef.objectID.empty() &&
                     (layer.version.objectRef.objectID != layer.initialVersion.objectRef.objectID ||
                      layer.contextID != layer.initialContextID || workspace != layer.initialWorkspaceID);
}

dtpLayerVersionController& dtpLayerVersionController::getInstance() {
    static dtpLayerVersionController instance;
    return instance;
}

// Returns the publication that the layers' versions share, or an empty detail when none was found
// or two differ. Paths ending in P, V1 and P, V2 give P; P, V1 and Q, V2 give an empty one, and
// the table's publication then stays empty too.
dtpObjectDetail dtpLayerVersionController::refresh(dtpLayerVersionInit& provider) {
    reset();
    dtpObjectDetail publication;
    bool mixed = false;
    // Layers showing one version ask the server once.
    std::map<std::u16string, dtpObjectDetail> versions;
    for (const auto& [name, record] : provider.getLayerMap()) {
        const size_t i = addLayer();
        // The reference holds for this pass because no row is added before its end; the next
        // addLayer may move the rows.
        Layer& layer = row(i);
        const dtpVersionDetail detail = provider.getVersionDetail(record.versionID);
        layer.name = name;
        layer.contextID = record.contextID;
        layer.workspaceID = record.workspaceID;
        layer.contextOverride = record.explicitContext;
        // The initial values come from the version's own detail, the current ones from the layer's
        // record. A layer recorded with context C2 whose version has C1 can therefore be modified
        // right after the refresh.
        layer.initialContextID = detail.context;
        layer.initialWorkspaceID = detail.workspace;
        layer.locked = !provider.canUpdateLayer(name);
        // A version seen before reuses the stored detail and takes no part in the publication
        // comparison again.
        if (auto cached = versions.find(record.versionID); cached != versions.end()) {
            layer.version = layer.initialVersion = cached->second;
        } else {
            const std::vector<std::vector<dtpObjectDetail>> paths =
                provider.getPathsToObject(record.contextID, dtpVORNObjectRef::Factory::createVersionRef(record.versionID));
            // Without a path the version stays empty, which leaves the layer unmodified and not
            // changeable. Nothing is stored in that case, so the next layer with this version asks
            // again.
            if (!paths.empty() && !paths.front().empty()) {
                const std::vector<dtpObjectDetail>& path = paths.front();
                versions[record.versionID] = path.back();
                layer.version = layer.initialVersion = path.back();
                if (path.size() >= 2 && !mixed) {
                    // A path ends with the version itself, and the entry before it is its owner.
                    // For A, P, V the size is 3, so path[1], P, is compared; a path of one entry
                    // has no owner to compare.
                    const dtpObjectDetail& owner = path[path.size() - 2];
                    if (publication.objectRef.isEmpty())
                        publication = owner;
                    else if (owner.objectRef != publication.objectRef)
                        mixed = true;
                }
            }
        }
        // Runs last because it reads the lock, the version and both sets of context and workspace
        // filled in above.
        updateApply(layer);
    }
    if (mixed || publication.objectRef.isEmpty()) return {};
    setPublication(publication);
    setInitialPublication(publication);
    return publication;
}

// Also drops the selectable versions and the common workspace. References to rows taken earlier
// are invalid afterwards.
void dtpLayerVersionController::reset() { table() = Table{}; }

// The new row's index is the old count. Growing the vector may move the rows, so references from
// row or getLayer must not be kept across this call.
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
const dtpObjectDetail& dtpLayerVersionController::getPublication() { return table().publication; }
const dtpObjectDetail& dtpLayerVersionController::getInitialPublication() { return table().initialPublication; }
bool dtpLayerVersionController::isValidIndex(size_t index) { return index < table().layers.size(); }
// A layer without a version has nothing to apply and is refused just like a locked one.
bool dtpLayerVersionController::isChangeable(size_t index) {
    return !row(index).locked && !row(index).version.objectRef.objectID.empty();
}
const std::u16string& dtpLayerVersionController::getVersionID(size_t index) { return row(index).version.objectRef.objectID; }
// Reads the initial version, so the name stays the same when another version is chosen for the
// layer.
const std::u16string& dtpLayerVersionController::getMountedVersionName(size_t index) {
    return row(index).initialVersion.name;
}
// Makes the same choice as updateApply; the two must agree, or the flag would be worked out for
// another workspace than the one reported.
const dtpWorkspaceID& dtpLayerVersionController::getAppliedWorkspaceID(size_t index) {
    return table().useCommonWorkspace ? table().commonWorkspace : row(index).workspaceID;
}
bool dtpLayerVersionController::isApply(size_t index) { return row(index).modified; }
bool dtpLayerVersionController::hasClearContextOverride(size_t index) { return row(index).clearContextOverride; }
// The names keep the order of the selectable versions, duplicates included, so a position here
// fits getSelectableVersions too.
std::vector<std::u16string> dtpLayerVersionController::getSelectableVersionNames() {
    std::vector<std::u16string> names;
    for (const dtpObjectDetail& version : table().selectableVersions) names.push_back(version.name);
    return names;
}
const std::vector<dtpObjectDetail>& dtpLayerVersionController::getSelectableVersions() {
    return table().selectableVersions;
}
const dtpWorkspaceID& dtpLayerVersionController::getCommonWorkspace() { return table().commonWorkspace; }
bool dtpLayerVersionController::usesCommonWorkspace() { return table().useCommonWorkspace; }

// No range check: an index at or beyond getLayerCount is undefined behaviour, so test it with
// isValidIndex first.
dtpLayerVersionController::Layer& dtpLayerVersionController::row(size_t index) { return table().layers[index]; }

// The name takes no part in the comparison, so the flag is left alone.
void dtpLayerVersionController::setLayerName(size_t index, const std::u16string& name) { row(index).name = name; }
// Recomputing the flag also replaces a value set by setApply; the setters below that call
// updateApply do the same.
void dtpLayerVersionController::setContextID(size_t index, const dtpContextID& context) {
    row(index).contextID = context;
    updateApply(row(index));
}
void dtpLayerVersionController::setWorkspaceID(size_t index, const dtpWorkspaceID& workspace) {
    row(index).workspaceID = workspace;
    updateApply(row(index));
}
void dtpLayerVersionController::setAppliedVersionDetail(size_t index, const dtpObjectDetail& version) {
    row(index).version = version;
    updateApply(row(index));
}
// Moving the baseline can clear the flag as well as set it: with V2 applied, an initial version of
// V2 removes that difference.
void dtpLayerVersionController::setInitialVersion(size_t index, const dtpObjectDetail& version) {
    row(index).initialVersion = version;
    updateApply(row(index));
}
void dtpLayerVersionController::setInitialContextID(size_t index, const dtpContextID& context) {
    row(index).initialContextID = context;
    updateApply(row(index));
}
void dtpLayerVersionController::setInitialWorkspaceID(size_t index, const dtpWorkspaceID& workspace) {
    row(index).initialWorkspaceID = workspace;
    updateApply(row(index));
}
// Locking clears the flag at once. Unlocking brings it back just when the row still differs from
// its initial values, not because it was set before.
void dtpLayerVersionController::setCanUpdate(size_t index, bool canUpdate) {
    row(index).locked = !canUpdate;
    updateApply(row(index));
}
// Not part of the comparison in updateApply, so a pending flag keeps its value.
void dtpLayerVersionController::setContextOverride(size_t index, bool contextOverride) {
    row(index).contextOverride = contextOverride;
}
void dtpLayerVersionController::setPublication(const dtpObjectDetail& publication) { table().publication = publication; }
void dtpLayerVersionController::setInitialPublication(const dtpObjectDetail& publication) {
    table().initialPublication = publication;
}
void dtpLayerVersionController::setSelectableVersions(const std::vector<dtpObjectDetail>& versions) {
    table().selectableVersions = versions;
}

void dtpLayerVersionController::setAppliedVersion(size_t index, const std::u16string& versionName,
                                                  dtpLayerVersionInit& provider) {
    if (!isValidIndex(index)) {
        DTP_ERROR_MESSAGE("Bad index passed to setAppliedVersion %d", static_cast<int>(index));
        return;
    }
    Layer& layer = row(index);
    if (layer.locked) {
        DTP_ERROR_MESSAGE("Trying to set version on a locked layer %d", static_cast<int>(index));
        return;
    }
    // An empty name takes the version off the layer. The initial values stay, but isChangeable is
    // false until a version is set again.
    if (versionName.empty()) {
        layer.version = dtpObjectDetail();
        layer.contextID = dtpContextID();
        layer.workspaceID = dtpWorkspaceID();
        layer.modified = false;
        return;
    }
    for (const dtpObjectDetail& version : table().selectableVersions) {
        // The first version of that name wins, so a later one with the same name cannot be chosen
        // here.
        if (version.name != versionName) continue;
        const dtpVersionDetail detail = provider.getVersionDetail(version.objectRef.objectID);
        layer.version = version;
        // Context and workspace follow the chosen version and replace what the layer had before.
        layer.contextID = detail.context;
        layer.workspaceID = detail.workspace;
        // Set without a comparison, so choosing the initial version again also marks the layer.
        layer.modified = true;
        return;
    }
    // Reached when no name matched; the row is unchanged.
    DTP_ERROR_MESSAGE("Trying to set version - couldn't find it %d, %ls", static_cast<int>(index), versionName.c_str());
}

// Overrides the computed flag by hand, for instance to leave out a layer that differs. The choice
// lasts until the next updateApply for this row.
void dtpLayerVersionController::setApply(size_t index, bool apply) {
    if (!isValidIndex(index)) {
        DTP_ERROR_MESSAGE("Bad index passed to setApply %d", static_cast<int>(index));
        return;
    }
    // The message speaks of a locked layer, but a layer without a version ends here as well.
    if (!isChangeable(index)) {
        DTP_ERROR_MESSAGE("Trying to set apply on a locked layer %d", static_cast<int>(index));
        return;
    }
    row(index).modified = apply;
}

void dtpLayerVersionController::setClearContextOverride(size_t index, bool clear) {
    if (!isValidIndex(index)) {
        DTP_ERROR_MESSAGE("Bad index passed to setClearContextOverride %d", static_cast<int>(index));
        return;
    }
    if (!isChangeable(index)) {
        DTP_ERROR_MESSAGE("Trying to set clear context override on a locked layer %d", static_cast<int>(index));
        return;
    }
    row(index).clearContextOverride = clear;
    // updateApply does not look at this choice, so the flag is set by hand; turning the choice off
    // marks the layer too.
    row(index).modified = true;
}

void dtpLayerVersionController::setCommonWorkspace(const dtpWorkspaceID& workspace, bool switchOn) {
    if (workspace == table().commonWorkspace) return;
    table().commonWorkspace = workspace;
    // The workspace is stored first because switching on compares the rows with it.
    if (switchOn) setUseCommonWorkspace(true);
}

// The switch changes the workspace in effect for the whole table, so each row is recomputed and
// flags set by hand are lost. With W1 initial and own and W2 common, an otherwise unchanged,
// unlocked layer with a version becomes modified when this goes on and unmodified when it goes
// off.
void dtpLayerVersionController::setUseCommonWorkspace(bool use) {
    table().useCommonWorkspace = use;
    for (Layer& layer : table().layers) updateApply(layer);
}
