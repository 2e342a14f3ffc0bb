// Decides whether a failed SOAP operation is sent again, and pauses before it.
#include "SoapRetryCounter.h"

#include "dtpLog.h"
#include "dtpSoapCall.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <stdsoap2.h>

#include <cstring>
#include <thread>

namespace {
// gSOAP takes any code whose local name is Server for a server fault; only the envelope's own
// Server and Receiver codes (stored under the table's prefix) say that sending again may help.
bool isEnvelopeServerCode(struct soap* soap) {
    const char* code = *soap_faultcode(soap);
    return code && (std::strcmp(code, "SOAP-ENV:Server") == 0 || std::strcmp(code, "SOAP-ENV:Receiver") == 0);
}

SoapRetryCounter::Sleeper& sleeper() {
    static SoapRetryCounter::Sleeper instance;
    return instance;
}

struct Run {
    int depth = 0;
    int gaveUpWith = SOAP_OK;
};
thread_local Run run;
}  // namespace

SoapRetryCounter::RunScope::RunScope() { enterRun(); }

SoapRetryCounter::RunScope::~RunScope() { leaveRun(); }

void SoapRetryCounter::enterRun() {
    if (run.depth++ == 0) run.gaveUpWith = SOAP_OK;
}

void SoapRetryCounter::leaveRun() {
    // One more leave than enters ends nothing: no run is open.
    if (run.depth > 0 && --run.depth == 0) run.gaveUpWith = SOAP_OK;
}

int SoapRetryCounter::runGaveUpWith() { return run.depth > 0 ? run.gaveUpWith : SOAP_OK; }

SoapRetryCounter::SoapRetryCounter() : maximum(dtpVORNUtils::getVORNAppDataHolder().MSR) {}

void SoapRetryCounter::setSleeper(Sleeper s) { sleeper() = std::move(s); }

bool SoapRetryCounter::retry(struct soap* soap) {
    if (!soap) return false;
    // An application's own fault code is an answer of the application, not a server fault.
    if (soap->error == SOAP_SVR_FAULT && !isEnvelopeServerCode(soap)) soap->error = SOAP_FAULT;
    const int error = soap->error;
    if (error != SOAP_SVR_FAULT && !(error >= 500 && error <= 598)) return false;
    if (attempt > maximum) {
        if (run.depth > 0) run.gaveUpWith = error;
        return false;
    }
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
