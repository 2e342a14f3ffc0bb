#pragma once
// Making buttons and their URL behaviours in a document, for tests and jobs; what goes with a
// deleted button or multi-state object.

#include "HostTypes.h"
#include "PMRect.h"

#include <functional>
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
    // Deletes what the item owns outside its hierarchy: its behaviours, and for a multi-state
    // object the holders of the states it does not show. Called when the item is deleted.
    static void Forget(IDataBase* db, UID item);
    // Gives the copy (in to) of an item (in from) its own behaviours and hidden state holders, so
    // that deleting one of the two leaves the other whole. copyItem copies a page item with what is
    // below it under a parent and answers the copy. Call it after the copy's children were copied.
    // A behaviour that shows a state of another document's object is not carried over.
    static void CopyOwned(IDataBase* from, UID item, IDataBase* to, UID copy,
                          const std::function<UID(UID item, UID parent)>& copyItem);
};
