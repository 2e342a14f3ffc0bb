#pragma once
// The attributes of an edit box: a read-only box shows its text and is drawn as usual, but the
// user cannot type into it (the scripted user's typing fails); code still sets its text.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IEditBoxAttributes : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IEDITBOXATTRIBUTES.value };
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool GetReadOnly() const = 0;
};
