#pragma once
// Client of the server's object type service: the icons of object user types, and user types with
// their child types and valid attributes. User types are kept per context and workspace until
// either changes or the connection does.

#include "Observer.h"
#include "dtpContextID.h"
#include "dtpObjectTypeDetail.h"
#include "dtpUserTypeDetail.h"
#include "dtpWorkspaceID.h"

#include <string>
#include <vector>

class dtpObjectTypeInterface : public Observer {
public:
    static dtpObjectTypeInterface& getInstance();

    // The icons of the user types (and of the standard types when asked), in the server's order;
    // nothing is kept. Empty when not connected or when the call failed (reported).
    std::vector<dtpObjectTypeDetail> getObjectTypeList(const std::vector<std::u16string>& userTypeIDs,
                                                       bool standardIcons);
    // The user type, from the cache when it holds it for this context and workspace. A failed call
    // is not kept: it answers an empty detail and is asked again next time.
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                        const dtpUserTypeDetail::ID& userTypeID);

    void update(Subject* subject) override;

private:
    dtpObjectTypeInterface();
};
