#pragma once
// The user-interface plug-in's services for the logic plug-in, on the utilities boss. Absent when
// that plug-in is not loaded.
//
// @code
//   InterfacePtr<IinVORNUIServices> services(GetUtilsBoss(), IID_IINVORNUISERVICES);
//   services->setAlertResult(defaultAnswer);  // what a closed or missing dialog answers
//   int32_t pressed = services->showAlert("kQuestionKey", "kYesKey", "kNoKey", nullptr, item);
// @endcode

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "inVORNLogicID.h"

#include <string>

class dtpDiagnosticInfo;

class IinVORNUIServices : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUISERVICES.value };
    // The kinds of a diagnostic step.
    enum DiagnosticKind : int32_t { kEnter = 0, kExit = 1 };

    // Selects the page item (the null reference for none), then asks in the alert dialog: a message
    // key and up to three button keys (null or empty: no such button). Answers the button pressed
    // (1 to 3), else the result set before. The keys are copied.
    virtual int32_t showAlert(const char* messageKey, const char* button1, const char* button2, const char* button3,
                              const UIDRef& pageItem) = 0;
    // Selects and shows the page item; the null reference selects nothing.
    virtual void selectPageItem(const UIDRef& pageItem) = 0;
    // The question's message (0) or button key (1 to 3) while it is asked; null for none.
    virtual const char* getAlertText(int32_t index) const = 0;
    virtual void setAlertResult(int32_t result) = 0;
    // A traced step entered or left; holds the caller while the diagnostic panel breaks there.
    virtual void diagnosticInfo(const dtpDiagnosticInfo& step, int32_t kind) = 0;
    virtual void diagnosticMessage(const std::u16string& message) = 0;
};
