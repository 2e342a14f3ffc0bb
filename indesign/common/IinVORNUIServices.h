#pragma once
// The user-interface plug-in's services for the logic plug-in, on the utilities boss. Absent when
// that plug-in is not loaded.

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDRef.h"
#include "inVORNLogicID.h"

#include <string>

class IinVORNUIServices : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUISERVICES.value };
    // Shows the alert dialog with a message key, up to three button keys and the page item (the null
    // reference for none); answers the alert result after the dialog closed.
    virtual int32_t showAlert(const PMString& messageKey, const PMString& button1, const PMString& button2,
                              const PMString& button3, const UIDRef& pageItem) = 0;
    // Selects and shows the page item; the null reference selects nothing.
    virtual void selectPageItem(const UIDRef& pageItem) = 0;
    virtual PMString getAlertText() = 0;
    // The answer showAlert gives unless the user presses a button.
    virtual void setAlertResult(int32_t result) = 0;
    virtual void diagnosticInfo(const std::u16string& text, bool exit) = 0;
    virtual void diagnosticMessage(const std::u16string& text) = 0;
};
