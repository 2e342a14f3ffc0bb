#pragma once
// The application's dialog manager: dialogs by view resource, and the front dialog.

#include "IDialog.h"
#include "ViewResources.h"

class IDialogMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDIALOGMGR.value };
    // A new closed dialog of the resource; not counted (the host keeps it); null when no plug-in has
    // that resource. The two flags after the type are taken for the callers' form.
    virtual IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type, bool = true, bool = true,
                                     bool resizable = false) = 0;
    // The open dialog opened last; not counted; null when none is open.
    virtual IDialog* GetFrontmostDialog() const = 0;
};
