#pragma once
// Where the layer version table comes from: the layers of a document with the versions they show,
// and the server's answers about those versions. The logic plug-in answers from a document and the
// server; the user-interface plug-in's dialog has a provider of its own.

#include "dtpContextID.h"
#include "dtpLayerVersionMap.h"
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpVersionDetail.h"

#include <string>
#include <vector>

class dtpLayerVersionInit {
public:
    virtual ~dtpLayerVersionInit() = default;
    virtual bool canUpdateLayer(const std::u16string& layerName) = 0;
    virtual dtpLayerVersionMap getLayerMap() = 0;
    // Each path from the top of the server's object tree down to the object.
    virtual std::vector<std::vector<dtpObjectDetail>> getPathsToObject(const dtpContextID& context,
                                                                       const dtpVORNObjectRef& object) = 0;
    virtual dtpVersionDetail getVersionDetail(const std::u16string& versionID) = 0;
};
