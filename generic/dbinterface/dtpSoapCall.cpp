// Prepares every SOAP call: endpoint, time-outs, proxy, TLS, token, traffic logging, recording and replay.
#include "dtpSoapCall.h"

#include "dtpServerReason.h"

#include "ReplyDepthGuard.h"
#include "dtpBase64.h"
#include "dtpConnectionData.h"
#include "dtpInterfaceUtils.h"
#include "dtpLog.h"
#include "dtpLogStream.h"
#include "dtpMessageRecorder.h"
#include "dtpPerformance.h"
#include "dtpServerReason.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include "vornSoap.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/socket.h>

#include <cstring>

namespace {
// Private type number of the timing record in the context's list of managed objects.
const int kTimingItemType = 1234;
// Replies from outside nest no deeper than this (schema types and skipped elements alike).
const unsigned int kMaxReplyDepth = 300;

// gSOAP keeps pointers to the proxy texts; they live here until the next preparation.
std::string& proxyHostText() {
    static std::string text;
    return text;
}
std::string& proxyUserText() {
    static std::string text;
    return text;
}

// The engine's own send and receive functions, saved when the hooks are installed.
int (*savedSend)(struct soap*, const char*, size_t) = nullptr;
size_t (*savedRecv)(struct soap*, char*, size_t) = nullptr;

void logTraffic(const char* category, const char* data, size_t count) {
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, category)) dtpLogStream::getInstance().write(category, data, count);
}

int commsSendHook(struct soap* soap, const char* data, size_t count) {
    logTraffic("soap:sent", data, count);
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    if (recorder.isRecording()) recorder.logCommsMessage(data, count, false);
    return savedSend(soap, data, count);
}

size_t commsRecvHook(struct soap* soap, char* data, size_t capacity) {
    const size_t count = savedRecv(soap, data, capacity);
    logTraffic("soap:recv", data, count);
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    if (recorder.isRecording()) recorder.logCommsMessage(data, count, true);
    return count;
}

// During replay nothing reaches the network: the connection is a socket of our own that leads
// nowhere, sending succeeds without sending, and every answer comes from the recording.
SOAP_SOCKET playbackOpen(struct soap*, const char*, const char*, int) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return SOAP_INVALID_SOCKET;
    ::close(pair[1]);
    return pair[0];
}

int playbackSendHook(struct soap* soap, const char* data, size_t count) {
    logTraffic("soap:sent", data, count);
    return SOAP_OK;
}

size_t playbackRecvHook(struct soap*, char* data, size_t capacity) {
    const size_t count = dtpMessageRecorder::getInstance().readStandAlone(data, capacity);
    logTraffic("soap:recv", data, count);
    return count;
}

int deleteTimingItem(struct soap*, struct soap_clist* entry) {
    if (entry->type != kTimingItemType) return SOAP_TYPE;
    delete static_cast<dtpPerformance::Item*>(entry->ptr);
    return SOAP_OK;
}

dtpPerformance::Item* attachTimingItem(struct soap* soap, const char* operationName) {
    struct soap_clist* entry = soap_link(soap, kTimingItemType, -1, deleteTimingItem);
    if (!entry) return nullptr;
    auto* item = new (std::nothrow) dtpPerformance::Item(2, dtpVORNStringUtils::fromUTF8(operationName), u"");
    if (!item) {
        soap->error = SOAP_EOM;
        return nullptr;
    }
    entry->ptr = item;
    return item;
}

void addTimingInfo(dtpPerformance::Item* item, const std::u16string& information) {
    if (item) item->addInfo(information);
}

void logNameEntries(X509* certificate) {
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
    if (!names) return;
    const auto text = [](ASN1_STRING* s) {
        return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    };
    for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        switch (name->type) {
        case GEN_OTHERNAME:
            DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "othername type = %d .....", name->d.otherName->value->type);
            break;
        case GEN_EMAIL: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "Email = %s", text(name->d.rfc822Name).c_str()); break;
        case GEN_DNS: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "dns = %s", text(name->d.dNSName).c_str()); break;
        case GEN_X400: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "x400 type = %d", name->d.x400Address->type); break;
        case GEN_DIRNAME: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "dirname...."); break;
        case GEN_EDIPARTY: {
            const EDIPARTYNAME* party = name->d.ediPartyName;
            const std::string assigner = party->nameAssigner ? text(party->nameAssigner) : std::string();
            const std::string partyName = party->partyName ? text(party->partyName) : std::string();
            DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "edi party %s / %s", assigner.c_str(), partyName.c_str());
            break;
        }
        case GEN_URI:
            DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "URI = %s", text(name->d.uniformResourceIdentifier).c_str());
            break;
        case GEN_IPADD:
            DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "ip address %s", text(name->d.iPAddress).c_str());
            break;
        case GEN_RID: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "registered ID ...."); break;
        default: DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "Unrecognisable type %d", name->type); break;
        }
    }
    GENERAL_NAMES_free(names);
}

std::string oneLineName(X509_NAME* name) {
    char buffer[256] = {};
    if (name) X509_NAME_oneline(name, buffer, sizeof buffer);
    return buffer;
}
}  // namespace

std::string getEndpoint(const char* defaultEndpoint, const dtpConnectionData& connection, bool& tls) {
    std::string endpoint = defaultEndpoint ? defaultEndpoint : "";
    const size_t at = endpoint.find(kVornSoapDefaultHostPort);
    if (at == std::string::npos) {
        DTP_ERROR_MESSAGE("Base end point configuration wrong %s\n", endpoint.c_str());
        return endpoint;
    }
    const std::string server = dtpInterfaceUtils::serverURL(connection.server);
    endpoint.replace(0, at + std::strlen(kVornSoapDefaultHostPort), server);
    tls = server.compare(0, 5, "https") == 0;
    return endpoint;
}

void setKeepAlive(struct soap* soap, bool tls, const dtpConnectionData& connection) {
    soap->recv_timeout = dtpVORNUtils::getVORNAppDataHolder().STO;
    soap->maxlevel = kMaxReplyDepth;
    if (!ReplyDepthGuard::install(soap)) DTP_ERROR_MESSAGE("The reply depth guard could not be installed\n");
    soap->recv_maxlength = dtpInterfaceUtils::getMaxReplyBytes();
    const soap_mode flags = SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING;
    soap->mode |= flags;
    soap->imode |= flags;
    soap->omode |= flags;

    if (!connection.proxyHost.empty()) {
        proxyHostText() = dtpVORNStringUtils::toUTF8(connection.proxyHost);
        proxyUserText() = dtpVORNStringUtils::toUTF8(connection.proxyUser);
        soap->proxy_host = proxyHostText().c_str();
        soap->proxy_userid = proxyUserText().c_str();
        soap->proxy_port = connection.proxyPort;
        soap->proxy_passwd = soap_strdup(soap, decodePassword(connection.proxyPassword, true).c_str());
    }

    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    dtpLog& log = dtpLog::getInstance();
    if (recorder.isPlayback()) {
        soap->fopen = playbackOpen;
        soap->fsend = playbackSendHook;
        soap->frecv = playbackRecvHook;
    } else if (recorder.isRecording() || log.isEnabled(dtpLog::kDebug, "soap:sent") ||
               log.isEnabled(dtpLog::kDebug, "soap:recv")) {
        // A context prepared twice keeps the engine's functions saved the first time.
        if (soap->fsend != commsSendHook) {
            savedSend = soap->fsend;
            soap->fsend = commsSendHook;
        }
        if (soap->frecv != commsRecvHook) {
            savedRecv = soap->frecv;
            soap->frecv = commsRecvHook;
        }
    }
    // A request is written once into memory and then sent with its length, where the engine's
    // default writes it twice, the first time only to count its bytes (a save's page previews are
    // megabytes). Traffic that is logged, recorded or replayed keeps the default: a recording
    // holds each request as one sending of its header and body.
    const bool traced = soap->fsend == commsSendHook || soap->fsend == playbackSendHook;
    soap->omode = (soap->omode & ~SOAP_IO) | (traced ? SOAP_IO_FLUSH : SOAP_IO_STORE);

    // A context of the connection pool keeps its TLS set-up, and with it the session to resume.
    if (!tls || soap->ctx) return;
    soap->fsslverify = sslVerifyCallbackImpl;
    const auto setUp = [soap](const std::string& caFile) {
        // The built-in set and the site's own authorities only, as over the HTTP client: not the
        // machine's certificate store as well, which the engine would add by default.
        return soap_ssl_client_context(soap, SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_SSL_NO_DEFAULT_CA_PATH,
                                       nullptr, nullptr, caFile.c_str(), nullptr, nullptr) == SOAP_OK &&
               dtpInterfaceUtils::addLocalCertificates(soap->ctx);
    };
    if (setUp(dtpInterfaceUtils::getCertificatesFile(false))) {
        dtpInterfaceUtils::removeOldCertificatesFile();
        return;
    }
    if (!setUp(dtpInterfaceUtils::getCertificatesFile(true)))
        DTP_ERROR_MESSAGE("%s", getSoapFaultText(soap).c_str());
}

bool prepareSoapCall(const char*& endpoint, const dtpConnectionData& connection, struct soap* soap,
                     const char* operationName, const std::u16string& information) {
    bool tls = false;
    const std::string newEndpoint = getEndpoint(endpoint, connection, tls);
    endpoint = soap_strdup(soap, newEndpoint.c_str());
    if (dtpInterfaceUtils::refuseCredentialsInClear(newEndpoint, connection)) return false;
    setKeepAlive(soap, tls, connection);
    dtpPerformance::Item* item = attachTimingItem(soap, operationName);
    soap->user = item;
    soap->bearer = connection.accessToken.empty() ? nullptr : soap_strdup(soap, connection.accessToken.c_str());
    if (!information.empty()) addTimingInfo(item, information);
    return true;
}

std::string getSoapFaultText(struct soap* soap) {
    if (!soap || soap->error == SOAP_OK) return {};
    // Nothing of a reply cut at the limit reaches the text.
    if (soap->recv_maxlength != 0 && soap->count > soap->recv_maxlength)
        return "SOAP FAULT: the server's reply is longer than " + std::to_string(soap->recv_maxlength) +
               " bytes, the limit of the setting \"" + dtpInterfaceUtils::kMaxReplySize + "\"";
    if (!*soap_faultcode(soap)) soap_set_fault(soap);
    const char* code = *soap_faultcode(soap);
    const char* string = *soap_faultstring(soap);
    const char** detail = soap_faultdetail(soap);
    const bool hasDetail = detail && *detail && **detail;
    std::string text;
    if (soap->error >= 100 && soap->error < 600) {
        // An HTTP error without a SOAP fault: its status and the server's text, never the reply's
        // markup; gSOAP keeps the reply's text as the detail.
        const std::string reason = hasDetail ? dtpServerReason::ofReply(*detail) : std::string();
        text = "SOAP FAULT: HTTP " + std::to_string(soap->error) + (reason.empty() ? "" : ": " + reason);
    } else {
        // The server's texts go into alerts: no control character of theirs rings or moves the cursor.
        text = "SOAP FAULT: " + dtpVORNStringUtils::withoutXMLDisallowedUTF8(std::string(code ? code : "") + " " +
                                                                            (string ? string : ""));
        if (hasDetail && soap->status != 401)
            text += "\nDetail: " + dtpVORNStringUtils::withoutXMLDisallowedUTF8(*detail);
    }
    if (soap->status == 401) text += "\n\nPlease re-authenticate using \"Connect to DB...\"";
    return text;
}

int sslVerifyCallbackImpl(int preverify, X509_STORE_CTX* store) {
    if (preverify) return preverify;
    if (!dtpLog::getInstance().isEnabled(dtpLog::kDebug, "ssl")) return preverify;
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    const int error = X509_STORE_CTX_get_error(store);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "SSL Verify error with certificate at depth %d: %s\n",
                     X509_STORE_CTX_get_error_depth(store), X509_verify_cert_error_string(error));
    if (certificate) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "certificate issuer %s\n",
                         oneLineName(X509_get_issuer_name(certificate)).c_str());
        DTP_LOG_CATEGORY(dtpLog::kDebug, "ssl", "certificate subject %s\n",
                         oneLineName(X509_get_subject_name(certificate)).c_str());
        logNameEntries(certificate);
    }
    return preverify;
}
