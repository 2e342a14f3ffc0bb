// Decides whether a failed SOAP operation is sent again, and pauses before it.
#include "SoapRetryCounter.h"

#include "dtpLog.h"
#include "dtpSoapCall.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <stdsoap2.h>

#include <thread>

namespace {
SoapRetryCounter::Sleeper& sleeper() {
    static SoapRetryCounter::Sleeper instance;
    return instance;
}
}  // namespace

SoapRetryCounter::SoapRetryCounter() : maximum(dtpVORNUtils::getVORNAppDataHolder().MSR) {}

void SoapRetryCounter::setSleeper(Sleeper s) { sleeper() = std::move(s); }

bool SoapRetryCounter::retry(struct soap* soap) {
    if (!soap || attempt > maximum) return false;
    const int error = soap->error;
    if (error != SOAP_SVR_FAULT && !(error >= 500 && error <= 598)) return false;
    DTP_LOG(dtpLog::kInfo, "%s\nRetrying (%d/%d) in %d seconds.", getSoapFaultText(soap).c_str(), attempt, maximum,
            kPauseSeconds);
    const std::chrono::milliseconds pause(kPauseSeconds * 1000);
    if (sleeper())
        sleeper()(pause);
    else
        std::this_thread::sleep_for(pause);
    ++attempt;
    return true;
}
