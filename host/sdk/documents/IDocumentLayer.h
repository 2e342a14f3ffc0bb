#pragma once
// A document layer.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IDocumentLayer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTLAYER.value };
    virtual PMString GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    // Layers of the user's (all but the host's own, which hold no content of the user).
    virtual bool IsUserLayer() const = 0;
    virtual void SetUserLayer(bool user) = 0;
    // Whether its items print (PDF export, print previews); screen previews show them either way.
    virtual bool IsPrintable() const = 0;
    virtual void SetPrintable(bool printable) = 0;
};
