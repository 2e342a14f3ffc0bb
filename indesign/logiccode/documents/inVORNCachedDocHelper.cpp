// The host side of one cached server document.
#include "inVORNCachedDocHelper.h"

#include "ErrorUtils.h"
#include "HostSession.h"
#include "IApplication.h"
#include "IDocument.h"
#include "IDocumentList.h"
#include "IDocumentUtils.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpStatus.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
const char* const kCachedDocHelperCategory = "inVORNCachedDocHelper";

// An empty path, a folder or a path that cannot be examined counts as no file; errors go to ec and
// are not thrown.
bool fileExists(const std::u16string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(dtpVORNStringUtils::toUTF8(path), ec);
}

// Leaves no error behind for the next host command but a cancel.
void resetErrorUnlessCancel(ErrorCode code) {
    if (code != kSuccess && code != kCancel) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

InterfacePtr<IDocumentUtils> documentUtils() { return InterfacePtr<IDocumentUtils>(GetUtilsBoss(), IID_IDOCUMENTUTILS); }

}  // namespace

bool inVORNCachedDocHelper::open(const std::u16string& path) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCachedDocHelperCategory, "Call to open template %ls\n", path.c_str());
    if (!fileExists(path))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no file %ls", path.c_str());
    inVORNDocumentHelper opened(UIDRef{});
    if (!opened.open(path, true)) return false;
    // The document and its file are taken over only after the open succeeded, so a failed call
    // leaves the helper with what it held before.
    fDocument = opened.getDocument();
    fFile = path;
    return true;
}

void inVORNCachedDocHelper::close(bool deleteFile) {
    // The host is asked again because the document may have been closed elsewhere since this
    // helper got its reference.
    if (fDocument == UIDRef() || !isOpen()) return;
    InterfacePtr<IDocumentUtils> utils = documentUtils();
    if (utils && utils->CountLayoutWindows(fDocument) >= 1) return;
    inVORNDocumentHelper(fDocument).closeDocument(1, deleteFile);
    resetErrorUnlessCancel(ErrorUtils::PMGetGlobalErrorCode());
}

std::unique_ptr<dtpDocumentHelper> inVORNCachedDocHelper::createDocumentHelper() {
    if (fDocument == UIDRef()) return nullptr;
    return std::make_unique<inVORNDocumentHelper>(fDocument);
}

std::unique_ptr<dtpDocumentHelper> inVORNCachedDocHelper::openCopy() {
    if (!isOpen()) return nullptr;
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return nullptr;
    // A document with a file path is copied by the document helper. One never saved has no file of
    // its own to copy, so the file remembered by open is opened a second time; that document stays
    // open when "again" goes out of scope, as this class does not own it. Without a remembered
    // file, as in a clone, the result is null.
    if (!fDocument.GetDataBase()->GetFilePath().empty()) return inVORNDocumentHelper(fDocument).openCopy();
    inVORNCachedDocHelper again;
    return fileExists(fFile) && again.open(fFile) ? again.createDocumentHelper() : nullptr;
}

dtpAssetDetail inVORNCachedDocHelper::getBasicData() {
    dtpAssetDetail detail;
    InterfacePtr<IinVORNLogicDocPersistData> docPersist(fDocument, IID_IINVORNLOGICDOCPERSISTDATA);
    // Both interfaces are checked before the first field is set, so the caller gets either a blank
    // detail or one with name, reference and version filled in.
    if (!DTP_ASSERT(docPersist)) return detail;
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return detail;
    detail.name = dtpVORNStringUtils::fromUTF8(theDoc->GetName().GetPlatformString());
    detail.assetRef = docPersist->get()->object;
    detail.version = docPersist->get()->version;
    return detail;
}

bool inVORNCachedDocHelper::isOpen() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(app)) return false;
    InterfacePtr<IDocumentList> docList(app->QueryDocumentList());
    if (!DTP_ASSERT(docList)) return false;
    // The host lists its open documents by database, so the database pointer is what is compared.
    // A null database skips the loop and counts as not open.
    IDataBase* db = fDocument.GetDataBase();
    for (int32_t i = 0; db && i < docList->GetDocCount(); ++i)
        if (docList->GetNthDoc(i) == db) return true;
    return false;
}

std::unique_ptr<dtpCachedDocHelper> inVORNCachedDocHelper::clone() const {
    // Because the remembered file is not passed on, openCopy on the clone of a never saved
    // document returns null.
    return std::make_unique<inVORNCachedDocHelper>(fDocument);
}

std::u16string inVORNCachedDocHelper::getFilePath(const std::u16string& folder, const std::u16string& name) {
    return dtpVORNAppDataHolder::appendPathComponent(folder, name);
}

void inVORNCachedDocHelper::ensureSaved(const std::u16string& path) {
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return;
    // A document that already has a file is left alone and the given path is ignored, so the call
    // can be repeated after a successful save.
    if (!fDocument.GetDataBase()->GetFilePath().empty()) return;
    const std::string file = dtpVORNStringUtils::toUTF8(path);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        DTP_LOG_CATEGORY(dtpLog::kInfo, kCachedDocHelperCategory, "File %ls replaced to ensure document is saved\n", path.c_str());
        fs::remove(file, ec);
    }
    InterfacePtr<IDocumentUtils> utils = documentUtils();
    if (!DTP_ASSERT(utils)) return;
    ErrorCode code = utils->SaveAs(fDocument, file, 0);
    // SaveAs may succeed while the global error code is set, so on success that code is fetched
    // too; either one is then cleared unless it is a cancel.
    if (code != kSuccess)
        DTP_ERROR_MESSAGE("SaveDocument as returned error %d\n", code);
    else
        code = ErrorUtils::PMGetGlobalErrorCode();
    resetErrorUnlessCancel(code);
}
