// One attribute as the server describes it.
#include "dtpAttributeDetail.h"

std::u16string dtpAttributeDetail::toString() const { return u"dtpAttributeDetail(" + id.id + u", " + name + u")"; }
