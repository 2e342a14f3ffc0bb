#pragma once
// One server context as the context service reports it; the status text carries its
// server-side status.

#include "dtpContextID.h"
#include "dtpServiceResult.h"

class dtpContextDetail : public dtpServiceResult {
public:
    dtpContextDetail() = default;
    dtpContextDetail(const std::u16string& statusText, const dtpContextID& contextID, const std::u16string& contextName)
        : dtpServiceResult(statusText), id(contextID), name(contextName) {}

    // "dtpContextDetail(<status>, <id>, <name>)"
    std::u16string toString() const override;

    dtpContextID id;
    std::u16string name;
};
