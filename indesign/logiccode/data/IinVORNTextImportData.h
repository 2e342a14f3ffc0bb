#pragma once
// The data of the text import command: the tagged text to import and its target, which after the
// command names what was imported.

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "inVORNLogicID.h"

#include <string>

class IinVORNTextImportData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNTEXTIMPORTDATA.value };
    virtual void set(const std::u16string& text, const UIDRef& target) = 0;
    virtual std::u16string getText() const = 0;
    // The import destination before the command runs, the imported result after.
    virtual UIDRef getTarget() const = 0;
    virtual void setTarget(const UIDRef& target) = 0;
};
