#pragma once
// The services the logic plug-in calls on the utilities boss: its questions in the alert dialog
// with the questioned page item selected, and the diagnostic steps. The dialog reads the question
// back through getAlertText and stores the button pressed through setAlertResult.

#include "CPMUnknown.h"
#include "IinVORNUIServices.h"

#include <array>
#include <optional>
#include <string>

class inVORNUIServices : public CPMUnknown<IinVORNUIServices> {
public:
    explicit inVORNUIServices(Boss* boss) : CPMUnknown<IinVORNUIServices>(boss) {}

    int32_t showAlert(const char* messageKey, const char* button1, const char* button2, const char* button3,
                      const UIDRef& pageItem) override;
    void selectPageItem(const UIDRef& pageItem) override;
    const char* getAlertText(int32_t index) const override;
    void setAlertResult(int32_t result) override { alertResult = result; }
    void diagnosticInfo(const dtpDiagnosticInfo& step, int32_t kind) override;
    void diagnosticMessage(const std::u16string& message) override;

private:
    int32_t alertResult = 0;
    // The message and the three button keys of the question being asked: copies, since the
    // caller's strings need not live as long as the dialog.
    std::array<std::optional<std::string>, 4> alertTexts;
};

// Makes the selection tool (activateLayoutManipulationTool) or the text tool (activateTextEditor)
// the active tool, unless it is already.
void activateLayoutManipulationTool();
void activateTextEditor();
// While the diagnostic panel is shown and the diagnostic display holds a break, lets the host's loop
// run round by round (the panel's Continue, and a UI flow's next steps, among it); returns once
// either ends, or when the host stops.
void waitForDiagnosticContinue();
