#pragma once
// Making buttons and their URL behaviours in a document, for tests and jobs.

#include "HostTypes.h"
#include "PMRect.h"

#include <string>

class IDataBase;

class Buttons {
public:
    // A new button (an appearance item, a kind of group) under the parent; kInvalidUID when the
    // parent cannot hold one.
    static UID CreateButton(IDataBase* db, UID parent, const PMRect& bounds);
    // Appends a behaviour that opens the URL to the item's behaviour list; kInvalidUID when the
    // item has none.
    static UID AddURLBehavior(IDataBase* db, UID item, const std::u16string& url);
};
