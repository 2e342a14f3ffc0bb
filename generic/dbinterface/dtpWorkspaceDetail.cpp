// One server workspace and its printable form.
#include "dtpWorkspaceDetail.h"

std::u16string dtpWorkspaceDetail::toString() const {
    return u"dtpWorkspaceDetail(" + status + u", " + id.id + u", " + name + u")";
}
