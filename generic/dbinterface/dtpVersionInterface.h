#pragma once
// The version client as the records see it. The service-client layer installs its client;
// tests install fakes.

#include "dtpFetchResult.h"
#include "dtpInstalledInstance.h"
#include "dtpVersionDetail.h"

#include <string>
#include <vector>

class dtpVersionInterface : public dtpInstalledInstance<dtpVersionInterface> {
public:
    virtual ~dtpVersionInterface() = default;

    // The detail of one version; an empty identifier gives an empty detail.
    virtual dtpVersionDetail getVersionDetail(const std::u16string& versionID) = 0;
    // The details the server maps the versions to (their layer mappings), in its order; a failed
    // call is told apart from a version without mapping.
    virtual dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>& versionIDs) = 0;
};
