#pragma once
// The pages an export writes, in output order, all of one document, and the name of the output.

#include "IPMUnknown.h"
#include "PDFExportIDs.h"
#include "PMString.h"
#include "UIDRef.h"

class IOutputPages : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IOUTPUTPAGES.value };
    // Empties the list and binds it to the document's database.
    virtual void InitializeFrom(IDataBase* db) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual void AppendOutputPageUID(UID page) = 0;
    virtual int32_t GetOutputPageCount() const = 0;
    virtual UID GetNthOutputPageUID(int32_t index) const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual PMString GetName() const = 0;
};
