// One server context and its printable form.
#include "dtpContextDetail.h"

std::u16string dtpContextDetail::toString() const {
    return u"dtpContextDetail(" + status + u", " + id.id + u", " + name + u")";
}
