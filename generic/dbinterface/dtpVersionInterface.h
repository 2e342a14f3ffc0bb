#pragma once
// The version client as the records see it. The service-client layer installs its client;
// tests install fakes.

#include "dtpInstalledInstance.h"
#include "dtpVersionDetail.h"

#include <string>

class dtpVersionInterface : public dtpInstalledInstance<dtpVersionInterface> {
public:
    virtual ~dtpVersionInterface() = default;

    // The detail of one version; an empty identifier gives an empty detail.
    virtual dtpVersionDetail getVersionDetail(const std::u16string& versionID) = 0;
};
