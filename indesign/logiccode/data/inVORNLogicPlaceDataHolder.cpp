// The place record carried by the set-place-data command.
#include "IinVORNLogicPlaceDataHolder.h"
#include "PlugInRegistration.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNRecordData.h"

// Holds one place record in memory only: with the persistence flag false, storing a different
// record through set does not mark the host object as changed.
class inVORNLogicPlaceDataHolder
    : public inVORNRecordData<IinVORNLogicPlaceDataHolder, dtpVORNPlaceDataHolder, false, true> {
public:
    using inVORNRecordData::inVORNRecordData;
};

CREATE_PMINTERFACE(inVORNLogicPlaceDataHolder, kinVORNLogicPlaceDataHolderImpl);
