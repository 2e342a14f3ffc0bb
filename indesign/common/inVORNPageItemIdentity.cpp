// Turns host page item references into the generic identity and back.
#include "inVORNPageItemIdentity.h"

#include "IDataBase.h"

// The identity carries the database's serial number as its opaque database: an identity kept after
// its document closed then finds no database, and never one opened later.
dtpPageItemIDData makePageItemIDData(const UIDRef& ref) {
    if (ref == UIDRef()) return {};
    return dtpPageItemIDData(reinterpret_cast<const void*>(static_cast<uintptr_t>(ref.GetDataBaseSerial())),
                             ref.GetUID());
}

UIDRef toUIDRef(const dtpPageItemIDData& id) {
    if (id.isNone()) return {};
    auto serial = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(id.getDatabase()));
    return UIDRef(IDataBase::FromSerial(serial), id.getUID());
}

bool isValidPageItem(const dtpPageItemIDData& id) {
    UIDRef ref = toUIDRef(id);
    return ref.GetDataBase() && ref.GetDataBase()->IsValidUID(ref.GetUID());
}
