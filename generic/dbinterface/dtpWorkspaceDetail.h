#pragma once
// One server workspace; the status text carries its server-side status.

#include "dtpServiceResult.h"
#include "dtpWorkspaceID.h"

class dtpWorkspaceDetail : public dtpServiceResult {
public:
    dtpWorkspaceDetail() = default;
    dtpWorkspaceDetail(const std::u16string& statusText, const dtpWorkspaceID& workspaceID,
                       const std::u16string& workspaceName, bool isTerminated)
        : dtpServiceResult(statusText), id(workspaceID), name(workspaceName), terminated(isTerminated) {}

    // "dtpWorkspaceDetail(<status>, <id>, <name>)"; the flag is not shown.
    std::u16string toString() const override;

    dtpWorkspaceID id;
    std::u16string name;
    bool terminated = false;
};
