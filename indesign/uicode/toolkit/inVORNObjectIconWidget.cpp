// The wrapper of an object-type icon.
#include "inVORNObjectIconWidget.h"

#include "IStringData.h"
#include "inVORNStringConversions.h"

void inVORNObjectIconWidget::setIconName(const std::u16string& fileName) {
    if (!isActive()) return;
    InterfacePtr<IStringData> stringData(getControlView(), IID_ISTRINGDATA);
    if (!DTP_ASSERT(stringData)) return;
    stringData->Set(toPMString(fileName));
    // The icon view draws from the string data on its next draw.
    getControlView()->Invalidate();
}
