// One asset of a server object: comparison and printable form.
#include "dtpAssetDetail.h"

#include "dtpVORNStringUtils.h"

// Flattens an asset into one line of text and compares asset lists by a few identifying fields.
std::u16string dtpAssetDetail::toString() const {
    const std::u16string separator = u", ";
    return name + separator + attribID.id + separator + assetRef.objectID + separator + assetRef.objectTypeID +
           separator + version + separator + relativePath + separator + (flag ? u"true" : u"false") + separator +
           text + separator + dtpVORNStringUtils::doubleToString(width) + separator +
           dtpVORNStringUtils::doubleToString(height) + separator + transformation;
}

bool dtpAssetDetail::listsEqual(const std::vector<dtpAssetDetail>& a, const std::vector<dtpAssetDetail>& b) {
    // Checked first, because the loop indexes both lists by the same i. Pairs are matched by
    // position, so the same assets in another order are unequal, while two empty lists are equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].attribID.compare(b[i].attribID) != 0 || a[i].assetRef != b[i].assetRef || a[i].name != b[i].name ||
            a[i].relativePath != b[i].relativePath) {
            return false;
        }
    }
    return true;
}
