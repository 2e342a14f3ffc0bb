// The text of the logic plug-in's error codes, followed by the last error the log wrote.
#include "CErrorStringService.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNLogicID.h"

class inVORNLogicErrorStringService : public CErrorStringService {
public:
    explicit inVORNLogicErrorStringService(Boss* boss)
        : CErrorStringService(boss, kVORNLogicPluginID, kVORNLogicErrorStringsResource) {}

    PMString GetUserErrorString(ErrorCode code, IPMUnknown* context) override {
        PMString text = CErrorStringService::GetUserErrorString(code, context);
        const std::u16string lastError = dtpLog::getInstance().getLastErrorText();
        if (!lastError.empty()) text.Append(u" (" + lastError + u")");
        return text;
    }
};

CREATE_PMINTERFACE(inVORNLogicErrorStringService, kinVORNLogicErrorStringServiceImpl);
