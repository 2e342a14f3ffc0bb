#pragma once
// A user type of the server, as its service client reports it: the type, its direct child types
// and the attributes valid for it.

#include "dtpAttribID.h"
#include "dtpDB_ID.h"
#include "dtpServiceResult.h"

#include <string>
#include <vector>

class dtpUserTypeDetail : public dtpServiceResult {
public:
    class ID : public dtpDB_ID {
    public:
        using dtpDB_ID::dtpDB_ID;
    };

    class Info {
    public:
        ID id;
        std::u16string name;
    };

    // Without a trailing line feed, unlike the other records.
    void print(FILE* file) const override;
    // One line "dtpUserTypeDetail(<status>, <id>, <name>", one line per child and per valid
    // attribute indented by three blanks, then ")".
    std::u16string toString() const override;

    Info info;
    std::vector<Info> children;
    // The identifier text of each only.
    std::vector<dtpAttribID> validAttributes;
};
