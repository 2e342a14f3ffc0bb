// The application settings record on the session's workspace (and on the set-application-data command).
#include "IinVORNLogicAppPersistData.h"
#include "PlugInRegistration.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordData.h"

class inVORNLogicAppPersistData
    : public inVORNRecordData<IinVORNLogicAppPersistData, dtpVORNAppDataHolder, true> {
public:
    using inVORNRecordData::inVORNRecordData;
};

CREATE_PERSIST_PMINTERFACE(inVORNLogicAppPersistData, kinVORNLogicAppPersistDataImpl);
