#pragma once
// A numeric edit box: its value, shown as its text.

#include "IPMUnknown.h"
#include "UIIDs.h"

class ITextValue : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTVALUE.value };
    // With notifyOfChange the observers hear kTextChangeStateMessage under the text's protocol.
    virtual void SetTextFromValue(double value, bool invalidate = true, bool notifyOfChange = true) = 0;
    // 0 while the box shows no value.
    virtual double GetTextAsValue() const = 0;
    // Shows no value, without notification.
    virtual void SetBlank() = 0;
    virtual bool IsBlank() const = 0;
};
