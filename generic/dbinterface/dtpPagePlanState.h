#pragma once
// Whether and where the plan of a planned page has been mounted, as the object retrieval service
// reports it for a document section or a publication.

#include "dtpServiceResult.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>

class dtpPagePlanState : public dtpServiceResult {
public:
    dtpPagePlanState() = default;

    int32_t pageNumber = -1;
    std::u16string planID;
    // Not filled by the server conversions.
    dtpVORNObjectRef object;
    dtpVORNObjectRef secondObject;
    std::u16string planPath;
    // 0 mounted, 1 not mounted, 3 as the server reports it.
    int32_t state = 1;
};
