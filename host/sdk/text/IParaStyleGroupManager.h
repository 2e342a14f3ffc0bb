#pragma once
// The paragraph styles of a workspace as a tree of style groups. The application's workspace has
// no styles, so its root has no children.

#include "IStyleGroupHierarchy.h"

class IParaStyleGroupManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPARASTYLEGROUPMANAGER.value };
    // Counted; made from the workspace's styles as they are now.
    virtual IStyleGroupHierarchy* QueryRootHierarchy() const = 0;
};
