// A value transformation of the server and its printable form.
#include "dtpTransformation.h"

std::u16string dtpTransformation::toString() const { return u"Transformation " + id.id + u", " + name + u"\n"; }

int dtpTransformation::compare(const dtpTransformation& other) const {
    const int byID = id.compare(other.id);
    return byID != 0 ? byID : name.compare(other.name);
}
