#pragma once
// The application settings record ("VORNAPPDATA") on the session's workspace and on the set-application-data command.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class dtpVORNAppDataHolder;

class IinVORNLogicAppPersistData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICAPPPERSISTDATA.value };
    // The held record; it stays the interface's.
    virtual const dtpVORNAppDataHolder* get() const = 0;
    // Stores a copy; a record equal to the held one changes nothing.
    virtual void set(const dtpVORNAppDataHolder& record) = 0;
};
