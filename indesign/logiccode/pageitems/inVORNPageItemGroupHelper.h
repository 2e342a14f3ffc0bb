#pragma once
// The group helper on the host: bound to a group (or a button's or multi-state object's group
// part), it leaves the lock to the page-item data and creates no follow-up.

#include "UIDRef.h"
#include "dtpPageItemGroupHelper.h"

class inVORNPageItemGroupHelper : public dtpPageItemGroupHelper {
public:
    explicit inVORNPageItemGroupHelper(const UIDRef& item) : fItem(item) {}

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    std::unique_ptr<dtpPageItem> createUpdateFollowUp() override { return nullptr; }
    void setLocked(bool) override {}
    bool isLocked() override { return false; }

    const UIDRef& getItem() const { return fItem; }

private:
    UIDRef fItem;
};
