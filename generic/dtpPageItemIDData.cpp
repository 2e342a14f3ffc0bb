// The identity of a host page item: comparison, copying and printable form.
#include "dtpPageItemIDData.h"

#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"

#include <functional>

dtpPageItemIDData::dtpPageItemIDData(const dtpPageItem* item) {
    dtpPageItemHelper* helper = item ? item->getPageItemHelper() : nullptr;
    if (helper)
        *this = helper->getPageItemIDData();
}

std::u16string dtpPageItemIDData::getUIDString() const {
    if (!fHasRef)
        return {};
    std::string digits = std::to_string(fUID);
    return std::u16string(digits.begin(), digits.end());
}

bool dtpPageItemIDData::operator==(const dtpPageItemIDData& other) const {
    if (!fHasRef || !other.fHasRef)
        return fHasRef == other.fHasRef;
    return fDatabase == other.fDatabase && fUID == other.fUID;
}

bool dtpPageItemIDData::operator<(const dtpPageItemIDData& other) const {
    // None first, so that the order stays strict when an empty identity becomes a map key.
    if (!fHasRef || !other.fHasRef)
        return !fHasRef && other.fHasRef;
    if (fDatabase != other.fDatabase)
        return std::less<const void*>()(fDatabase, other.fDatabase);
    return fUID < other.fUID;
}
