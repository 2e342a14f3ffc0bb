// A place request carried by drag-and-drop data and the place command.
#include "CPMUnknown.h"
#include "IinVORNPlaceData.h"
#include "PlugInRegistration.h"
#include "dtpPlaceData.h"
#include "dtpXMLElement.h"

// Holds one place request by value. Callers fill it in place through the pointer from get, which
// is valid only while this object lives, and toXML renders the current state as indented text.
class inVORNPlaceData : public CPMUnknown<IinVORNPlaceData> {
public:
    explicit inVORNPlaceData(Boss* boss) : CPMUnknown<IinVORNPlaceData>(boss) {}
    dtpPlaceData* get() override { return &fPlaceData; }
    std::u16string toXML() const override {
        dtpXMLElement element;
        fPlaceData.toXML(element);
        return element.toIndentedString(0);
    }

private:
    dtpPlaceData fPlaceData;
};

CREATE_PMINTERFACE(inVORNPlaceData, kinVORNPlaceDataImpl);
