#pragma once
// The root object of a document database.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

#include <string>

class IDocument : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENT.value };
    // The file name without folder and extension, or the name given to a new document.
    virtual PMString GetName() const = 0;
    virtual UID GetDocWorkSpace() const = 0;
    virtual void SetDocWorkSpace(UID workspace) = 0;
    // Binds the document to the file (UTF-8 path) and names it after it; nothing is written: the
    // next save goes there.
    virtual void SetFile(const std::string& path) = 0;
};
