// One object-detail request with its selector tree: deep copies, equality and ordering.
#include "dtpObjectDetailRequest.h"

#include "dtpVersionDetail.h"

// The selector stays null and attributeIDs and pathsUnder stay empty; callers fill them
// afterwards.
dtpObjectDetailRequest::dtpObjectDetailRequest(const dtpWorkspaceID& workspace, const dtpContextID& context,
                                               const dtpVORNObjectRef& object, const dtpContextID& displayContext,
                                               const std::u16string& version, const std::u16string& plan)
    : workspaceID(workspace),
      contextID(context),
      objectRef(object),
      versionObjectID(version),
      planID(plan),
      displayContextID(displayContext) {}

dtpObjectDetailRequest::dtpObjectDetailRequest(const dtpVersionDetail& version, const dtpVORNObjectRef& object)
    : workspaceID(version.workspace), contextID(version.context), objectRef(object), versionObjectID(version.versionID) {}

// Written out because the unique_ptr cannot be copied: the selector tree is cloned, and null stays
// null. A new member must be added here too, or copies silently lose it.
dtpObjectDetailRequest::dtpObjectDetailRequest(const dtpObjectDetailRequest& other)
    : workspaceID(other.workspaceID),
      contextID(other.contextID),
      objectRef(other.objectRef),
      versionObjectID(other.versionObjectID),
      planID(other.planID),
      selector(other.selector ? std::make_unique<dtpObjectDetailSelector>(*other.selector) : nullptr),
      displayContextID(other.displayContextID),
      attributeIDs(other.attributeIDs),
      pathsUnder(other.pathsUnder) {}

dtpObjectDetailRequest& dtpObjectDetailRequest::operator=(const dtpObjectDetailRequest& other) {
    // Copies first, then moves the temporary in through the move assignment. If copying throws,
    // this request is unchanged.
    if (this != &other)
        *this = dtpObjectDetailRequest(other);
    return *this;
}

// Selector, display context, attributeIDs and pathsUnder are left out, so equal requests may still
// ask for different details.
bool dtpObjectDetailRequest::operator==(const dtpObjectDetailRequest& other) const {
    return workspaceID == other.workspaceID && contextID == other.contextID && objectRef == other.objectRef &&
           versionObjectID == other.versionObjectID && planID == other.planID;
}

dtpObjectDetailSelector& dtpObjectDetailRequest::getOrCreateSelector() {
    if (!selector)
        selector = std::make_unique<dtpObjectDetailSelector>();
    return *selector;
}

// Creates the root selector too if needed. A second call returns the same entry, with flags set
// earlier still in place.
dtpObjectDetailSelector& dtpObjectDetailRequest::addDefaultSelector() { return getOrCreateSelector().getSubSelector(u""); }
