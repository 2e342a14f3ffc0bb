#pragma once
// A user type of the server, as its service client reports it.

#include "dtpDB_ID.h"
#include "dtpServiceResult.h"

class dtpUserTypeDetail : public dtpServiceResult {
public:
    class ID : public dtpDB_ID {
    public:
        using dtpDB_ID::dtpDB_ID;
    };
};
