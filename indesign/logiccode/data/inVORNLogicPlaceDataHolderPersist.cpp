// The place record stored on pages and placed items.
#include "IinVORNLogicPlaceDataHolder.h"
#include "PlugInRegistration.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNRecordData.h"

class inVORNLogicPlaceDataHolderPersist
    : public inVORNRecordData<IinVORNLogicPlaceDataHolder, dtpVORNPlaceDataHolder, true, true> {
public:
    using inVORNRecordData::inVORNRecordData;
};

CREATE_PERSIST_PMINTERFACE(inVORNLogicPlaceDataHolderPersist, kinVORNLogicPlaceDataHolderPersistImpl);
