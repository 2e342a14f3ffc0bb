// Applying one layer's version entry to a page item's record.

#include "dtpLayerVersionMap.h"

#include "dtpVORNPageItemDataHolder.h"

void dtpLayerVersion::applyTo(dtpVORNPageItemDataHolder& record) const {
    record.setMountContextID(contextID);
    record.workspace = workspaceID;
    if (clearContext)
        record.setContextID(dtpContextID());
    if (!versionID.empty()) {
        record.versions = {versionID};
        record.mountVersion = versionID;
    } else {
        record.versions.clear();
        record.mountVersion.clear();
    }
}
