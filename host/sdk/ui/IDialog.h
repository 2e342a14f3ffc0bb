#pragma once
// A dialog made from a view resource. Open fills its fields (controller) and attaches its
// observers; a modal dialog then runs in WaitForDialog, which the scripted user answers, and
// returns once it closed. A dialog opened without waiting stays open until something closes it.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IControlView;

class IDialog : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDIALOG.value };
    enum DialogType : int32_t { kModal = 0, kMovableModal = 1, kModeless = 2 };
    virtual DialogType GetDialogType() const = 0;
    bool IsModal() const { return GetDialogType() != kModeless; }
    virtual bool IsResizable() const = 0;
    // The view resource's number.
    virtual int32_t GetResourceID() const = 0;

    virtual void Open() = 0;
    // Runs the dialog until it closes: the scripted user's answers for it, then a cancel when
    // they left it open. Returns at once when the dialog is not open.
    virtual void WaitForDialog() = 0;
    // Whether WaitForDialog runs for it now; a modal dialog open without it was opened without waiting.
    virtual bool IsWaitedFor() const = 0;
    // Detaches the observers and closes; confirmed tells OK from cancel.
    virtual void Close(bool confirmed) = 0;
    virtual bool IsOpen() const = 0;
    // Whether the last close was a confirmation.
    virtual bool WasConfirmed() const = 0;
    // The root of its widgets; not counted.
    virtual IControlView* GetDialogPanel() const = 0;
};
