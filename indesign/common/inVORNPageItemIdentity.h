#pragma once
// The host side of a page item's identity (dtpPageItemIDData): made from and turned back into the
// host's reference, and checked against the document's database.

#include "UIDRef.h"
#include "dtpPageItemIDData.h"

// None for the null reference.
dtpPageItemIDData makePageItemIDData(const UIDRef& ref);
// The null reference for none.
UIDRef toUIDRef(const dtpPageItemIDData& id);
// A reference is held, its database is set and confirms the UID.
bool isValidPageItem(const dtpPageItemIDData& id);
