// The REST endpoints of the object-retrieval side: downloads, plain GETs and exports run as server
// background processes. Every request goes through the authenticated HTTP client, which withholds
// the body of an error status: an error page never becomes data.

#include "dtpObjectDetailAdaptor.h"

#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpInterfaceUtils.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNProgressBar.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <thread>

namespace {

const char kDownloadError[] = "0xa7a00kVORNErrorInDocumentDownload";
const char kRestError[] = "0xa7a00kVORNErrorInRestapiCall";
// The trailing slash matters: isProcessPath asks for text behind it, and waitForProcessToFinish
// cuts the process identifier out by this length.
const std::u16string kProcessPrefix = u"/restapi/bgpinstance/";

// One settings object for the whole program, built on the first call. setExportWait assigns into
// it and waitForProcessToFinish keeps a reference to it while polling, so settings belong in place
// before a wait begins.
dtpObjectDetailAdaptor::ExportWait& exportWait() {
    static dtpObjectDetailAdaptor::ExportWait wait;
    return wait;
}

std::u16string userName() { return dtpDBInterface::getInstance().getConnectionData().user; }

// The download counter numbers the recorded and replayed download files.
int32_t takeDownloadNumber() {
    // Returns the current value and steps the counter: at 4 it hands out 4 and leaves 5. Recorded
    // asset and file downloads draw from the same sequence, so the numbers behind one prefix can
    // have gaps.
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    const int32_t number = recorder.getDownloadCounter();
    recorder.setDownloadCounter(number + 1);
    return number;
}

// While recording, a download is kept in the comms folder, readable by its owner only and never
// written through a link planted there.
void recordDownload(const char* prefix, const std::vector<uint8_t>& bytes) {
    // Leaving here, before a number is taken, keeps the counter still outside a recording.
    if (!dtpMessageRecorder::getInstance().isRecording()) return;
    // Folder, prefix and number are joined without a separator, so the prefix "asset" with number
    // 4 ends in "asset4", the name downloadAssetDetail asks for in playback.
    const std::string path = dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(
                                 dtpVORNAppDataHolder::kCommsFolder)) +
                             prefix + std::to_string(takeDownloadNumber());
    // A recording that cannot be written costs only a log line; the caller still gets the
    // download.
    if (!dtpMessageRecorder::writePrivateFile(path, bytes.data(), bytes.size()))
        DTP_LOG(dtpLog::kWarning, "Cannot record the download in %s\n", path.c_str());
}

// Starts with a question mark, so it fits only behind a path without a query of its own, which
// isProcessPath ensures for both callers. Escaping keeps an ampersand or equals sign inside an
// identifier from starting another parameter.
std::string scopeQuery(const dtpContextID& context, const dtpWorkspaceID& workspace) {
    return "?context=" + dtpCurlWrapper::urlEscape(context.id) + "&workspace=" + dtpCurlWrapper::urlEscape(workspace.id);
}

// Compares whole segments, so "a..b" passes while "a/../b" is caught.
bool hasParentSegment(const std::u16string& path) {
    for (size_t start = 0; start <= path.size();) {
        // A missing slash gives npos, which min turns into the path's length, so the last segment
        // is checked too. For "a/.." the segments are 0 to 1 and 2 to 4, and the second one
        // matches.
        const size_t end = std::min(path.find(u'/', start), path.size());
        if (path.compare(start, end - start, u"..") == 0) return true;
        // Behind the last segment start becomes size plus one, which ends the loop; without the
        // step past the slash it would find the same slash forever.
        start = end + 1;
    }
    return false;
}

// A path of a background process as the server hands it out: it names a resource below the
// process prefix and carries nothing that could change the request (query, fragment, blanks,
// control characters, a step up to the parent folder in any spelling).
bool isProcessPath(const std::u16string& path) {
    // The prefix is tested on the path as it came, not on the decoded one, because
    // waitForProcessToFinish counts its characters there to find the identifier. The prefix alone,
    // with no process behind it, is refused.
    if (path.compare(0, kProcessPrefix.size(), kProcessPrefix) != 0 || path.size() <= kProcessPrefix.size()) return false;
    // The decoded text serves the checks only; callers send the path unchanged. Thus "%3F" is
    // refused like a plain question mark, and "%2e%2e" like two dots.
    const std::u16string decoded = dtpVORNStringUtils::percentDecoded(path);  // as the server will read it
    for (char16_t c : decoded)
        if (c <= u' ' || c == u'?' || c == u'#' || c == u'\\' || c == 0x7f) return false;
    return !hasParentSegment(decoded);
}

// A failed transfer, with its HTTP error status if one came; what came before the failure is not
// the answer and is dropped.
template <class T>
dtpFetchResult<T> failedTransfer(const dtpCurlWrapper& request) {
    // Builds a new result, so assigning it over the caller's also replaces the buffer that the
    // write callback was filling. Call it after perform, when the response code is known.
    return dtpFetchResult<T>::failure(dtpFetchReason::ofTransfer(request.getResponseCode()));
}

std::u16string replyText(const std::vector<uint8_t>& bytes) {
    return dtpVORNStringUtils::fromUTF8(std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// ---- downloads

dtpFetchResult<std::vector<uint8_t>> dtpObjectDetailAdaptor::downloadAssetDetail(const dtpContextID& context,
                                                                                 const dtpWorkspaceID& workspace,
                                                                                 const dtpVORNObjectRef& asset,
                                                                                 uint32_t expectedSize) {
    // Fetches one asset by form post, or reads it from a recording in playback. Outside playback
    // each outcome, refusals included, ends in the same result object and passes through
    // recordDownload before it is returned.
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // Playback is decided before the connection check, so a replay needs no server. Each call
    // takes the next number and therefore reads the next file.
    if (recorder.isPlayback()) {
        std::string bytes;
        const std::string name = "asset" + std::to_string(takeDownloadNumber());
        recorder.readRecordedFile(name, bytes);
        dtpFetchResult<std::vector<uint8_t>> replayed(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return replayed;
    }
    dtpFetchResult<std::vector<uint8_t>> result;
    // A missing connection is reported ahead of an incomplete reference, so kInvalidRequest tells
    // the caller that the connection was there.
    if (!dtpDBInterface::getInstance().isConnected()) {
        result = dtpFetchResult<std::vector<uint8_t>>::failure(dtpFetchReason::kNotConnected);
    } else if (asset.objectID.empty() || asset.objectTypeID.empty()) {
        result = dtpFetchResult<std::vector<uint8_t>>::failure(dtpFetchReason::kInvalidRequest);
    } else {
        dtpCurlWrapperWithAuthentication request("/IntegrationAPI/assetdownload", kDownloadError,
                                                 "dtpObjectDetailAdaptor::downloadAssetDetail");
        request.addInfo(asset.objectID + u", " + asset.objectTypeID);
        request.addFormField("nodeID", asset.objectID);
        request.addFormField("nodeType", asset.objectTypeID);
        request.addFormField("contextID", context.id);
        request.addFormField("workspaceID", workspace.id);
        request.commitForm();
        request.useDownloadLimit();
        // The body is appended straight into result.value, so result must stay in place and
        // unassigned until perform returns.
        request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &result.value);
        // Zero means the size is unknown and nothing is reserved. The size is a hint for the
        // allocation only: the length that arrives is not compared with it.
        if (expectedSize != 0) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpObjectRetrievalInterface", "pSize %lu\n", static_cast<unsigned long>(expectedSize));
            // The size comes from the server: no more is set aside than the limit lets arrive.
            result.value.reserve(std::min<uint64_t>(expectedSize, dtpInterfaceUtils::getMaxDownloadBytes()));
        }
        if (!request.perform()) result = failedTransfer<std::vector<uint8_t>>(request);
    }
    // Failed and refused downloads are recorded too. Each call then uses up one number, just as
    // each call does in playback; skipping failures here would shift the files behind them.
    recordDownload("asset", result.value);
    return result;
}

// Fetches the document of a background process, named by its bare identifier and not by a server
// path as in the export methods.
dtpFetchResult<std::vector<uint8_t>> dtpObjectDetailAdaptor::downloadFile(const std::string& processID) {
    // Returns before recordDownload, so a call without a connection leaves no file and takes no
    // download number.
    if (!dtpDBInterface::getInstance().isConnected())
        return dtpFetchResult<std::vector<uint8_t>>::failure(dtpFetchReason::kNotConnected);
    dtpFetchResult<std::vector<uint8_t>> result;
    dtpCurlWrapperWithAuthentication request("/IntegrationAPI/documentdownload", kDownloadError,
                                             "dtpObjectDetailAdaptor::downloadFile");
    request.addFormField("bgProcessID", processID);
    request.commitForm();
    request.useDownloadLimit();
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &result.value);
    if (!request.perform()) result = failedTransfer<std::vector<uint8_t>>(request);
    recordDownload("file_download", result.value);
    return result;
}

// Appends the reply to whatever out already holds. On false, out has the content it came with;
// refusals for a missing connection or an empty path do not touch it at all.
bool dtpObjectDetailAdaptor::executeRestAPIGet(const std::string& path, uint32_t expectedSize,
                                               std::vector<uint8_t>& out) {
    if (!dtpDBInterface::getInstance().isConnected() || path.empty()) return false;
    // Both spellings work: "restapi/x" is sent as "/restapi/x", and a path that has its slash
    // stays as it is.
    const std::string requestPath = path.front() == '/' ? path : "/" + path;
    // The cap is the reply limit, not the download limit, since this request does not call
    // useDownloadLimit. The value is a total capacity, so bytes already in out count towards it.
    if (expectedSize != 0 && out.capacity() < expectedSize)
        out.reserve(std::min<uint64_t>(expectedSize, dtpInterfaceUtils::getMaxReplyBytes()));
    // Remembered for the way back: with 10 bytes in out and 4 more arrived before a failure, the
    // resize below returns it to 10.
    const size_t before = out.size();
    dtpCurlWrapperWithAuthentication request(requestPath.c_str(), kRestError, "dtpObjectDetailAdaptor::executeRestAPIGet");
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &out);
    if (request.perform()) return true;
    out.resize(before);
    return false;
}

// ---- exports

void dtpObjectDetailAdaptor::setExportWait(ExportWait wait) { exportWait() = std::move(wait); }

// Returns the shared object itself, so a later setExportWait shows through a reference that a
// caller has kept.
const dtpObjectDetailAdaptor::ExportWait& dtpObjectDetailAdaptor::getExportWait() { return exportWait(); }

// Starts an export and returns the server path of its process, in the form waitForProcessToFinish
// takes. Empty text means that the input was refused or the request failed.
std::u16string dtpObjectDetailAdaptor::startExportProcess(const dtpVORNObjectRef& object, const dtpContextID& context,
                                                          const dtpWorkspaceID& workspace) {
    if (!dtpDBInterface::getInstance().isConnected() || object.objectID.empty() || object.objectTypeID.empty()) {
        DTP_LOG(dtpLog::kError, "startExportProcess called with invalid info [%ls], [%ls]\n", userName().c_str(),
                object.objectID.c_str());
        return {};
    }
    // The body is put together by hand, so each identifier is escaped on its own while the
    // separators between them stay plain.
    const std::string body = "assetID=" + dtpCurlWrapper::urlEscape(object.objectID) +
                             "&context=" + dtpCurlWrapper::urlEscape(context.id) +
                             "&workspace=" + dtpCurlWrapper::urlEscape(workspace.id);
    std::vector<uint8_t> reply;
    dtpCurlWrapperWithAuthentication request("/restapi/backgroundprocesses/Exporter", kRestError,
                                             "dtpObjectDetailAdaptor::startExportProcess");
    request.addInfo(object.objectID + u", " + object.objectTypeID);
    request.setPostBody(body);
    // The answer sits in a response header, so the headers are written into the same buffer as the
    // body and searched as text below.
    request.includeResponseHeaders();
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
    if (!request.perform()) return {};
    // The Location header, absolute or relative, becomes a server path.
    std::u16string location = replyText(reply);
    // The search text has 20 characters, hence the length test. Everything in front is dropped:
    // "Location: /restapi/bgpinstance/42" becomes "/restapi/bgpinstance/42".
    const size_t process = location.find(u"/restapi/bgpinstance");
    if (location.size() >= 20 && process != std::u16string::npos) location.erase(0, process);
    // This cut has to follow the one above. On the full header text the first line end is that of
    // the status line, and the process path would be lost.
    const size_t lineEnd = location.find_first_of(u"\r\n");
    if (lineEnd != std::u16string::npos) location.erase(lineEnd);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "BGProcess", "Started location is: %ls", location.c_str());
    // The path is not checked here. If the reply names no process, this is just its first line,
    // which waitForProcessToFinish refuses as an invalid request.
    return location;
}

// Polls the process until its status carries a Finished attribute, and blocks the calling thread
// meanwhile. True means finished; each false sets the reason in why, which may be null and is left
// alone on success.
bool dtpObjectDetailAdaptor::waitForProcessToFinish(const std::u16string& location, const dtpContextID& context,
                                                    const dtpWorkspaceID& workspace, dtpFetchReason* why) {
    const auto failed = [why](dtpFetchReason reason) {
        if (why) *why = reason;
        return false;
    };
    if (!dtpDBInterface::getInstance().isConnected() || !isProcessPath(location)) {
        DTP_LOG(dtpLog::kError, "waitForProcessToFinish called with invalid info [%ls], [%ls]\n", userName().c_str(),
                location.c_str());
        // Two causes share this branch, so the connection is asked again to tell them apart; a
        // missing connection outranks a bad path.
        return failed(dtpDBInterface::getInstance().isConnected() ? dtpFetchReason::kInvalidRequest
                                                                   : dtpFetchReason::kNotConnected);
    }
    const ExportWait& settings = exportWait();
    const size_t idEnd = location.find(u'/', kProcessPrefix.size());
    // The prefix has 21 characters, so in "/restapi/bgpinstance/42/x" the slash is found at 23 and
    // two characters are taken: "42". Without a further slash idEnd is npos, the count stays huge
    // and substr stops at the end. The identifier is for messages only; the request uses the whole
    // location.
    const std::u16string processID = location.substr(kProcessPrefix.size(), idEnd - kProcessPrefix.size());
    std::unique_ptr<dtpVORNProgressBar> bar;
    // The bar is optional. Without one the loop runs the same way, but there is nobody to cancel
    // it.
    if (settings.makeProgressBar)
        bar = settings.makeProgressBar(dtpUserMessageHandler::current().translate("0xa7a00kVORNWaitingForBGProcess") +
                                       processID);

    const std::string path = dtpVORNStringUtils::toUTF8(location) + scopeQuery(context, workspace);
    std::vector<uint8_t> reply;
    // One request object serves all polls, so its path and callback are set once and reply must
    // outlive the loop.
    dtpCurlWrapperWithAuthentication request(path.c_str(), kRestError, "dtpObjectDetailAdaptor::waitForProcessToFinish");
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);

    // The clock can be supplied by the settings; otherwise the steady clock is used, which changes
    // to the system time do not move.
    const auto now = [&] { return settings.clock ? settings.clock() : std::chrono::steady_clock::now(); };
    const auto started = now();
    // polls counts the requests already made. With maxPolls 3, three are sent and the fourth pass
    // gives up before sending; with 0 none is sent.
    for (int32_t polls = 0;; ++polls) {
        // The time limit is looked at only between polls, so a slow request or a long pause can
        // run past it before the loop notices.
        if (polls >= settings.maxPolls || now() - started > settings.timeLimit) {
            DTP_LOG(dtpLog::kError, "waitForProcessToFinish gave up on process %ls after %d polls\n", processID.c_str(),
                    static_cast<int>(polls));
            return failed(dtpFetchReason::kRefusedByLimit);
        }
        // The callback appends, so without this the first status would stay at the front of the
        // buffer, be found again on each poll, and the process would never seem to finish.
        reply.clear();
        // A single failed poll ends the wait; there is no second try.
        if (!request.perform()) return failed(dtpFetchReason::ofTransfer(request.getResponseCode()));
        const std::u16string text = replyText(reply);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "BGProcess", "Export status is: %ls", text.c_str());
        const size_t start = text.size() >= 8 ? text.find(u"<Process") : std::u16string::npos;
        // If the tag is missing, end takes over npos, so the one test below covers both a missing
        // tag and a tag that is never closed.
        const size_t end = start == std::u16string::npos ? start : text.find(u'>', start);
        if (end == std::u16string::npos) {
            DTP_LOG(dtpLog::kError, "response not as expected [%ls]\n", text.c_str());
            return failed(dtpFetchReason::kReplyUnreadable);
        }
        dtpXMLElement status;
        // Only the opening tag is parsed, its closing bracket included: with start 5 and end 30,
        // 26 characters are taken.
        status.startTagFromString(text.substr(start, end + 1 - start));
        // The presence of the attribute decides, whatever its value. This comes before the cancel
        // check, so a process that has finished counts as finished even if the user has just
        // cancelled.
        if (status.hasAttribute(u"Finished")) {
            if (bar) bar->setPosition(100);
            return true;
        }
        if (bar) {
            bar->setPosition(status.getIntAttribute(u"Progress"));
            // Cancelling ends the waiting only; no request goes out here to stop the process on
            // the server.
            if (bar->wasCancelled()) {
                DTP_LOG(dtpLog::kInfo, "waitForProcessToFinish: process %ls cancelled by the user\n",
                        processID.c_str());
                return failed(dtpFetchReason::kCancelled);
            }
        }
        // A sleeper from the settings replaces the real pause, so together with the clock it lets
        // a wait run without time passing.
        if (settings.sleeper)
            settings.sleeper(settings.pollInterval);
        else
            std::this_thread::sleep_for(settings.pollInterval);
    }
}

// Fetches what an export produced, as text. It does not wait or ask whether the process is done,
// so waitForProcessToFinish comes first.
dtpFetchResult<std::u16string> dtpObjectDetailAdaptor::getExportResult(const std::u16string& path,
                                                                       const dtpContextID& context,
                                                                       const dtpWorkspaceID& workspace) {
    if (!dtpDBInterface::getInstance().isConnected() || !isProcessPath(path)) {
        DTP_LOG(dtpLog::kError, "getExportResult called with invalid info [%ls], [%ls]\n", userName().c_str(),
                path.c_str());
        return dtpFetchResult<std::u16string>::failure(dtpDBInterface::getInstance().isConnected()
                                                           ? dtpFetchReason::kInvalidRequest
                                                           : dtpFetchReason::kNotConnected);
    }
    const std::string requestPath = dtpVORNStringUtils::toUTF8(path) + scopeQuery(context, workspace);
    std::vector<uint8_t> reply;
    dtpCurlWrapperWithAuthentication request(requestPath.c_str(), kRestError, "dtpObjectDetailAdaptor::getExportResult");
    // An export can be as large as a file, so the download limit applies here, unlike in the
    // status polls.
    request.useDownloadLimit();
    request.setWriteCallback(&dtpCurlWrapper::appendToBuffer, &reply);
    if (!request.perform()) return failedTransfer<std::u16string>(request);
    // The bytes are read as UTF-8, so this way suits text exports and not binary files.
    dtpFetchResult<std::u16string> result(replyText(reply));
    DTP_LOG_CATEGORY(dtpLog::kDebug, "BGProcess", "Export file is: %ls", result.value.c_str());
    return result;
}
