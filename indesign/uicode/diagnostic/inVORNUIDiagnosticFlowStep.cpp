// The flow step that feeds the diagnostic display, the one way into it.
#include "inVORNUIDiagnosticFlowStep.h"

#include "HostSession.h"
#include "IinVORNUIServices.h"
#include "InterfacePtr.h"
#include "dtpDiagnosticInfo.h"
#include "dtpVORNStringUtils.h"

#include <cstdio>

namespace inVORNUIDiagnosticFlowStep {

// Turns the words of a diagnostic step into a function that the flow runs later. read checks the
// words and builds the function, which then looks up the user-interface services and reports the
// stage or message through them.
const char* const kUsage =
    "diagnostic enter TITLE | leave TITLE | message TEXT\n"
    "                      report a traced stage or a message to the diagnostic display; while the\n"
    "                      diagnostic panel 405 is shown and it breaks, the step holds (the later\n"
    "                      steps run meanwhile) until Continue (press 0xa7b2c)";

bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    const bool known = words.size() == 3 && (words[1] == "enter" || words[1] == "leave" || words[1] == "message");
    if (!known) {
        error = "diagnostic takes enter TITLE, leave TITLE or message TEXT";
        return false;
    }
    const std::string action = words[1];
    // A quoted text comes with a mark in front of it.
    const std::string word = words[2];
    // Only the leading mark is removed: a word that arrives as "Load becomes Load, and an empty
    // word stays empty.
    const std::string text = !word.empty() && word[0] == '"' ? word.substr(1) : word;
    // The action and text are captured by value because the function outlives this call to read.
    run = [action, text](const std::string& where) {
        InterfacePtr<IinVORNUIServices> services(GetUtilsBoss(), IID_IINVORNUISERVICES);
        if (!services) {
            std::fprintf(stderr, "%sthe user-interface plug-in offers no services\n", where.c_str());
            return false;
        }
        const std::u16string wide = dtpVORNStringUtils::fromUTF8(text);
        if (action == "message") {
            services->diagnosticMessage(wide);
        } else {
            const dtpDiagnosticInfo step(wide);
            // Whatever is not enter must be leave here, as read has refused other words.
            services->diagnosticInfo(step, action == "enter" ? IinVORNUIServices::kEnter : IinVORNUIServices::kExit);
        }
        // Printed after the service call comes back, so for a step that holds at a break this line
        // appears once the hold is over.
        std::printf("%sdiagnostic %s \"%s\" returned\n", where.c_str(), action.c_str(), text.c_str());
        std::fflush(stdout);
        return true;
    };
    return true;
}

}  // namespace inVORNUIDiagnosticFlowStep
