#pragma once
// The name of a master spread: a prefix and a base name, shown joined by a dash ("A-Master").

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IMasterSpread : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMASTERSPREAD.value };
    virtual PMString GetPrefix() const = 0;
    virtual PMString GetBaseName() const = 0;
    virtual void SetName(const PMString& prefix, const PMString& baseName) = 0;
    // Prefix, dash and base name.
    PMString GetName() const {
        PMString name(GetPrefix().GetText(), false);
        name.Append(u"-");
        name.Append(GetBaseName());
        return name;
    }
};
