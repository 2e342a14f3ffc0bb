#pragma once
// Client of the server's workspace service. Keeps no state: the connection façade asks it once per
// connection and keeps the list (dtpDBInterface::Services::fetchWorkspaceList).

#include "dtpFetchResult.h"
#include "dtpWorkspaceDetail.h"

#include <vector>

struct dtpConnectionData;

class dtpWorkspaceInterface {
public:
    // Every workspace of the server, terminated ones included, in the server's order; the caller
    // has tested the connection. Empty when the call failed (reported) or the server sent no list.
    static std::vector<dtpWorkspaceDetail> getWorkspaceList(const dtpConnectionData& connection);
    // The same, telling a failed call apart from an empty list.
    static dtpFetchResult<std::vector<dtpWorkspaceDetail>> fetchWorkspaceList(const dtpConnectionData& connection);
};
