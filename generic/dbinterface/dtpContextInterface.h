#pragma once
// Client of the server's context service. Keeps no state: the connection façade asks it once per
// connection and keeps the list (dtpDBInterface::Services::fetchContextList).

#include "dtpContextDetail.h"
#include "dtpFetchResult.h"

#include <vector>

struct dtpConnectionData;

class dtpContextInterface {
public:
    // Every context of the server, in the server's order; the caller has tested the connection.
    // Empty when the call failed (reported) or the server sent no list.
    static std::vector<dtpContextDetail> getContextList(const dtpConnectionData& connection);
    // The same, telling a failed call apart from an empty list.
    static dtpFetchResult<std::vector<dtpContextDetail>> fetchContextList(const dtpConnectionData& connection);
};
