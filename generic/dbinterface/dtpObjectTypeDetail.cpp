// The icon of one object user type and its printable form.
#include "dtpObjectTypeDetail.h"

std::u16string dtpObjectTypeDetail::toString() const {
    return u"dtpObjectTypeDetail(" + userTypeID + u", " + iconName + u")";
}
