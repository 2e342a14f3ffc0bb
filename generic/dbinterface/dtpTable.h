#pragma once
// The server table model. Object details hold tables by value; the model's columns, rows and
// cells come with the table handling.

#include "dtpAttribID.h"

class dtpTable {
public:
    // The table type (the table attribute) as an attribute identifier.
    dtpAttribID fTableType;
};
