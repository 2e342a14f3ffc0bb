// Stores a place record on pages or placed items.
#include "IinVORNLogicPlaceDataHolder.h"
#include "PlugInRegistration.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNSetRecordCmd.h"

namespace {
// Copies the command's place record to the listed items, with all steps inherited from the command
// template. The traits live at namespace scope because the template keeps only a reference to
// them.
const inVORNSetRecordCmdTraits kTraits{"0xa7a00kVORNLogicPlaceDataHolderCmdKey",
                                       kinVORNLogicSetPlaceDataHolderCmdBoss, "cmdData", "persistData"};
}

class inVORNLogicSetPlaceDataHolderCmd : public inVORNSetRecordCmd<IinVORNLogicPlaceDataHolder> {
public:
    explicit inVORNLogicSetPlaceDataHolderCmd(Boss* boss) : inVORNSetRecordCmd(boss, kTraits) {}
};

CREATE_PMINTERFACE(inVORNLogicSetPlaceDataHolderCmd, kinVORNLogicSetPlaceDataHolderCmdImpl);
