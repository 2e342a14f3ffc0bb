// The page-item data record stored on page items.
#include "PlugInRegistration.h"
#include "inVORNPageItemDataBase.h"

class inVORNPageItemDataPersist : public inVORNPageItemDataBase<true> {
public:
    using inVORNPageItemDataBase::inVORNPageItemDataBase;
};

CREATE_PERSIST_PMINTERFACE(inVORNPageItemDataPersist, kinVORNPageItemDataPersistImpl);
