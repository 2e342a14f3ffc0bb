#pragma once
// A server result with its outcome text: "OK" on success, otherwise the error text.

#include "dtpServiceInterface.h"

#include <string>

class dtpServiceResult : public dtpServiceInterface {
public:
    dtpServiceResult() = default;
    explicit dtpServiceResult(const std::u16string& statusText) : status(statusText) {}

    void print(FILE* file) const override;
    std::u16string toString() const override;

    std::u16string status;
};
