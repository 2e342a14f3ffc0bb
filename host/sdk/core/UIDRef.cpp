// References to persistent objects, resolved through the databases' serial numbers.
#include "UIDRef.h"

#include "IDataBase.h"

// Both constructors swap a database pointer for its serial, 0 for null, and each GetDataBase call
// looks that serial up anew, so callers must check the answer for null.
const UIDRef UIDRef::gNull;

UIDRef::UIDRef(IDataBase* db, UID uid) : serial_(db ? db->GetSerial() : 0), uid_(uid) {}

IDataBase* UIDRef::GetDataBase() const { return IDataBase::FromSerial(serial_); }

UIDList::UIDList(IDataBase* db) : serial_(db ? db->GetSerial() : 0) {}

IDataBase* UIDList::GetDataBase() const { return IDataBase::FromSerial(serial_); }

UIDRef UIDList::GetRef(int32_t index) const { return UIDRef(GetDataBase(), At(index)); }
