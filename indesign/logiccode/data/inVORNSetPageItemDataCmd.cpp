// Stores a page-item data record on page items.
#include "IinVORNPageItemData.h"
#include "PlugInRegistration.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNSetRecordCmd.h"

namespace {
// Gives the listed page items the command's page-item data, or changes none of them if one lacks
// the interface. The last two strings serve only to name the missing data in an assertion.
const inVORNSetRecordCmdTraits kPageItemDataTraits{"0xa7a00kinVORNLogicStringKeyPageItemPersistCmd",
                                       kinVORNSetPageItemDataCmdBoss, "cmdinVORNPageItemData", "inVORNPageItemData"};
}

class inVORNSetPageItemDataCmd : public inVORNSetRecordCmd<IinVORNPageItemData> {
public:
    explicit inVORNSetPageItemDataCmd(Boss* boss) : inVORNSetRecordCmd(boss, kPageItemDataTraits) {}
};

CREATE_PMINTERFACE(inVORNSetPageItemDataCmd, kinVORNSetPageItemDataCmdImpl);
