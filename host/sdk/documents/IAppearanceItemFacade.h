#pragma once
// The appearance-item utilities: buttons and multi-state objects made from items, and the states
// of a multi-state object added and named.
//
// @code
//   Utils<IAppearanceItemFacade> facade;
//   UIDList made(db);
//   if (facade->CreateAppearanceItem(kMultiStateObjectBoss, UIDList(db, frame), made) == kSuccess)
//       facade->AddItemsAsState(UIDRef(db, made.At(0)), UIDList(db, detail), 1);
// @endcode

#include "ButtonIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

#include <string>

class IAppearanceItemFacade : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IAPPEARANCEITEMFACADE.value };
    // A button (kAppearanceItemBoss) holding the items, or a multi-state object
    // (kMultiStateObjectBoss) whose one state "State 1" holds them, where the first item stood.
    // The items must be page items under one parent. The new item goes into created.
    virtual ErrorCode CreateAppearanceItem(ClassID cls, const UIDList& items, UIDList& created) = 0;
    // The items move into a new state at the index (0 to the state count); the active state stays.
    virtual ErrorCode AddItemsAsState(const UIDRef& object, const UIDList& items, int32_t index) = 0;
    virtual std::u16string GetStateName(const UIDRef& object, int32_t index) const = 0;
    virtual ErrorCode SetStateName(const UIDRef& object, int32_t index, const std::u16string& name) = 0;
};
