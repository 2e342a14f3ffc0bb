#pragma once
// One object-detail request: the server object in its workspace, context, version and plan,
// with its own selector tree (made on first use). Copies are deep; two requests are equal when
// workspace, context, object, version and plan are.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpObjectDetailSelector.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <memory>
#include <set>
#include <string>

class dtpVersionDetail;

class dtpObjectDetailRequest {
public:
    dtpWorkspaceID workspaceID;
    dtpContextID contextID;
    dtpVORNObjectRef objectRef;
    std::u16string versionObjectID;  // empty: the current version
    std::u16string planID;
    std::unique_ptr<dtpObjectDetailSelector> selector;
    dtpContextID displayContextID;
    // Carried with the request; neither compared nor sent.
    std::set<dtpAttribID> attributeIDs;
    dtpVORNObjectRef pathsUnder;

    dtpObjectDetailRequest() = default;
    dtpObjectDetailRequest(const dtpWorkspaceID& workspace, const dtpContextID& context, const dtpVORNObjectRef& object,
                           const dtpContextID& displayContext, const std::u16string& version,
                           const std::u16string& plan);
    // Workspace, context and version of the version detail, for the object; nothing else set.
    dtpObjectDetailRequest(const dtpVersionDetail& version, const dtpVORNObjectRef& object);
    dtpObjectDetailRequest(const dtpObjectDetailRequest& other);
    dtpObjectDetailRequest(dtpObjectDetailRequest&&) noexcept = default;
    dtpObjectDetailRequest& operator=(const dtpObjectDetailRequest& other);
    dtpObjectDetailRequest& operator=(dtpObjectDetailRequest&&) noexcept = default;

    bool operator==(const dtpObjectDetailRequest& other) const;

    const dtpObjectDetailSelector* getSelector() const { return selector.get(); }
    dtpObjectDetailSelector& getOrCreateSelector();
    // The selection of the object's children without node filter, made once; callers set its
    // flags.
    dtpObjectDetailSelector& addDefaultSelector();
};
