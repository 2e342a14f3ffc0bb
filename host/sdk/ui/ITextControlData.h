#pragma once
// The text of a widget: an edit box's content, a label, a drop-down's selected entry.

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIIDs.h"

class ITextControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTCONTROLDATA.value };
    // With notifyOfChange the observers hear kTextChangeStateMessage, also for an equal text.
    virtual void SetString(const PMString& text, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual PMString GetString() const = 0;
};
