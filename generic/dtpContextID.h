#pragma once
// Identifier of a server context.

#include "dtpDB_ID.h"

class dtpContextID : public dtpDB_ID {
public:
    using dtpDB_ID::dtpDB_ID;
};
