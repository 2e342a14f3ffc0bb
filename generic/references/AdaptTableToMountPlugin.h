#pragma once
// Recomputes what the server's table-mount plug-in puts into one placed part of a paginated table:
// the part's measured rows and columns are reported as a mount step, and the answer gives the
// part's share of the server table (for comparing the part with the server, and for updates).
//
//     AdaptTableToMountPlugin adaptor(reference);
//     dtpTable share = adaptor.processMountedTable(part, false, std::nullopt);

#include "dtpDocument.h"
#include "dtpObjectDetailRequest.h"
#include "dtpStatus.h"
#include "dtpTable.h"
#include "dtpTableMount.h"

#include <memory>
#include <optional>

class dtpPageItemTable;
class dtpTableRef;

class AdaptTableToMountPlugin {
public:
    explicit AdaptTableToMountPlugin(dtpTableRef& reference) : fReference(reference) {}

    // Measures the part and builds the requests; false (logged) when the part or its frame,
    // document or text cannot be had.
    bool init(dtpPageItemTable* part, std::optional<int32_t> rowLimit, bool grow);
    // The rows and columns of the starting table that the plug-in puts into the part; empty when
    // it puts none there or init failed. The plug-in's answer stays in the reference.
    dtpTable processMountedTable(dtpPageItemTable* part, bool grow, std::optional<int32_t> rowLimit);

private:
    dtpStatus measurePart(dtpPageItemTable* part, std::optional<int32_t> rowLimit, bool grow);

    dtpTableRef& fReference;
    std::unique_ptr<dtpDocument> fDocument;
    dtpTableMount::Request fRequest;
    dtpObjectDetailRequest fObjectRequest;
    dtpTable fStartingTable;
};
