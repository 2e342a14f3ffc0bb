#pragma once
// Client of the server's version service: the context, workspace and layer mappings of version
// objects. Every detail read is kept by version identifier until the connection changes; this is
// the version client that the records reach through dtpVersionInterface once installed.

#include "Observer.h"
#include "dtpVersionInterface.h"

#include <string>
#include <vector>

class dtpVersionClient : public dtpVersionInterface, public Observer {
public:
    static dtpVersionClient& getInstance();
    // Makes this client the one the records reach through dtpVersionInterface.
    static void install();

    // The details of the versions, from the cache when it holds every one of them; otherwise the
    // whole list is asked for and the server's answer (its order, its entries) is the result. When
    // that fails (reported), the cached details in front of the first uncached identifier.
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>& versionIDs) override;
    std::vector<dtpVersionDetail> getMapping(const std::vector<std::u16string>& versionIDs);
    // An empty detail for an empty identifier or when the version cannot be read.
    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override;

    void update(Subject* subject) override;

private:
    dtpVersionClient();
};
