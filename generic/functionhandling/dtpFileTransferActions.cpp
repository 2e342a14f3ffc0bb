// File transfer and package actions of scripts and server jobs.
#include "dtpFileTransferActions.h"

#include "dtpBoundedRead.h"
#include "dtpCurlWrapper.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpObjectWriteInterface.h"
#include "dtpOwners.h"
#include "dtpPageFactory.h"
#include "dtpPagePlanState.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"
#include "zipUtils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Moves files between the local working folders and the server for XML actions and turns each
// outcome into one reply text. The actions start from a failure text or return one early, and
// answer otherwise once their steps have succeeded. Fetched bytes go through writePackageFile,
// whose returned path is then handed back or opened as a document. Uploads remove their local
// source after the server took it, so a failed one can be repeated. The actions share no state in
// memory, just the folders on disk.
constexpr const char* kSeparators = "/\\";

std::u16string packageFolder() {
    return dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
}

// Writes a new file of the package folder, never through a link that lies there; a failed write
// leaves no file. The path written, or empty.
std::u16string writePackageFile(const std::u16string& name, const std::vector<uint8_t>& bytes) {
    // The name is tested here too, although the callers test it before they fetch, so that no path
    // is built from an unchecked name.
    if (!dtpFileTransferActions::isPlainFileName(name)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "refused file name >%ls<\n", name.c_str());
        return {};
    }
    // Folder and name are joined as they are, so the working folder text has to end with a
    // separator.
    const std::u16string path = packageFolder() + name;
    const std::string file = dtpVORNStringUtils::toUTF8(path);
    // O_NOFOLLOW makes the open fail when the name is a symbolic link, so the bytes do not go to
    // the link's target. An ordinary file of that name is emptied and overwritten. The mode 0644,
    // reduced by the umask, counts for a newly created file.
    dtpDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.valid()) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "cannot write %ls: %s\n", path.c_str(),
                         std::strerror(errno));
        return {};
    }
    // The close is explicit because a delayed write error can show up there first; release gives
    // the descriptor up so that it is not closed twice. After a failed writeAll the close is
    // skipped and out still owns the descriptor.
    if (!out.writeAll(bytes.data(), bytes.size()) || ::close(out.release()) != 0) {
        // Logged before the unlink, which may overwrite errno.
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "cannot write %ls: %s\n", path.c_str(),
                         std::strerror(errno));
        ::unlink(file.c_str());
        return {};
    }
    return path;
}

// A file that is already gone counts as removed. Other failures are just logged, so the caller's
// reply stays as it was.
void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "cannot delete %s: %s\n", path.c_str(),
                         std::strerror(errno));
}

// "OK", else the save's own text, else a general failure.
std::u16string saveToServer(dtpDocument& document, const dtpContextID& context) {
    dtpSaveDocToDBHandler* handler = dtpSaveDocToDBHandler::getInstance();
    std::u16string text;
    if (DTP_ASSERT(handler)) {
        // The request holds a pointer to the local text, so both must live until performSave
        // returns. The text matters after a failed save alone; a successful one answers "OK"
        // whatever was put there.
        dtpSaveDocToDBHandler::Request request;
        request.mode = dtpSaveDocToDBHandler::kDocumentAndPages;
        request.parent = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"");
        request.context = context;
        request.reply = &text;
        // performSave needs a place for the page states; they are dropped here.
        std::vector<dtpPagePlanState> states;
        if (handler->performSave(document, request, states)) return u"OK";
    }
    return text.empty() ? u"Failed to save document to VORN" : text;
}

void logResult(const std::u16string& reply) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "Result of restAPI call: >%ls<\n",
                     reply.c_str());
}

}  // namespace

// The reason is logged here and also handed back, so a caller can put it into its reply without
// logging it again.
bool writeFileToServerPath(const std::string& localPath, const std::u16string& serverPath, std::string& reason) {
    if (dtpObjectWriteInterface::writeLocalFileToPath(serverPath, localPath, reason)) return true;
    DTP_LOG(dtpLog::kError, "%s was not written to %ls: %s\n", localPath.c_str(), serverPath.c_str(), reason.c_str());
    return false;
}

// Besides separators this refuses characters below 0x20; a zero character would cut the name short
// once it is passed on as a C string. The backslash is refused although POSIX allows it in names.
// "a.pdf" and ".a" pass, "a/b.pdf" and ".." do not.
bool dtpFileTransferActions::isPlainFileName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c < 0x20 || c == u'/' || c == u'\\') return false;
    return true;
}

std::string dtpFileTransferActions::fetchAddress(const std::u16string& requestURL, const std::u16string& workspace,
                                                 const std::u16string& context) {
    std::string address;
    // Just spaces are replaced, so escapes already in the address stay intact. Comparing single
    // bytes works because the bytes of a multi-byte UTF-8 character are never equal to a space.
    for (char c : dtpVORNStringUtils::toUTF8(requestURL)) address += c == ' ' ? std::string("%20") : std::string(1, c);
    // An address that already has a query is continued with "&". "docs/a b" with workspace W and
    // context C gives "docs/a%20b?workspace=W&context=C", while "docs?n=1" gives
    // "docs?n=1&workspace=W&context=C".
    address += address.find('?') == std::string::npos ? "?" : "&";
    return address + "workspace=" + dtpCurlWrapper::urlEscape(workspace) + "&context=" +
           dtpCurlWrapper::urlEscape(context);
}

std::u16string dtpFileTransferActions::xmlAction_uploadPackage(const std::u16string& request) {
    dtpXMLElement element;
    element.startTagFromString(request);
    // The folder keeps every file until the server took the archive, so that a retry packs the same.
    std::u16string reply = u"Failed to zip package";
    zipUtils::Packed packed;
    std::string reason;
    // A successful call that names no archive is treated like a failed one and keeps the zip
    // failure text.
    if (zipUtils::zipPackage(packed) && !packed.archive.empty()) {
        if (writeFileToServerPath(packed.archive, element.getAttribute(u"path"), reason)) {
            reply = u"OK";
            // Cleanup differs by outcome: removePacked follows an accepted upload, discard a
            // refused one, where the sources are still needed.
            zipUtils::removePacked(packed);
        } else {
            reply = u"Failed to upload package: " + dtpVORNStringUtils::fromUTF8(reason);
            zipUtils::discard(packed);
        }
    }
    logResult(reply);
    return reply;
}

bool dtpFileTransferActions::transmitFile(const std::string& localPath, std::u16string& reply) {
    dtpObjectWriteDetail record{std::u16string()};
    std::string error;
    // A read error is reported just for a file that exists; a missing one is an ordinary case,
    // such as no folio to send. The size limit for transfers applies to the read.
    if (!dtpBoundedRead::readFile(localPath, dtpLimits::kTransferFile, record.documentData, error) && std::filesystem::exists(localPath))
        DTP_ERROR_MESSAGE("transmitFile: %s\n", error.c_str());
    const size_t slash = localPath.find_last_of(kSeparators);
    // For "/w/article.folio" the last separator is at 2 and the name becomes "article.folio"; a
    // path without a separator is used whole.
    record.name = dtpVORNStringUtils::fromUTF8(slash == std::string::npos ? localPath : localPath.substr(slash + 1));
    // Returning before reply is assigned lets the caller keep its own failure text.
    if (record.documentData.empty()) return false;
    std::string answer;
    const bool sent = dtpObjectWriteInterface::uploadDocument(record, answer);
    // Assigned whether or not the upload succeeded, so after a refusal the caller passes on the
    // server's answer.
    reply = dtpVORNStringUtils::fromUTF8(answer);
    return sent;
}

std::u16string dtpFileTransferActions::xmlAction_uploadFolio() {
    std::u16string reply = u"Failed to upload folio";
    const std::string folio = dtpVORNStringUtils::toUTF8(
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(dtpVORNAppDataHolder::kFolioFolder, u"article.folio"));
    // Kept after a failed upload, so that a second attempt has something to send.
    if (transmitFile(folio, reply)) removeFile(folio);
    logResult(reply);
    return reply;
}

std::u16string dtpFileTransferActions::xmlAction_downloadFile(const std::u16string& request) {
    const std::u16string failed = u"Failed to download file";
    dtpXMLElement element;
    element.startTagFromString(request);
    const std::u16string& filePath = element.getAttribute(u"filePath");
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "file to download(%ls)", filePath.c_str());
    const std::string path = dtpVORNStringUtils::toUTF8(filePath);
    // The process ID lies between the first two separators. For "/123/out/x.pdf" they are at 0 and
    // 4, which gives "123", and the name is "x.pdf". Text before the first separator is ignored,
    // and an empty ID as in "//x.pdf" fails.
    const size_t first = path.find_first_of(kSeparators);
    if (first == std::string::npos || first + 1 >= path.size()) return failed;
    const size_t second = path.find_first_of(kSeparators, first + 1);
    if (second == std::string::npos || second == first + 1) return failed;
    const std::string processID = path.substr(first + 1, second - first - 1);
    const std::u16string name = dtpVORNStringUtils::fromUTF8(path.substr(path.find_last_of(kSeparators) + 1));
    // Tested before the download, so a bad name costs no request. A path that ends with a
    // separator has an empty name and is refused here.
    if (!isPlainFileName(name)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "refused file name >%ls< of %ls\n",
                         name.c_str(), filePath.c_str());
        return failed;
    }
    const dtpFetchResult<std::vector<uint8_t>> bytes = dtpObjectDetailAdaptor::downloadFile(processID);
    if (bytes.failed) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "download of process %s failed: %s\n",
                         processID.c_str(), bytes.reason.text().c_str());
        return failed;
    }
    const std::u16string local = writePackageFile(name, bytes.value);
    if (local.empty()) return failed;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "file downloaded(%ls)", local.c_str());
    return local;
}

std::u16string dtpFileTransferActions::xmlAction_fetchAndUploadDocument(const std::u16string& request) {
    dtpXMLElement element;
    element.startTagFromString(request);
    const std::u16string& documentID = element.getAttribute(u"documentID");
    const std::u16string& documentName = element.getAttribute(u"documentName");
    const dtpContextID context = element.getContextIDAttribute(u"contextID");
    const std::string address =
        fetchAddress(element.getAttribute(u"requestURL"), element.getAttribute(u"workspaceID"), context.id);
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "Calling rest API with URL: >%s<\n",
                     address.c_str());

    // This text stands for a refused name, a failed fetch and a file that does not open; the log
    // tells them apart. It is replaced once a document is open.
    std::u16string reply = u"Failed to open downloaded document for document with id >" + documentID + u"<";
    std::vector<uint8_t> bytes;
    std::unique_ptr<dtpDocument> document;
    if (!isPlainFileName(documentName)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "refused document name >%ls<\n",
                         documentName.c_str());
    } else if (!dtpObjectDetailAdaptor::executeRestAPIGet(address, 0, bytes)) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "could not fetch %s\n", address.c_str());
    } else {
        // The factory opens a path, not bytes, so the fetched document is first stored in the
        // package folder. An empty path means that the write failed and nothing is opened.
        const std::u16string local = writePackageFile(documentName, bytes);
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        if (!local.empty() && DTP_ASSERT(factory))
            document = factory->openDocument(local, dtpVORNUtils::hasSessionService());
    }

    if (document) {
        dtpVORNDocDataHolder record = document->getVORNDocData();
        // A different ID is worth a warning but does not stop the action: the requested ID
        // replaces it below.
        if (!record.object.isEmpty() && record.object.objectID != documentID)
            DTP_LOG(dtpLog::kWarning, "document has an id but doesn't match doc %ls, provided %ls\n",
                    record.object.objectID.c_str(), documentID.c_str());
        record.object = dtpVORNObjectRef::Factory::createAssetObjectRef(documentID, 1);
        // The changed record is set on the document before either save, so that the local file and
        // the server's copy both carry the requested ID. Without a helper the local save is
        // skipped and the server save still runs.
        document->setVORNDocData(record);
        if (dtpDocumentHelper* helper = document->getDocumentHelper()) helper->saveDocument();
        reply = saveToServer(*document, context);
    }
    logResult(reply);
    return reply;
}
