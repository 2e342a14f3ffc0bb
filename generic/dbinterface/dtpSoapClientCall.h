#pragma once
// The frame of every SOAP method of the service clients: the connection test, a gSOAP context and
// endpoint for the one call (from the connection pool, so that a kept-alive connection is used
// again), the call preparation, the namespace's credentials, the bounded retry loop and the
// report of a fault that remains. Request objects are built in the call's context
// and sent unchanged by every attempt; everything the server sent back lives in the context and
// goes with the call, so only the converted records leave a client method.
//
//     dtpSoapClientCall call("ObjectRetrievalWS", "dtpObjectRetrievalClient::search", u"");
//     if (!call.isReady()) return Result::failure(call.failure());  // not connected: nothing logged
//     _obj__searchResponse response;
//     if (!call.run([&] { return soap_call___obj__search(call.soap(), call.endpoint(), nullptr,
//                                                        call.credentials(soap_new_obj__UserDetail), ...); }))
//         return Result::failure(call.failure());              // reported, caller sees why

#include "SoapRetryCounter.h"
#include "dtpConnectionData.h"
#include "dtpFetchResult.h"
#include "dtpSigPipeBlock.h"
#include "dtpSoapProxy.h"
#include "dtpVORNStringUtils.h"

#include "vornSoap.h"

#include <functional>
#include <optional>
#include <string>

class dtpSoapClientCall {
public:
    // With the current connection of the connection façade; when it does not pass the connection
    // test (server set, and a token or both user and password) the call is not ready and nothing
    // is created. file and line: where the client made the call, for the fault report.
    dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // With a connection record that the caller has tested.
    dtpSoapClientCall(const char* service, const char* method, const std::u16string& information,
                      const dtpConnectionData& connection, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());
    dtpSoapClientCall(const dtpSoapClientCall&) = delete;
    dtpSoapClientCall& operator=(const dtpSoapClientCall&) = delete;

    bool isReady() const { return proxy && proxy->soap; }
    struct soap* soap() const { return proxy ? proxy->soap : nullptr; }
    const char* endpoint() const { return proxy ? proxy->soap_endpoint : nullptr; }

    // The namespace's user detail: empty with an access token (it travels as the Bearer header),
    // else the user name and the password text as the connection stores it. Made once per call.
    template <class UserDetail>
    UserDetail* credentials(UserDetail* (*create)(struct soap*, int)) {
        if (userDetail || !isReady()) return static_cast<UserDetail*>(userDetail);
        auto* detail = create(soap(), -1);
        if (detail && connection.accessToken.empty()) {
            detail->userName = soap_new_std__string(soap(), -1);
            detail->password = soap_new_std__string(soap(), -1);
            if (detail->userName) *detail->userName = dtpVORNStringUtils::toUTF8(connection.user);
            if (detail->password) *detail->password = connection.password;
        }
        userDetail = detail;
        return detail;
    }

    // A text owned by the call's context.
    std::string* text(const std::string& value);

    // Sends through the stub (returning the gSOAP code) until it succeeds or the retry rule says
    // stop; a fault that remains is reported with the client's method name. True on success.
    template <class Stub>
    bool run(Stub stub) {
        if (!isReady() || failsWithRun()) return false;
        SoapRetryCounter retries;
        while (send(stub) != SOAP_OK && retries.retry(soap())) {
        }
        return reportFault();
    }

    // Why the call failed: not connected when it was never ready, else what its context's error
    // code says (a fault, an HTTP status, an unreadable or over-limit reply, a broken transfer).
    dtpFetchReason failure() const;
    // The failure as the server or the transport tells it: a server's fault text (code, string
    // and detail), else the failure's text with the context's fault text; empty on success.
    std::string failureText() const;
    // True when run sent its request a second time because the first ended without an answer (a
    // time-out or a dropped connection): the server may have carried out the first one.
    bool wasResent() const { return resent; }
    // While one lives, the faults that remain in this thread's calls go to the log only, without
    // the error alert: for calls made while panels draw or trees load, where an alert per drawn
    // row or opened node would stop the user. Scopes nest; each restores what it found.
    class LogOnlyFaults {
    public:
        LogOnlyFaults() : previous(setFaultsToLogOnly(true)) {}
        ~LogOnlyFaults() { setFaultsToLogOnly(previous); }
        LogOnlyFaults(const LogOnlyFaults&) = delete;
        LogOnlyFaults& operator=(const LogOnlyFaults&) = delete;

    private:
        bool previous;
    };
    // Sets this thread's state and answers the one it replaces: for a caller in another plug-in
    // that keeps its own scope (the session façade's slot); others use LogOnlyFaults.
    static bool setFaultsToLogOnly(bool logOnly);

    // For a request the server must not carry out twice: when a sending ends without an answer,
    // the server may have carried it out. Then carriedOut asks the server first; when it says
    // yes, run succeeds without a reply (answeredByAsking), when no, the request is sent once
    // more, and when it cannot tell (no answer: nullopt), the call fails as it is. Without this,
    // such a sending on a new connection is never repeated. Set before run.
    //   kNewConnection: asked after a sending on a new connection only; on a kept-alive one the
    //                   request goes again at once (a write the server refuses to store twice).
    //   kEveryConnection: asked after any sending (a write the server would carry out again).
    enum class AskAfter { kNewConnection, kEveryConnection };
    using CarriedOut = std::function<std::optional<bool>()>;
    void resendUnansweredUnless(CarriedOut carriedOut, AskAfter when = AskAfter::kNewConnection) {
        askCarriedOut = std::move(carriedOut);
        askOnKeptConnection = when == AskAfter::kEveryConnection;
    }
    bool answeredByAsking() const { return carriedOutUnanswered; }

private:
    // One attempt. When it went out on a kept-alive connection that the server had closed
    // before answering anything, it is sent once more on a new connection; otherwise only as
    // resendUnansweredUnless allows. The retry rule never sees that.
    template <class Stub>
    int send(Stub& stub) {
        const bool reused = hasOpenConnection();
        const int code = stub();
        if (code == SOAP_OK || !closedUnanswered()) return code;
        if (askCarriedOut && (!reused || askOnKeptConnection)) {
            const std::optional<bool> carriedOut = carriedOutAfterAll();
            if (!carriedOut) return code;
            if (*carriedOut) return SOAP_OK;
        } else if (!reused) {
            return code;
        }
        resent = true;
        return stub();
    }
    // Asks whether the unanswered request was carried out; true (the call's error cleared) if so,
    // none when the server could not tell (the call's error kept).
    std::optional<bool> carriedOutAfterAll();
    // True, with the context's error set to the run's, when a call of the open run has given up
    // on the server already: then this one is not sent.
    bool failsWithRun() const;
    bool hasOpenConnection() const;
    bool closedUnanswered() const;

    void open(const char* service);
    void prepare(const std::u16string& information);
    bool reportFault() const;

    const char* method;
    const char* file;
    int line;
    dtpConnectionData connection;
    // From taking a context of the pool to giving it back (declared before the proxy, so that
    // it ends after it): the sendings and the closing of a connection the server dropped.
    const dtpSigPipeBlock quiet;
    std::optional<dtpSoapProxy> proxy;
    void* userDetail = nullptr;
    bool resent = false;
    CarriedOut askCarriedOut;
    bool askOnKeptConnection = false;
    bool carriedOutUnanswered = false;
};
