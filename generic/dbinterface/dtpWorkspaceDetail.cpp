#include "dtpWorkspaceDetail.h"

std::u16string dtpWorkspaceDetail::toString() const {
    return u"dtpWorkspaceDetail(" + status + u", " + id.id + u", " + name + u")";
}
