#pragma once
// Client of the server's table type service: the table types below a parent. Keeps no state.

#include "dtpContextID.h"
#include "dtpTableTypeDetail.h"
#include "dtpWorkspaceID.h"

#include <string>
#include <vector>

class dtpTableTypeInterface {
public:
    static dtpTableTypeInterface& getInstance();

    // The types below the parent (the top level for an empty parent) in the server's order, each
    // with the status of the whole answer. Empty when not connected or when the call failed
    // (reported).
    std::vector<dtpTableTypeDetail> getTableTypeList(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const std::u16string& parentID);

private:
    dtpTableTypeInterface() = default;
};
