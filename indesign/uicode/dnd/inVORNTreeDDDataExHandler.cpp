// The data-exchange handler of the plug-in's drag flavour: it holds no data of its own; the place
// request of a drag lives in the logic plug-in's place data on the same boss.
#include "IDragDrop.h"
#include "PlugInRegistration.h"
#include "inVORNUIDragDropID.h"
#include "inVORNUIShellID.h"

class inVORNTreeDDDataExHandler : public CDataExchangeHandlerFor {
public:
    explicit inVORNTreeDDDataExHandler(Boss* boss) : CDataExchangeHandlerFor(boss, kinVORNPlaceDataFlavor) {}
};

CREATE_PMINTERFACE(inVORNTreeDDDataExHandler, kinVORNTreeDDDataExHandlerImpl);
