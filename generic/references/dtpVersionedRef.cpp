// Version, context and workspace of a reference.

#include "dtpVersionedRef.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVersionInterface.h"

dtpVersionedRef::dtpVersionedRef(const dtpPlaceData& data, dtpRef* parent) : dtpRef(data, parent) {
    // The context is mapped even without a version; workspace and version context are taken only
    // along with a version ID.
    if (!data.contextID.isEmpty()) mapContext(data.contextID);
    if (!data.versionDetail.versionID.empty()) {
        mapVersionObject(data.versionDetail.versionID);
        // Runs after "VO" is set: with no "W" stored, the main workspace then already counts as
        // current and is not written.
        mapWorkspace(data.versionDetail.workspace);
        mapVersionContext(data.versionDetail.context);
    }
}

dtpVersionedRef::dtpVersionedRef(const dtpVORNPageItemDataHolder& itemData) : dtpRef(nullptr) {
    mapVersionObject(itemData.getVersionID());
    mapWorkspace(itemData.getWorkspaceID());
    mapContext(itemData.context);
    mapVersionContext(itemData.mountContext);
}

dtpContextID dtpVersionedRef::getDataContextID() const { return getContextIDAttribute(kContext); }

dtpContextID dtpVersionedRef::getVersionContextID() const {
    // Presence decides here, not content: a "VC" that is there is used even if its context is
    // empty.
    return hasAttribute(kVersionContext) ? getContextIDAttribute(kVersionContext) : getDataContextID();
}

dtpContextID dtpVersionedRef::getContextID() const {
    dtpContextID context = getDataContextID();
    return context.isEmpty() ? getVersionContextID() : context;
}

dtpWorkspaceID dtpVersionedRef::getWorkspaceID() const {
    dtpWorkspaceID workspace = getWorkspaceIDAttribute(kWorkspace);
    // With "VO" set and no "W", this reports the main workspace; with neither, the result stays
    // empty.
    if (workspace.isEmpty() && !getVersionObject().empty()) return dtpDBInterface::getMainWorkspaceID();
    return workspace;
}

bool dtpVersionedRef::mapContext(const dtpContextID& context) {
    // Compared with "C" alone, so a context known only through "VC" is still written.
    if (context.isEmpty() || context.compare(getDataContextID()) == 0) return false;
    setIDAttribute(kContext, context);
    return true;
}

bool dtpVersionedRef::mapVersionContext(const dtpContextID& context) {
    // Compared with the stored "VC", not getVersionContextID(), so a context equal to "C" is still
    // recorded when "VC" is absent.
    if (context.isEmpty() || context.compare(getContextIDAttribute(kVersionContext)) == 0) return false;
    setIDAttribute(kVersionContext, context);
    return true;
}

bool dtpVersionedRef::mapWorkspace(const dtpWorkspaceID& workspace) {
    // False means nothing was written, which includes a workspace that getWorkspaceID() already
    // reports by fallback.
    if (workspace.isEmpty() || workspace.compare(getWorkspaceID()) == 0) return false;
    setIDAttribute(kWorkspace, workspace);
    return true;
}

bool dtpVersionedRef::mapVersionObject(const std::u16string& versionObject) {
    if (versionObject.empty() || versionObject == getVersionObject()) return false;
    setAttribute(kVersionObject, versionObject);
    return true;
}

bool dtpVersionedRef::isValid() const {
    return !getVersionObject().empty() && !getWorkspaceID().isEmpty() && !getContextID().isEmpty();
}

dtpPlaceData& dtpVersionedRef::getPlaceData(dtpPlaceData& data) const {
    dtpRef::getPlaceData(data);
    data.resetForContext(getDataContextID());
    dtpVersionDetail version;
    if (!getVersionObject().empty()) {
        dtpVersionInterface* versions = dtpVersionInterface::getInstance();
        if (DTP_ASSERT(versions)) version = versions->getVersionDetail(getVersionObject());
    }
    // Set even when there is no "VO": the empty detail replaces a version the caller's place data
    // may still hold.
    data.setVersion(version);
    return data;
}

void dtpVersionedRef::copyVersionAttributes(const dtpRef& other) {
    // Copies the stored attributes, not the getters' results, so fallback values do not become
    // stored ones.
    for (const char16_t* code : {kContext, kWorkspace, kVersionObject, kVersionContext})
        setAttribute(code, other.getAttribute(code));
}
