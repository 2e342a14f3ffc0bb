// Turns host page item references into the generic identity and back.
#include "inVORNPageItemIdentity.h"

#include "IDataBase.h"

dtpPageItemIDData makePageItemIDData(const UIDRef& ref) {
    if (ref == UIDRef()) return {};
    return dtpPageItemIDData(ref.GetDataBase(), ref.GetUID());
}

UIDRef toUIDRef(const dtpPageItemIDData& id) {
    if (id.isNone()) return {};
    return UIDRef(static_cast<IDataBase*>(const_cast<void*>(id.getDatabase())), id.getUID());
}

bool isValidPageItem(const dtpPageItemIDData& id) {
    UIDRef ref = toUIDRef(id);
    return ref.GetDataBase() && ref.GetDataBase()->IsValidUID(ref.GetUID());
}
