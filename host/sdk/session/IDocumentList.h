#pragma once
// The open documents, in the order they were opened.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;

class IDocumentList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTLIST.value };
    virtual int32_t GetDocCount() const = 0;
    virtual IDataBase* GetNthDoc(int32_t index) const = 0;
};
