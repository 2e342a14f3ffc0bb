#include "dtpObjectTypeDetail.h"

std::u16string dtpObjectTypeDetail::toString() const {
    return u"dtpObjectTypeDetail(" + userTypeID + u", " + iconName + u")";
}
