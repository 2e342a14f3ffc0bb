// The page-item data record carried by the set-page-item-data command.
#include "PlugInRegistration.h"
#include "inVORNPageItemDataBase.h"

class inVORNPageItemData : public inVORNPageItemDataBase<false> {
public:
    using inVORNPageItemDataBase::inVORNPageItemDataBase;
};

CREATE_PMINTERFACE(inVORNPageItemData, kinVORNPageItemDataImpl);
