#pragma once
// The placement engine as the document model reaches it: placing a request's pending mounts. The
// placement engines install their handler; tests install fakes.

#include "dtpInstalledInstance.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpPageItem;
class dtpPlaceData;
class dtpVersionDetail;

class dtpPlaceHandler : public dtpInstalledInstance<dtpPlaceHandler> {
public:
    virtual ~dtpPlaceHandler() = default;

    // Places the request's pending mounts into the document; message receives what the user is
    // told. True on success.
    virtual bool mountPlaceData(dtpPlaceData& request, std::u16string& message) = 0;
    // Stores a copy of the request, with each item's version detail, on the items and their group
    // members; details receives the version details used. Unfilled: nothing after a software
    // assertion.
    virtual void setPlaceDataOnCopiedItems(const std::vector<dtpPageItem*>& items, const dtpPlaceData& request,
                                           int32_t value, std::vector<dtpVersionDetail>& details);
};
