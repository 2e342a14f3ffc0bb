#pragma once
// The versions applied per layer: a layer name maps to the version, context and workspace that
// the items on that layer show. Built by the document from a place request's version details or
// from the placed references; read by the page items' layer actions.

#include "dtpContextID.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <set>
#include <string>

class dtpVORNPageItemDataHolder;

struct dtpLayerVersion {
    std::u16string versionID;
    dtpContextID contextID;
    dtpWorkspaceID workspaceID;
    // The context was given explicitly by a placed reference.
    bool explicitContext = false;
    // The item's own context is cleared, so that the mount context applies.
    bool clearContext = false;
    // The versions applied on the layer.
    std::set<std::u16string> versions;

    bool operator==(const dtpLayerVersion&) const = default;

    // Gives the record this entry's mount context and workspace, and its version alone (or none).
    void applyTo(dtpVORNPageItemDataHolder& record) const;
};

using dtpLayerVersionMap = std::map<std::u16string, dtpLayerVersion>;
