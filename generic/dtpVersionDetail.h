#pragma once
// A server version with its layer mappings: which document layer and owner version each
// template layer maps to. A result without status text.

#include "dtpContextID.h"
#include "dtpServiceInterface.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <string>

class dtpVersionDetail : public dtpServiceInterface {
public:
    class Mapping {
    public:
        std::u16string documentLayer;
        std::u16string ownerVersionID;
        dtpContextID ownerContextID;
        dtpWorkspaceID ownerWorkspaceID;
    };

    void print(FILE* file) const override;
    // Unlike print, includes the workspaces.
    std::u16string toString() const override;

    std::u16string versionID;
    dtpContextID context;
    dtpWorkspaceID workspace;
    // Keyed by the template layer name.
    std::map<std::u16string, Mapping> mappings;
};
