#pragma once
// A multi-state object page item: behaves exactly as a group; it carries the multi-state helper
// for the host operations on its states.

#include "dtpPageItemGroup.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemMultiStateHelper.h"

#include <memory>

class dtpPageItemMultiState : public dtpPageItemGroup {
public:
    dtpPageItemMultiState(std::unique_ptr<dtpPageItemHelper> helper,
                          std::unique_ptr<dtpPageItemGroupHelper> groupHelper,
                          std::unique_ptr<dtpPageItemMultiStateHelper> multiStateHelper)
        : dtpPageItemGroup(std::move(helper), std::move(groupHelper)), fMultiStateHelper(std::move(multiStateHelper)) {}
    ~dtpPageItemMultiState() override = default;

    dtpPageItemMultiStateHelper* getMultiStateHelper() const { return fMultiStateHelper.get(); }

private:
    std::unique_ptr<dtpPageItemMultiStateHelper> fMultiStateHelper;
};
