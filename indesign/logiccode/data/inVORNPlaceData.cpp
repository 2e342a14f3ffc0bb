// A place request carried by drag-and-drop data and the place command.
#include "CPMUnknown.h"
#include "IinVORNPlaceData.h"
#include "PlugInRegistration.h"
#include "dtpPlaceData.h"

class inVORNPlaceData : public CPMUnknown<IinVORNPlaceData> {
public:
    explicit inVORNPlaceData(Boss* boss) : CPMUnknown<IinVORNPlaceData>(boss) {}
    dtpPlaceData* get() override { return &fPlaceData; }

private:
    dtpPlaceData fPlaceData;
};

CREATE_PMINTERFACE(inVORNPlaceData, kinVORNPlaceDataImpl);
