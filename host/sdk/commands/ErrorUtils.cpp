// The host's global error code and its text.
#include "ErrorUtils.h"

#include "CommandProcessor.h"
#include "HostApp.h"
#include "IErrorStringService.h"
#include "InterfacePtr.h"

#include <string>

namespace ErrorUtils {

void PMSetGlobalErrorCode(ErrorCode code, const PMString* errorString) {
    HostApp::Current()->Commands().SetError(code, errorString);
}

ErrorCode PMGetGlobalErrorCode() { return HostApp::Current()->Commands().GetErrorCode(); }

PMString PMGetErrorString(ErrorCode code) {
    for (IPMUnknown* provider : HostApp::Current()->ServiceProviders(kErrorStringService)) {
        InterfacePtr<IErrorStringService> service(provider, IID_IERRORSTRINGSERVICE);
        // Providers are asked in order and the first that knows the code wins; one without the
        // service interface is skipped.
        if (service && service->HasUserErrorString(code)) return service->GetUserErrorString(code);
    }
    // Code 7, known to no service, gives "Error 7".
    return PMString(("Error " + std::to_string(code)).c_str());
}

PMString PMGetGlobalErrorString() {
    const CommandProcessor& commands = HostApp::Current()->Commands();
    // SetError replaces code and text together, so a text found here belongs to the current code.
    if (!commands.GetErrorText().IsEmpty()) return commands.GetErrorText();
    return PMGetErrorString(commands.GetErrorCode());
}

}  // namespace ErrorUtils
