// One table type or group of table types and its printable form.
#include "dtpTableTypeDetail.h"

std::u16string dtpTableTypeDetail::toString() const {
    return u"dtpTableTypeDetail(" + status + u", " + id.id + u", " + name + u")";
}
