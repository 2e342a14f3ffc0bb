#pragma once
// The placement engine as the document model reaches it: placing a request's pending mounts. The
// placement engines install their handler; tests install fakes.

#include "dtpInstalledInstance.h"

#include <string>

class dtpPlaceData;

class dtpPlaceHandler : public dtpInstalledInstance<dtpPlaceHandler> {
public:
    virtual ~dtpPlaceHandler() = default;

    // Places the request's pending mounts into the document; message receives what the user is
    // told. True on success.
    virtual bool mountPlaceData(dtpPlaceData& request, std::u16string& message) = 0;
};
