#pragma once
// The document settings record ("VORNDOCDATA") on a document and on the set-document-data command.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class dtpVORNDocDataHolder;

class IinVORNLogicDocPersistData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNLOGICDOCPERSISTDATA.value };
    // The held record; it stays the interface's.
    virtual const dtpVORNDocDataHolder* get() const = 0;
    // Stores a copy; a record equal to the held one changes nothing.
    virtual void set(const dtpVORNDocDataHolder& record) = 0;
};
